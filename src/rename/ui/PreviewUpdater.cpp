/*
 * Serves a three-column table of old names, arrows and new names, and keeps it in step with the
 * dialog's state. `update` rebuilds the rows only when the items or the included kinds change,
 * then has the new names computed on the background queue and delivered on the main thread. The
 * background task works on copies of the names and never touches `rows_`. Both sides share one
 * atomic build number, and raising it is what retires older builds.
 */
#include "rename/ui/PreviewUpdater.h"

#include <QHeaderView>
#include <QMimeDatabase>

#include "platform/Localizable.h"
#include "utilities/Dispatch.h"

namespace tavrin::rename {

PreviewUpdater::PreviewUpdater(QTableView* table) : table_(table) {
    if (table_ == nullptr) return;
    // The header has sections only once a model is set, so this must come before the per-section
    // resize modes.
    table_->setModel(this);
    // The names share the width; the arrow between them takes only what it needs.
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(original, QHeaderView::Stretch);
    header->setSectionResizeMode(action, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(updated, QHeaderView::Stretch);
}

// The task under way holds its own reference to the counter, so it can still read the raised
// number after this object is gone.
PreviewUpdater::~PreviewUpdater() { ++*latestBuild_; }

void PreviewUpdater::update(const RenameDialogState& state) {
    // A change to the rule alone keeps the rows, since a model reset would make the view drop its
    // selection.
    if (!state.items.sameAs(shownItems_) || state.includeFiles != shownFiles_ || state.includeFolders != shownFolders_) {
        showRows(state);
    }
    // Raised even when there is no rule: otherwise a build started for an earlier rule could fill
    // the column again after it was cleared.
    const uint64_t build = ++*latestBuild_;
    const RenamingStrategyPtr rule = state.strategy();
    if (!rule) {
        // One empty entry per row clears the column; a vector of another size would be ignored.
        showNewNames(build, std::vector<std::optional<QString>>(rows_.size()));
        return;
    }
    std::vector<QString> names;
    names.reserve(rows_.size());
    for (const Row& row : rows_) names.push_back(row.name);
    Dispatch::inBackground([rule, names = std::move(names), build, latest = latestBuild_,
                            preview = QPointer<PreviewUpdater>(this)] {
        std::vector<std::optional<QString>> newNames;
        newNames.reserve(names.size());
        for (const QString& name : names) {
            if (latest->load() != build) return;  // a newer state has started its own build
            const RenameResult result = rule->apply(name);
            // A name the rule fails on is shown unchanged, and the build goes on with the next
            // one.
            newNames.emplace_back(result.succeeded() ? result.name() : name);
        }
        Dispatch::onMain([preview, build, newNames = std::move(newNames)]() mutable {
            if (preview) preview->showNewNames(build, std::move(newNames));
        });
    });
}

void PreviewUpdater::showRows(const RenameDialogState& state) {
    std::vector<Row> rows;
    const std::vector<Path>& items = state.items.paths();
    for (size_t i = 0; i < items.size(); ++i) {
        // Rows keep the items' order but not their indices: when item 0 is a folder that is left
        // out, item 1 becomes row 0.
        if (state.items.applies(i, state.includeFiles, state.includeFolders)) {
            rows.push_back({items[i].name(), state.items.isFolder(i), std::nullopt});
        }
    }
    beginResetModel();
    shownItems_ = state.items;
    shownFiles_ = state.includeFiles;
    shownFolders_ = state.includeFolders;
    rows_ = std::move(rows);
    endResetModel();
}

QIcon PreviewUpdater::iconFor(const Row& row) const {
    if (row.folder) return icons_.icon(QAbstractFileIconProvider::Folder);
    // The type by the name alone: looking into the file would move its access date.
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(row.name, QMimeDatabase::MatchExtension);
    // Cached by type name, so all files of one type share a single theme lookup. `data` is const
    // and fills this cache while drawing.
    auto found = iconsByType_.constFind(type.name());
    if (found != iconsByType_.constEnd()) return *found;
    // The type's own theme icon is tried first, then its generic one, then the icon provider's
    // plain file icon.
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull()) icon = icons_.icon(QAbstractFileIconProvider::File);
    iconsByType_.insert(type.name(), icon);
    return icon;
}

void PreviewUpdater::showNewNames(uint64_t build, std::vector<std::optional<QString>> newNames) {
    // The number is tested again because a newer state may have arrived after the task's last
    // test. Equal sizes let names and rows be paired by index, and without rows the last index
    // below would be -1.
    if (build != latestBuild_->load() || newNames.size() != rows_.size() || rows_.empty()) return;
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i].newName = std::move(newNames[i]);
    Q_EMIT dataChanged(index(0, updated), index(int(rows_.size()) - 1, updated), {Qt::DisplayRole});
}

int PreviewUpdater::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int PreviewUpdater::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant PreviewUpdater::data(const QModelIndex& index, int role) const {
    // An index made before a reset may point past the end of a shorter list.
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const Row& row = rows_[size_t(index.row())];
    switch (index.column()) {
    case original:
        if (role == Qt::DisplayRole) return row.name;
        if (role == Qt::DecorationRole) return iconFor(row);
        return {};
    case action:
        if (role == Qt::DisplayRole) return QStringLiteral("→");
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    case updated:
        if (role == Qt::DisplayRole) return row.newName.value_or(QString());
        return {};
    default: return {};
    }
}

QVariant PreviewUpdater::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case original: return Localizable::text("Name");
    case updated: return Localizable::text("New Name");
    default: return QString();
    }
}

}  // namespace tavrin::rename

#include "rename/ui/PreviewUpdater.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>

#include "platform/Localizable.h"

namespace tavrin::rename {

PreviewUpdater::PreviewUpdater(QTableView* table) : table_(table) {
    if (table_ == nullptr) return;
    table_->setModel(this);
    // The names share the width; the arrow between them takes only what it needs.
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(original, QHeaderView::Stretch);
    header->setSectionResizeMode(action, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(updated, QHeaderView::Stretch);
}

void PreviewUpdater::update(const RenameDialogState& state) {
    const RenamingStrategyPtr rule = state.strategy();
    std::vector<Row> rows;
    rows.reserve(state.items.size());
    for (const Path& item : state.items) {
        Row row{item.name(), icons_.icon(QFileInfo(QFile::decodeName(QByteArray::fromStdString(item.posixPath())))), std::nullopt};
        if (rule) {
            const RenameResult result = rule->apply(row.name);
            row.newName = result.succeeded() ? result.name() : row.name;
        }
        rows.push_back(std::move(row));
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int PreviewUpdater::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int PreviewUpdater::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant PreviewUpdater::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const Row& row = rows_[size_t(index.row())];
    switch (index.column()) {
    case original:
        if (role == Qt::DisplayRole) return row.name;
        if (role == Qt::DecorationRole) return row.icon;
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

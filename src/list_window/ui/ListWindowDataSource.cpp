#include "list_window/ui/ListWindowDataSource.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <unordered_map>
#include <unordered_set>

#include <QTimer>

#include "formatters/Dates.h"
#include "list_window/RowBuilds.h"
#include "platform/Localizable.h"
#include "utilities/Dispatch.h"
#include "utilities/ui/OutlineSelection.h"

namespace tavrin::list {

namespace {

constexpr std::array<const char*, ListWindowDataSource::columnTotal> columnIdentifiers = {
    "icon",
    "name",
    "created_timestamp",
    "modified_timestamp",
    "size",
    "item_location",
};
constexpr std::array<const char*, ListWindowDataSource::columnTotal> columnTitles = {
    "",
    "Name",
    "Date Created",
    "Date Modified",
    "Size",
    "Location",
};

const PathListItem* holderOf(const QModelIndex& index) { return static_cast<const PathListItem*>(index.internalPointer()); }

}  // namespace

std::optional<PathListItem::Property> ListWindowDataSource::sortKeyOf(int column) {
    using Property = PathListItem::Property;
    switch (column) {
    case ListWindowDataSource::nameColumn: return Property::name;
    case ListWindowDataSource::createdColumn: return Property::creationDate;
    case ListWindowDataSource::modifiedColumn: return Property::lastModifiedDate;
    case ListWindowDataSource::sizeColumn: return Property::byteCount;
    case ListWindowDataSource::locationColumn: return Property::fullPath;
    default: return std::nullopt;
    }
}

QString ListWindowDataSource::columnIdentifier(int column) {
    if (column < 0 || column >= columnTotal) return {};
    return QString::fromLatin1(columnIdentifiers[size_t(column)]);
}

ListWindowDataSource::ListWindowDataSource(QObject* parent) : QAbstractItemModel(parent) {}

ListWindowDataSource::~ListWindowDataSource() { *alive_ = false; }

PathListItem::Row ListWindowDataSource::rowAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return nullptr;
    const PathListItem* holder = holderOf(index);
    if (!holder) return index.row() < int64_t(roots().size()) ? roots()[size_t(index.row())] : nullptr;
    return holder->builtChild(index.row());
}

// As `rowAt`, without taking a share of the row: the outline asks for every row's flags and
// children on each layout, and a share is an atomic count on a line of memory of its own.
const PathListItem* ListWindowDataSource::itemAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.row() < 0) return nullptr;
    const auto row = size_t(index.row());
    const PathListItem* holder = holderOf(index);
    if (!holder) return row < roots().size() ? roots()[row].get() : nullptr;
    const std::vector<PathListItem::Row>& children = holder->children();
    return row < children.size() ? children[row].get() : nullptr;
}

std::vector<Path> ListWindowDataSource::selectedItems(const QAbstractItemView& view) const {
    const QList<Path> items = OutlineSelection::selectedItems<Path>(view, [this](const QModelIndex& index) -> std::optional<Path> {
        const PathListItem::Row row = rowAt(index);
        if (!row) return std::nullopt;
        return row->source();
    });
    return {items.begin(), items.end()};
}

QModelIndex ListWindowDataSource::index(int row, int column, const QModelIndex& parent) const {
    if (!parent.isValid()) {
        if (row < 0 || size_t(row) >= roots().size() || column < 0 || column >= columnTotal) return {};
        return createIndex(row, column, nullptr);
    }
    if (!hasIndex(row, column, parent)) return {};
    const PathListItem* holder = itemAt(parent);
    if (!holder) return {};
    noteLocation(parent);
    return createIndex(row, column, holder);
}

QModelIndex ListWindowDataSource::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    return indexOfRow(holderOf(child));
}

QModelIndex ListWindowDataSource::indexOfRow(const PathListItem* row) const {
    if (!row) return {};
    const auto root = rootFolderIndexOf_.constFind(row);
    if (root != rootFolderIndexOf_.constEnd()) return createIndex(*root, 0, nullptr);
    const auto location = childLocation_.constFind(row);
    if (location == childLocation_.constEnd()) return {};
    return createIndex(location->row, 0, location->parent);
}

int ListWindowDataSource::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(roots().size());
    if (parent.column() != 0) return 0;
    const PathListItem* row = itemAt(parent);
    return row ? int(row->children().size()) : 0;
}

int ListWindowDataSource::columnCount(const QModelIndex&) const { return columnTotal; }

// A folder is expandable even when it has no entries.
bool ListWindowDataSource::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return !roots().empty();
    if (parent.column() != 0) return false;
    const PathListItem* row = itemAt(parent);
    return row && row->isExpandable() && !reentersOpenFolder(parent);
}

bool ListWindowDataSource::reentersOpenFolder(const QModelIndex& index) const {
    const PathListItem* row = itemAt(index);
    if (!row || !row->folderIdentity()) return false;
    const PathListItem* above = holderOf(index);
    while (above) {
        if (above->folderIdentity() == row->folderIdentity()) return true;
        if (rootFolderIndexOf_.contains(above)) return false;
        const auto location = childLocation_.constFind(above);
        if (location == childLocation_.constEnd()) return false;
        above = location->parent;
    }
    return false;
}

void ListWindowDataSource::noteLocation(const QModelIndex& folder) const {
    const PathListItem* row = itemAt(folder);
    if (row && !rootFolderIndexOf_.contains(row)) childLocation_.insert(row, {holderOf(folder), folder.row()});
}

bool ListWindowDataSource::canFetchMore(const QModelIndex& parent) const {
    if (!parent.isValid() || parent.column() != 0) return false;
    const PathListItem* row = itemAt(parent);
    return row && !row->childrenRequested() && hasChildren(parent);
}

// The rows are built on the background queue and handed over batch by batch; a folder whose row
// has left the outline by then takes no more, and its build stops.
void ListWindowDataSource::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const PathListItem::Row row = rowAt(parent);
    row->setChildrenRequested();
    noteLocation(parent);
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    Dispatch::inBackground([this, alive = alive_, stopped, folder = std::weak_ptr<PathListItem>(row), path = row->source()] {
        RowBuilds::childrenOf(path, [&](const std::vector<Path>&, std::vector<PathListItem::Row> rows) {
            if (!*alive || *stopped) return false;
            Dispatch::onMain([this, alive, stopped, folder, rows = std::move(rows)]() mutable {
                if (*alive) childRowsArrived(folder, std::move(rows), stopped);
            });
            return true;
        });
    });
}

void ListWindowDataSource::childRowsArrived(const std::weak_ptr<PathListItem>& folder, std::vector<PathListItem::Row> rows,
                                            const std::shared_ptr<std::atomic<bool>>& stopped) {
    const PathListItem::Row row = folder.lock();
    const QModelIndex parent = row ? indexOfRow(row.get()) : QModelIndex();
    if (!parent.isValid()) {
        *stopped = true;
        return;
    }
    std::erase(rows, nullptr);
    if (rows.empty()) return;
    const int first = int(row->children().size());
    beginInsertRows(parent, first, first + int(rows.size()) - 1);
    row->appendChildren(std::move(rows));
    endInsertRows();
}

void ListWindowDataSource::setExpandingAll(const QModelIndex& folder, bool expandingAll) {
    const PathListItem::Row row = rowAt(folder);
    if (!row) return;
    if (expandingAll) expandingAll_.insert(row.get());
    else expandingAll_.remove(row.get());
}

bool ListWindowDataSource::isExpandingAll(const QModelIndex& folder) const {
    const PathListItem::Row row = rowAt(folder);
    return row && expandingAll_.contains(row.get());
}

QVariant ListWindowDataSource::data(const QModelIndex& index, int role) const {
    const PathListItem* row = itemAt(index);
    if (!row) return {};
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == iconColumn ? QVariant() : cellValue(*row, index.column());
    case Qt::EditRole:
        return index.column() == nameColumn ? QVariant(row->name()) : QVariant();
    case Qt::DecorationRole:
        return index.column() == iconColumn ? QVariant(icons_.iconFor(*row)) : QVariant();
    case Qt::AccessibleTextRole:
        return accessibleText(*row, index.column());
    default:
        return {};
    }
}

QVariant ListWindowDataSource::cellValue(const PathListItem& row, int column) const {
    switch (column) {
    case nameColumn: return row.name();
    case createdColumn: return row.creationDate() ? QVariant(*row.creationDate()) : QVariant();
    case modifiedColumn: return row.lastModifiedDate() ? QVariant(*row.lastModifiedDate()) : QVariant();
    case sizeColumn: return row.byteCount() == -1 ? QVariant(QStringLiteral("\u2014")) : QVariant(qint64(row.byteCount()));
    case locationColumn: return row.fullPath();
    default: return {};
    }
}

// What a screen reader says of a cell: dates in the user's zone and formats, as the cells show
// them, rather than the date values themselves. One formatter serves the rest of the event loop's
// turn (a drawing asks for every date cell shown); the next turn makes a new one, so a change of
// zone or locale is followed.
QVariant ListWindowDataSource::accessibleText(const PathListItem& row, int column) const {
    const auto dateText = [this](const std::optional<QDateTime>& date) {
        if (!date) return QString();
        if (!dateFormatter_) {
            dateFormatter_.emplace(icu::DateFormat::kMedium, icu::DateFormat::kShort);
            QTimer::singleShot(0, this, [this] { dateFormatter_.reset(); });
        }
        return dateFormatter_->string(*date);
    };
    switch (column) {
    case createdColumn: return dateText(row.creationDate());
    case modifiedColumn: return dateText(row.lastModifiedDate());
    default: return {};
    }
}

QVariant ListWindowDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnTotal) return {};
    return Localizable::text(columnTitles[size_t(section)]);
}

// Every cell of a row tells whether the row can have children, as its first cell does. The outline
// asks this of every row on each layout, so a root row's answer comes from the index of root
// folders rather than from the row itself: reading 300,000 rows, each in memory of its own, would
// take longer than a frame.
Qt::ItemFlags ListWindowDataSource::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!holderOf(index) && index.row() >= 0 && size_t(index.row()) < roots().size()) {
        if (index.column() == nameColumn) flags |= Qt::ItemIsEditable;
        if (!rootFolderIndexOf_.contains(roots()[size_t(index.row())].get())) flags |= Qt::ItemNeverHasChildren;
        return flags;
    }
    const PathListItem* row = itemAt(index);
    if (index.column() == nameColumn && row) flags |= Qt::ItemIsEditable;
    if (!row || !row->isExpandable() || reentersOpenFolder(index)) flags |= Qt::ItemNeverHasChildren;
    return flags;
}

void ListWindowDataSource::indexRootRows(size_t from) {
    if (from == 0) rootFolderIndexOf_.clear();
    const auto& shown = roots();
    for (size_t i = from; i < shown.size(); ++i) {
        if (shown[i]->isExpandable()) rootFolderIndexOf_.insert(shown[i].get(), int(i));
    }
}

void ListWindowDataSource::collectSubtree(const PathListItem* row, QSet<const PathListItem*>& into) {
    into.insert(row);
    for (const auto& child : row->children()) {
        if (child) collectSubtree(child.get(), into);
    }
}

void ListWindowDataSource::forgetLeavingRows() {
    for (const PathListItem* row : std::as_const(leaving_)) {
        childLocation_.remove(row);
        expandingAll_.remove(row);
    }
    leaving_.clear();
}

void ListWindowDataSource::update(const ListWindowState& state) {
    showRows(state.rows);
    if (state.rowsRebuilt != rowsRebuiltSeen_) {
        rowsRebuiltSeen_ = state.rowsRebuilt;
        if (state.rebuiltRows) replaceChildRows(*state.rebuiltRows);
    }
}

// Every folder whose rows have arrived is looked through, root or not: the item of a moved row
// may be shown in several of them. Each new row is a copy, as a row object is shown once.
void ListWindowDataSource::replaceChildRows(const std::unordered_map<Path, PathListItem::Row>& rebuilt) {
    if (rebuilt.empty()) return;
    std::vector<const PathListItem*> folders;
    for (const auto& root : roots()) folders.push_back(root.get());
    for (auto at = childLocation_.constBegin(); at != childLocation_.constEnd(); ++at) folders.push_back(at.key());
    std::vector<std::tuple<const PathListItem*, size_t, PathListItem::Row>> replacements;
    for (const PathListItem* folder : folders) {
        const auto& children = folder->children();
        for (size_t i = 0; i < children.size(); ++i) {
            if (!children[i]) continue;
            const auto found = rebuilt.find(children[i]->source());
            if (found != rebuilt.end() && found->second) replacements.emplace_back(folder, i, found->second->unbuiltCopy());
        }
    }
    for (auto& [folder, index, row] : replacements) replaceChildRow(folder, index, std::move(row));
}

// As a root row is replaced: the index keeps its place and selection, the old row's children go.
void ListWindowDataSource::replaceChildRow(const PathListItem* folder, size_t index, PathListItem::Row row) {
    const PathListItem::Row old = folder->builtChild(int64_t(index));
    // A folder left the outline when a row above it was replaced in the same change.
    if (!old || (!rootFolderIndexOf_.contains(folder) && !childLocation_.contains(folder))) return;
    collectSubtree(old.get(), leaving_);
    Q_EMIT layoutAboutToBeChanged();
    const_cast<PathListItem*>(folder)->replaceChild(index, std::move(row));
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& stale : persistent) {
        if (leaving_.contains(holderOf(stale))) changePersistentIndex(stale, QModelIndex());
    }
    forgetLeavingRows();
    Q_EMIT layoutChanged();
    Q_EMIT dataChanged(createIndex(int(index), 0, folder), createIndex(int(index), columnTotal - 1, folder));
}

void ListWindowDataSource::showRows(const ListWindowState::Rows& next) {
    if (!next || next == rows_) return;
    if (*next == roots()) {
        rows_ = next;
        return;
    }
    if (appendFrom(next) || removeFor(next) || replaceFor(next) || reorderFor(next)) return;
    replaceEverything(next);
}

// Rows are appended after those shown, which keep their indexes: a long list filling batch after
// batch indexes each row once.
bool ListWindowDataSource::appendFrom(const ListWindowState::Rows& next) {
    const size_t shown = roots().size();
    if (next->size() <= shown || !next->startsWith(roots())) return false;
    beginInsertRows({}, int(shown), int(next->size()) - 1);
    rows_ = next;
    indexRootRows(shown);
    endInsertRows();
    return true;
}

// The rows left are those shown, in order, less some: each run of neighbouring rows goes in one
// step, from the end, so the indexes ahead stay right.
bool ListWindowDataSource::removeFor(const ListWindowState::Rows& next) {
    const auto& shown = roots();
    if (next->size() >= shown.size()) return false;
    std::vector<bool> removed(shown.size(), false);
    size_t kept = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (kept < next->size() && shown[i] == (*next)[kept]) ++kept;
        else removed[i] = true;
    }
    if (kept != next->size()) return false;
    std::vector<PathListItem::Row> working = shown.toVector();
    int64_t end = int64_t(removed.size());
    while (end > 0) {
        int64_t last = end - 1;
        while (last >= 0 && !removed[size_t(last)]) --last;
        if (last < 0) break;
        int64_t first = last;
        while (first > 0 && removed[size_t(first - 1)]) --first;
        for (int64_t i = first; i <= last; ++i) collectSubtree(working[size_t(i)].get(), leaving_);
        beginRemoveRows({}, int(first), int(last));
        working.erase(working.begin() + first, working.begin() + last + 1);
        rows_ = std::make_shared<const RowList>(working);
        indexRootRows();
        forgetLeavingRows();
        endRemoveRows();
        end = first;
    }
    rows_ = next;
    return true;
}

// Rows swapped in place for new ones (moved items): each keeps its index (root indexes refer to no
// row), so its selection stays; the indexes of its old children are dropped.
bool ListWindowDataSource::replaceFor(const ListWindowState::Rows& next) {
    const auto& shown = roots();
    if (next->size() != shown.size()) return false;
    std::unordered_set<const PathListItem*> shownRows;
    shownRows.reserve(shown.size());
    for (const auto& row : shown) shownRows.insert(row.get());
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != (*next)[i] && shownRows.contains((*next)[i].get())) return false;
    }
    std::vector<PathListItem::Row> working = shown.toVector();
    for (size_t i = 0; i < working.size(); ++i) {
        if (working[i] == (*next)[i]) continue;
        collectSubtree(working[i].get(), leaving_);
        Q_EMIT layoutAboutToBeChanged();
        working[i] = (*next)[i];
        rows_ = std::make_shared<const RowList>(working);
        const QModelIndexList persistent = persistentIndexList();
        for (const QModelIndex& old : persistent) {
            if (leaving_.contains(holderOf(old))) changePersistentIndex(old, QModelIndex());
        }
        indexRootRows();
        forgetLeavingRows();
        Q_EMIT layoutChanged();
        Q_EMIT dataChanged(createIndex(int(i), 0, nullptr), createIndex(int(i), columnTotal - 1, nullptr));
    }
    rows_ = next;
    return true;
}

// The same rows in another order (a sort): every root index moves with its row.
bool ListWindowDataSource::reorderFor(const ListWindowState::Rows& next) {
    if (next->size() != roots().size()) return false;
    std::unordered_map<const PathListItem*, size_t> oldIndexOf;
    oldIndexOf.reserve(roots().size());
    for (size_t i = 0; i < roots().size(); ++i) oldIndexOf.emplace(roots()[i].get(), i);
    std::vector<int64_t> newIndexOf(next->size(), -1);
    for (size_t i = 0; i < next->size(); ++i) {
        const auto old = oldIndexOf.find((*next)[i].get());
        if (old == oldIndexOf.end() || newIndexOf[old->second] != -1) return false;
        newIndexOf[old->second] = int64_t(i);
    }
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    rows_ = next;
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& old : persistent) {
        if (holderOf(old) || old.row() >= int(newIndexOf.size())) continue;
        changePersistentIndex(old, createIndex(int(newIndexOf[size_t(old.row())]), old.column(), nullptr));
    }
    indexRootRows();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

// Any other change, which no reduction makes in one step: the rows shown go and the new ones come.
void ListWindowDataSource::replaceEverything(const ListWindowState::Rows& next) {
    if (!roots().empty()) {
        for (const auto& row : roots()) collectSubtree(row.get(), leaving_);
        beginRemoveRows({}, 0, int(roots().size()) - 1);
        rows_ = std::make_shared<const RowList>();
        indexRootRows();
        forgetLeavingRows();
        endRemoveRows();
    }
    if (next->empty()) return;
    beginInsertRows({}, 0, int(next->size()) - 1);
    rows_ = next;
    indexRootRows();
    endInsertRows();
}

}  // namespace tavrin::list

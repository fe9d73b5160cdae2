/*
 * Presents a shared list of rows to Qt's views as a tree in which folder entries are built on
 * demand. An index carries a pointer to the row that holds it, its parent, and null for a
 * top-level row; rowAt turns that and the row number back into a row. Two maps lead from a row to
 * its own position, one for top-level rows and one for nested rows that have served as parents.
 * The list announces changes in pairs of calls: the first prepares the views, the second updates
 * the maps before telling the views to look again.
 */
#include "list_window/ui/ListWindowDataSource2.h"

#include <array>

#include "formatters/Dates.h"
#include "platform/Localizable.h"

namespace tavrin::list {

namespace {

// Both arrays are indexed by column number, so their order must follow the column constants. A
// missing entry would still compile and leave a null pointer at the end.
constexpr std::array<const char*, ListWindowDataSource2::columnTotal> columnIdentifiers = {
    "icon", "name", "created_timestamp", "modified_timestamp", "size", "item_location",
};
constexpr std::array<const char*, ListWindowDataSource2::columnTotal> columnTitles = {
    "", "Name", "Date Created", "Date Modified", "Size", "Location",
};

// Empty for the icon column and unknown numbers, which makes sort() leave the order as it is.
std::optional<PathListItem::Property> sortKeyOf(int column) {
    using Property = PathListItem::Property;
    switch (column) {
        case ListWindowDataSource2::nameColumn: return Property::name;
        case ListWindowDataSource2::createdColumn: return Property::creationDate;
        case ListWindowDataSource2::modifiedColumn: return Property::lastModifiedDate;
        case ListWindowDataSource2::sizeColumn: return Property::byteCount;
        case ListWindowDataSource2::locationColumn: return Property::fullPath;
        default: return std::nullopt;
    }
}

// Gives the parent of the indexed row, not the row itself; null marks a top-level row. The pointer
// does not keep the row alive.
const PathListItem* holderOf(const QModelIndex& index) { return static_cast<const PathListItem*>(index.internalPointer()); }

}  // namespace

QString ListWindowDataSource2::columnIdentifier(int column) {
    if (column < 0 || column >= columnTotal) return {};
    return QString::fromLatin1(columnIdentifiers[size_t(column)]);
}

ListWindowDataSource2::ListWindowDataSource2(std::shared_ptr<ListRows> rows, QObject* parent)
    : QAbstractItemModel(parent), rows_(std::move(rows)) {
    indexRootRows();
    rows_->addObserver(this);
}

// The list is shared and can outlive this model, so it must not keep a pointer to it.
ListWindowDataSource2::~ListWindowDataSource2() { rows_->removeObserver(this); }

PathListItem::Row ListWindowDataSource2::rowAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return nullptr;
    const PathListItem* holder = holderOf(index);
    if (!holder) {
        const auto& roots = rows_->items();
        return index.row() < int64_t(roots.size()) ? roots[size_t(index.row())] : nullptr;
    }
    // Building a child row changes only the cache of its holder, never what the model shows.
    return const_cast<PathListItem*>(holder)->child(index.row());
}

// No model signal is sent from here; views learn of a new order through rowsAboutToBeReordered and
// rowsReordered.
void ListWindowDataSource2::setSortDescriptors(std::vector<ListSortDescriptor> descriptors) {
    sortDescriptors_ = std::move(descriptors);
    rows_->sort(sortDescriptors_);
}

// The chosen column becomes the first key and earlier keys stay as tie-breakers, without
// duplicates. With name then size in force, sorting by size descending gives size descending, then
// name.
void ListWindowDataSource2::sort(int column, Qt::SortOrder order) {
    const auto key = sortKeyOf(column);
    if (!key) return;
    std::vector<ListSortDescriptor> descriptors = sortDescriptors_;
    std::erase_if(descriptors, [&](const ListSortDescriptor& d) { return d.key == *key; });
    descriptors.insert(descriptors.begin(), ListSortDescriptor{*key, order == Qt::AscendingOrder});
    setSortDescriptors(std::move(descriptors));
}

QModelIndex ListWindowDataSource2::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent)) return {};
    if (!parent.isValid()) return createIndex(row, column, nullptr);
    const PathListItem::Row holder = rowAt(parent);
    if (!holder) return {};
    // Noted here because parent() later receives just the holder's pointer and has to find where
    // that row sits. The entry stores the position within the holder's own parent, so it stays
    // right when top-level rows move.
    if (!rootIndexOf_.contains(holder.get())) childLocation_.insert(holder.get(), {holderOf(parent), parent.row()});
    return createIndex(row, column, holder.get());
}

QModelIndex ListWindowDataSource2::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    return indexOfRow(holderOf(child));
}

// Finds a top-level row, or a nested one that index() has already used as a parent; other rows
// give an invalid index. Column 0 is used because children hang under that column alone.
QModelIndex ListWindowDataSource2::indexOfRow(const PathListItem* row) const {
    if (!row) return {};
    const auto root = rootIndexOf_.constFind(row);
    if (root != rootIndexOf_.constEnd()) return createIndex(*root, 0, nullptr);
    const auto location = childLocation_.constFind(row);
    if (location == childLocation_.constEnd()) return {};
    return createIndex(location->row, 0, location->parent);
}

int ListWindowDataSource2::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(rows_->items().size());
    // By Qt's convention the first column carries the children; the other cells of a row report
    // none.
    if (parent.column() != 0) return 0;
    const PathListItem::Row row = rowAt(parent);
    return row ? int(row->childCount()) : 0;
}

int ListWindowDataSource2::columnCount(const QModelIndex&) const { return columnTotal; }

// A folder is expandable even when it has no entries.
bool ListWindowDataSource2::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return !rows_->items().empty();
    if (parent.column() != 0) return false;
    const PathListItem::Row row = rowAt(parent);
    return row && row->isExpandable();
}

QVariant ListWindowDataSource2::data(const QModelIndex& index, int role) const {
    const PathListItem::Row row = rowAt(index);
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

QVariant ListWindowDataSource2::cellValue(const PathListItem& row, int column) const {
    switch (column) {
        case nameColumn: return row.name();
        case createdColumn: return row.creationDate() ? QVariant(*row.creationDate()) : QVariant();
        case modifiedColumn: return row.lastModifiedDate() ? QVariant(*row.lastModifiedDate()) : QVariant();
        // A byte count of -1 means there is no size to show, and the cell gets a dash instead of a
        // number.
        case sizeColumn: return row.byteCount() == -1 ? QVariant(QStringLiteral("\u2014")) : QVariant(qint64(row.byteCount()));
        case locationColumn: return row.fullPath();
        default: return {};
    }
}

// What a screen reader says of a cell: dates in the user's zone and formats, as the cells show
// them, rather than the date values themselves.
QVariant ListWindowDataSource2::accessibleText(const PathListItem& row, int column) const {
    const auto dateText = [](const std::optional<QDateTime>& date) {
        return date ? Dates::string(*date, icu::DateFormat::kMedium, icu::DateFormat::kShort) : QString();
    };
    switch (column) {
        case createdColumn: return dateText(row.creationDate());
        case modifiedColumn: return dateText(row.lastModifiedDate());
        // An empty answer lets Qt's accessibility code fall back to the display text.
        default: return {};
    }
}

QVariant ListWindowDataSource2::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnTotal) return {};
    return Localizable::text(columnTitles[size_t(section)]);
}

Qt::ItemFlags ListWindowDataSource2::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == nameColumn && rowAt(index)) flags |= Qt::ItemIsEditable;
    // Asked of column 0, since hasChildren() answers no for other columns and would wrongly mark a
    // folder's remaining cells as childless.
    if (!hasChildren(index.siblingAtColumn(0))) flags |= Qt::ItemNeverHasChildren;
    return flags;
}

// Starting from 0 rebuilds the map, dropping rows that are gone; a later start just adds the rows
// from there on.
void ListWindowDataSource2::indexRootRows(size_t from) {
    if (from == 0) rootIndexOf_.clear();
    const auto& roots = rows_->items();
    for (size_t i = from; i < roots.size(); ++i) rootIndexOf_.insert(roots[i].get(), int(i));
}

// Visits children already built and builds none, so an unopened folder costs no reading here.
void ListWindowDataSource2::collectSubtree(const PathListItem* row, QSet<const PathListItem*>& into) {
    into.insert(row);
    for (int64_t i = 0; i < row->childCount(); ++i) {
        if (const auto child = row->builtChild(i)) collectSubtree(child.get(), into);
    }
}

// The pointers serve as keys and are not followed, as the rows may be gone by now. Stale entries
// would mislead indexOfRow() if a new row were given the same address.
void ListWindowDataSource2::forgetLeavingRows() {
    for (const PathListItem* row : std::as_const(leaving_)) childLocation_.remove(row);
    leaving_.clear();
}

void ListWindowDataSource2::rowsAboutToBeInserted(int64_t first, int64_t last) {
    // Kept because rowsInserted() is not told where the insertion began.
    firstInserted_ = size_t(first);
    beginInsertRows({}, int(first), int(last));
}

// Rows are only ever appended, so the rows before them keep their indexes: a long list filling
// batch after batch indexes each row once.
void ListWindowDataSource2::rowsInserted() {
    // Must come before endInsertRows(), whose signal makes views ask for indexes and parents at
    // once.
    indexRootRows(firstInserted_);
    endInsertRows();
}

void ListWindowDataSource2::rowsAboutToBeRemoved(int64_t first, int64_t last) {
    // The range includes both ends and is read while the list still holds the rows; afterwards
    // their subtrees could not be walked.
    for (int64_t i = first; i <= last; ++i) collectSubtree(rows_->items()[size_t(i)].get(), leaving_);
    beginRemoveRows({}, int(first), int(last));
}

void ListWindowDataSource2::rowsRemoved() {
    // A full rebuild, since rows after the gap move up: removing 2 to 4 puts the former row 5 at
    // index 2.
    indexRootRows();
    forgetLeavingRows();
    endRemoveRows();
}

void ListWindowDataSource2::rowAboutToBeReplaced(int64_t index) {
    collectSubtree(rows_->items()[size_t(index)].get(), leaving_);
    // Announced as a layout change because a removal followed by an insertion would invalidate the
    // row's persistent indexes, and with them its selection.
    Q_EMIT layoutAboutToBeChanged();
}

// The row keeps its index (root indexes refer to no row), so its selection stays; the indexes
// of its old children are dropped.
void ListWindowDataSource2::rowReplaced(int64_t index) {
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& old : persistent) {
        // Top-level indexes have a null holder, which is not in the set, so they pass untouched.
        // This has to run before forgetLeavingRows() empties the set.
        if (leaving_.contains(holderOf(old))) changePersistentIndex(old, QModelIndex());
    }
    indexRootRows();
    forgetLeavingRows();
    Q_EMIT layoutChanged();
    // The position is unchanged but its contents are new, so the cells across the row are redrawn.
    Q_EMIT dataChanged(createIndex(int(index), 0, nullptr), createIndex(int(index), columnTotal - 1, nullptr));
}

void ListWindowDataSource2::rowsAboutToBeReordered() {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Entry i holds the new position of the row formerly at i: with {2, 0, 1}, a selection on row 0
// follows its row to 2.
void ListWindowDataSource2::rowsReordered(const std::vector<int64_t>& newIndexOf) {
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& old : persistent) {
        // Nested indexes need no change: their holder and their row within it stay the same, and
        // the holder's new place comes from the map rebuilt below.
        if (holderOf(old) || old.row() >= int(newIndexOf.size())) continue;
        changePersistentIndex(old, createIndex(int(newIndexOf[size_t(old.row())]), old.column(), nullptr));
    }
    indexRootRows();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace tavrin::list

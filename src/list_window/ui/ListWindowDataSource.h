#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHash>
#include <QSet>

#include <atomic>
#include <memory>
#include <unordered_map>
#include <optional>
#include <vector>

#include "formatters/Dates.h"
#include "list_window/ListWindowState.h"
#include "store/StoreSubscriber.h"
#include "list_window/ui/ListRowIcons.h"

namespace tavrin::list {

// The outline of a list window as an item model, and the updater of its rows: the root rows of
// the window's state, and inside each folder its rows, built off the main thread when the folder
// is first expanded (`fetchMore`) and inserted batch after batch as they arrive, so no expansion
// holds up the window. A folder already open above a row (a link back up the tree) is not
// offered as expandable there. Each new state's rows are compared with those shown, and the change (rows appended, rows
// removed, rows replaced, rows reordered) is announced with the model's begin/end signals, never
// a reset, so the selection and the expanded folders survive. A folder row that the list replaces
// (after a move) keeps its place and selection; its old children go.
//
// Each index refers to the row that holds it (none for a root row), so a row's children can be
// built lazily and a root row can be swapped without touching the indexes of the others.
class ListWindowDataSource : public QAbstractItemModel, public StoreSubscriber<ListWindowState> {
    Q_OBJECT
public:
    enum Column {
        iconColumn,
        nameColumn,
        createdColumn,
        modifiedColumn,
        sizeColumn,
        locationColumn,
        columnTotal
    };

    // "icon", "name", "created_timestamp", "modified_timestamp", "size", "item_location".
    static QString columnIdentifier(int column);

    explicit ListWindowDataSource(QObject* parent = nullptr);

    // The sort key of a column; none for the icon column.
    static std::optional<PathListItem::Property> sortKeyOf(int column);

    // Shows the state's rows, announcing what changed since the rows shown before.
    void update(const ListWindowState& state) override;
    void showRows(const ListWindowState::Rows& rows);

    // The row at `index`; none for an invalid index and for a slot of a folder that holds fewer
    // entries now than when its row was built (such a slot shows as an empty row).
    PathListItem::Row rowAt(const QModelIndex& index) const;
    // The items of the rows selected in `view` (shown over this model), top to bottom.
    std::vector<Path> selectedItems(const QAbstractItemView& view) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Folders expanded with all they hold ("*"): the outline expands each folder row that arrives
    // inside one, except links, which open only when their own row is expanded.
    void setExpandingAll(const QModelIndex& folder, bool expandingAll);
    bool isExpandingAll(const QModelIndex& folder) const;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Location {
        const PathListItem* parent;
        int row;
    };

    const PathListItem* itemAt(const QModelIndex& index) const;
    // Whether the folder of the row at `index` is one of the folders above it.
    bool reentersOpenFolder(const QModelIndex& index) const;
    void noteLocation(const QModelIndex& folder) const;
    void childRowsArrived(const std::weak_ptr<PathListItem>& folder, std::vector<PathListItem::Row> rows,
                          const std::shared_ptr<std::atomic<bool>>& stopped);
    // Puts the rebuilt rows of moved items in place of their rows inside expanded folders.
    void replaceChildRows(const std::unordered_map<Path, PathListItem::Row>& rebuilt);
    void replaceChildRow(const PathListItem* folder, size_t index, PathListItem::Row row);

    QVariant cellValue(const PathListItem& row, int column) const;
    QVariant accessibleText(const PathListItem& row, int column) const;
    QModelIndex indexOfRow(const PathListItem* row) const;
    // Indexes the root rows from `from` on (all of them from 0).
    void indexRootRows(size_t from = 0);
    void forgetLeavingRows();
    static void collectSubtree(const PathListItem* row, QSet<const PathListItem*>& into);

    const RowList& roots() const { return *rows_; }
    // The changes a new list can make from the one shown; each answers whether it was that change.
    bool appendFrom(const ListWindowState::Rows& next);
    bool removeFor(const ListWindowState::Rows& next);
    bool replaceFor(const ListWindowState::Rows& next);
    bool reorderFor(const ListWindowState::Rows& next);
    void replaceEverything(const ListWindowState::Rows& next);

    ListWindowState::Rows rows_ = std::make_shared<const RowList>();
    mutable ListRowIcons icons_;
    mutable std::optional<Dates::Formatter> dateFormatter_;
    // The index of each root row that can hold children (a folder): the one kind of row a child's
    // index refers to. Files, most of a long list, are left out, so appending them indexes nothing.
    QHash<const PathListItem*, int> rootFolderIndexOf_;
    // Where each row that has been asked for its children sits in its parent.
    mutable QHash<const PathListItem*, Location> childLocation_;
    // The rows (and their built children) leaving the list, between the announcement and the change.
    QSet<const PathListItem*> leaving_;
    QSet<const PathListItem*> expandingAll_;
    int64_t rowsRebuiltSeen_ = 0;
    // False once the model is gone: child rows still being built are then dropped.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);

public:
    ~ListWindowDataSource() override;
};

}  // namespace tavrin::list

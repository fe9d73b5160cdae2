#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>

#include <memory>
#include <vector>

#include "list_window/ListRows.h"
#include "list_window/ListRowsObserver.h"
#include "list_window/ListSortDescriptor.h"
#include "list_window/ui/ListRowIcons.h"

namespace tavrin::list {

// The outline of a list window as an item model: the root rows of the window's state, and inside
// each folder its rows, built the first time the outline asks for them. Every change of the root
// rows is announced with the model's begin/end signals, never a reset, so the selection and the
// expanded folders survive. A folder row that the list replaces (after a move) keeps its place and
// selection; its old children go.
//
// Each index refers to the row that holds it (none for a root row), so a row's children can be
// built lazily and a root row can be swapped without touching the indexes of the others.
class ListWindowDataSource2 : public QAbstractItemModel, private ListRowsObserver {
    Q_OBJECT
public:
    enum Column { iconColumn, nameColumn, createdColumn, modifiedColumn, sizeColumn, locationColumn, columnTotal };

    // "icon", "name", "created_timestamp", "modified_timestamp", "size", "item_location".
    static QString columnIdentifier(int column);

    explicit ListWindowDataSource2(std::shared_ptr<ListRows> rows, QObject* parent = nullptr);
    ~ListWindowDataSource2() override;

    // The row at `index`; none for an invalid index and for a slot of a folder that holds fewer
    // entries now than when its row was built (such a slot shows as an empty row).
    PathListItem::Row rowAt(const QModelIndex& index) const;

    // The current sort order: the column sorted last comes first, the earlier ones break its ties.
    const std::vector<ListSortDescriptor>& sortDescriptors() const { return sortDescriptors_; }
    void setSortDescriptors(std::vector<ListSortDescriptor> descriptors);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Location {
        const PathListItem* parent;
        int row;
    };

    QVariant cellValue(const PathListItem& row, int column) const;
    QVariant accessibleText(const PathListItem& row, int column) const;
    QModelIndex indexOfRow(const PathListItem* row) const;
    // Indexes the root rows from `from` on (all of them from 0).
    void indexRootRows(size_t from = 0);
    void forgetLeavingRows();
    static void collectSubtree(const PathListItem* row, QSet<const PathListItem*>& into);

    void rowsAboutToBeInserted(int64_t first, int64_t last) override;
    void rowsInserted() override;
    void rowsAboutToBeRemoved(int64_t first, int64_t last) override;
    void rowsRemoved() override;
    void rowAboutToBeReplaced(int64_t index) override;
    void rowReplaced(int64_t index) override;
    void rowsAboutToBeReordered() override;
    void rowsReordered(const std::vector<int64_t>& newIndexOf) override;

    std::shared_ptr<ListRows> rows_;
    std::vector<ListSortDescriptor> sortDescriptors_;
    mutable ListRowIcons icons_;
    QHash<const PathListItem*, int> rootIndexOf_;
    // Where each row that has been asked for its children sits in its parent.
    mutable QHash<const PathListItem*, Location> childLocation_;
    // The rows (and their built children) leaving the list, between the announcement and the change.
    QSet<const PathListItem*> leaving_;
    size_t firstInserted_ = 0;
};

}  // namespace tavrin::list

#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QModelIndex>

#include <optional>

namespace tavrin {

// The selected rows of an outline (a tree or list view), top to bottom as the rows are shown.
namespace OutlineSelection {

// One index per selected row (column 0), a parent before its children. Rows the view does not
// show (inside a collapsed folder, or hidden) are left out.
QModelIndexList selectedRows(const QAbstractItemView& view);

// The items of the selected rows, in row order; `itemAt` answers none for a row without an item,
// which is left out.
template <class Item, class ItemAt>
QList<Item> selectedItems(const QAbstractItemView& view, ItemAt itemAt) {
    QList<Item> items;
    for (const QModelIndex& row : selectedRows(view)) {
        std::optional<Item> item = itemAt(row);
        if (item) items.append(std::move(*item));
    }
    return items;
}

}  // namespace OutlineSelection

}  // namespace tavrin

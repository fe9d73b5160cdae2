/*
 * Lets the window's state read and clear the view's selection without knowing the view, turning
 * selected rows into paths through the data source.
 */
#include "list_window/ui/ItemViewOutline.h"

#include <QItemSelectionModel>

#include "list_window/ui/ListWindowDataSource2.h"
#include "utilities/ui/OutlineSelection.h"

namespace tavrin::list {

ItemViewOutline::ItemViewOutline(QAbstractItemView* view, ListWindowDataSource2* dataSource)
    : ListOutline(view), view_(view), dataSource_(dataSource) {}

std::vector<Path> ItemViewOutline::selectedItems() const {
    // Both pointers become null when their objects are destroyed; the selection then counts as
    // empty.
    if (!view_ || !dataSource_) return {};
    const QList<Path> items = OutlineSelection::selectedItems<Path>(*view_, [this](const QModelIndex& index) -> std::optional<Path> {
        const PathListItem::Row row = dataSource_->rowAt(index);
        // An index with no row behind it yields no path.
        if (!row) return std::nullopt;
        return row->source();
    });
    return {items.begin(), items.end()};
}

void ItemViewOutline::deselectAll() {
    if (view_ && view_->selectionModel()) view_->selectionModel()->clearSelection();
}

}  // namespace tavrin::list

/*
 * Sets three actions from the outline's own selection whenever the list's state changes; the state
 * itself tells only whether the list is empty.
 */
#include "list_window/ui/ListActionsUpdater.h"

#include <QItemSelectionModel>

namespace tavrin::list {

ListActionsUpdater::ListActionsUpdater(QTreeView* outline, Items items)
    : outline_(outline), actionsMenu_(items.actionsMenu), moveItems_(items.moveItems), copyItems_(items.copyItems) {}

void ListActionsUpdater::update(const ListWindowState& state) {
    // The guarded pointers turn null once Qt destroys their objects, so a late update does
    // nothing.
    if (!outline_ || !actionsMenu_ || !moveItems_ || !copyItems_) return;
    if (state.rows->empty()) {
        actionsMenu_->setEnabled(false);
        return;
    }
    const bool anySelected = outline_->selectionModel()->hasSelection();
    moveItems_->setEnabled(anySelected);
    copyItems_->setEnabled(anySelected);
    actionsMenu_->setEnabled(anySelected);
}

}  // namespace tavrin::list

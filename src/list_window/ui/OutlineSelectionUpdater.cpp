/*
 * On each state update, clears the outline's selection first and only then considers selecting the
 * first row.
 */
#include "list_window/ui/OutlineSelectionUpdater.h"

#include <QItemSelectionModel>

#include "list_window/ui/ListWindow.h"

namespace tavrin::list {

void OutlineSelectionUpdater::update(const ListWindowState& state) {
    if (!outline_) return;
    QItemSelectionModel* selection = outline_->selectionModel();
    if (state.selectionClears != selectionClears_) {
        selectionClears_ = state.selectionClears;
        selection->clearSelection();
    }
    // An empty list returns before the initial-load flag is dropped, so the first row can still be
    // selected once rows arrive.
    if (state.rows->empty()) return;
    if (!selection->hasSelection() && ListWindow::isInitialLoad()) {
        selection->setCurrentIndex(outline_->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    ListWindow::setInitialLoad(false);
}

}  // namespace tavrin::list

#pragma once

#include <QPointer>
#include <QTreeView>

#include <cstdint>

#include "list_window/ListWindowState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::list {

// Keeps the outline's selection as the state has it: cleared after each removal (the state's
// `selectionClears` rose), and on the application's first load the first row selected while
// nothing is. The selection change either makes reaches the store through the window, as a
// user's would, after this update.
class OutlineSelectionUpdater : public StoreSubscriber<ListWindowState> {
public:
    explicit OutlineSelectionUpdater(QTreeView* outline) : outline_(outline) {}

    void update(const ListWindowState& state) override;

private:
    QPointer<QTreeView> outline_;
    int64_t selectionClears_ = 0;
};

}  // namespace tavrin::list

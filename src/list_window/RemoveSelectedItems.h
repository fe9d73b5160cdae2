#pragma once

#include "list_window/ListWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Takes the selected items out of the list. Without `trash` they stay on disk. With it they are
// moved to the Trash first, on the background queue, and only the rows of the items that reached
// it go; each item that could not be trashed is logged and keeps its rows.
struct RemoveSelectedItems : StoreCommand<ListWindowState> {
    bool trash = false;
    explicit RemoveSelectedItems(bool trash) : trash(trash) {}

    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

}  // namespace tavrin::list

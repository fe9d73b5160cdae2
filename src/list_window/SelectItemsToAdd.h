#pragma once

#include "list_window/ListWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Asks for items in an open panel (files and folders, several at once) and adds the chosen ones
// to the list, in the panel's order. A cancelled panel adds nothing.
struct SelectItemsToAdd : StoreCommand<ListWindowState> {
    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

// Asks for folders in an open panel and adds their entries (hidden ones too), folder after
// folder; the folders themselves are not added. Folders with no entries add nothing, though the
// window still redraws.
struct SelectContainersToAdd : StoreCommand<ListWindowState> {
    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

}  // namespace tavrin::list

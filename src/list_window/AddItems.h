#pragma once

#include <vector>

#include "files/Path.h"
#include "list_window/ListWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Adds items to a list window: their rows are built on the background queue, after the builds
// asked for before, and come to the store in one `ItemsAddedEvent`. Performed from any thread;
// returns at once.
struct AddItems : StoreCommand<ListWindowState> {
    std::vector<Path> items;
    explicit AddItems(std::vector<Path> items) : items(std::move(items)) {}

    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

}  // namespace tavrin::list

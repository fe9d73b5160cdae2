#pragma once

#include "list_window/ListWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Clear the Finder creator code (resp. type code) of every selected item, on the background
// queue: an item whose Finder attributes cannot be read is skipped, a write that fails is logged
// and the others go on. Then `LoadedDataInvalidated`, once, whatever happened.
struct ClearCreatorCommand : StoreCommand<ListWindowState> {
    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

struct ClearTypeCommand : StoreCommand<ListWindowState> {
    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

}  // namespace tavrin::list

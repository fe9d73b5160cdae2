#pragma once

#include "list_window/ListWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Puts the names of the selected items on the clipboard as plain text, one per line, in row
// order, with no line feed after the last; nothing selected puts an empty text there.
struct CopyNames : StoreCommand<ListWindowState> {
    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

}  // namespace tavrin::list

#pragma once

#include "info_window/InfoWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::info {

// The Finder pane's copy buttons: the user chooses a file or folder in an open panel, and its type
// code, its creator code, or both become pending edits of the shown item (an item without the
// code gives an absent one, which clears the code when applied). The edits pass the reset rule;
// nothing is written until the apply. A cancelled panel, or a window closed meanwhile, changes
// nothing.
struct CloneFileType : StoreCommand<InfoWindowState> {
    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

struct CloneCreator : StoreCommand<InfoWindowState> {
    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

struct CloneTypeAndCreator : StoreCommand<InfoWindowState> {
    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

}  // namespace tavrin::info

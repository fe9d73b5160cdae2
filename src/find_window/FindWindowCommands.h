#pragma once

#include <optional>

#include "files/Path.h"
#include "find_window/FindWindowState.h"
#include "find_window/SearchLocation.h"
#include "store/Store.h"
#include "store/StoreCommand.h"

namespace tavrin::find {

// The folder a search of `location` starts from: "/" for the root volume, the user's home
// folder; none for the local volumes and folders of the user's choosing, which give a search
// no one root.
std::optional<Path> searchRoot(const SearchLocation& location);

// Starts a volume search with the state's criteria at the root its location gives, on the
// shared search queue. The store learns of it at once (`SearchStarted`, before the walk can find
// anything), then of every batch of hits and of its end, each tagged with the search's identity,
// from the walk's thread. The walk holds the store only weakly: once the window is gone its
// events are dropped. A location without a root starts nothing.
struct ExecuteSearch : StoreCommand<FindWindowState> {
    void execute(const FindWindowState& state, Store<FindWindowState>& store) const override;
};

}  // namespace tavrin::find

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

// Every folder a search of `location` goes through, in order: the one root above, the folders of
// the user's choosing, or the mount point of every local volume (network shares left out), which
// is looked up here, so this runs off the main thread.
std::vector<Path> searchRoots(const SearchLocation& location);

// Starts a volume search with the state's criteria below the roots its location gives (one after
// the other, as one search), on the shared search queue. The store learns of it at once (`SearchStarted`, before the walk can find
// anything), then of every batch of hits and of its end, each tagged with the search's identity,
// from the walk's thread. The walk holds the store only weakly: once the window is gone its
// events are dropped. Folders of the user's choosing that are none start nothing.
struct ExecuteSearch : StoreCommand<FindWindowState> {
    void execute(const FindWindowState& state, Store<FindWindowState>& store) const override;
};

}  // namespace tavrin::find

#pragma once

#include <unordered_map>

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::list {

// Items renamed from a list window: each old path mapped to its new one. `wasSuccessful` tells
// whether every item asked for was renamed.
struct ItemsRenamed : StoreEvent {
    std::unordered_map<Path, Path> changes;
    bool wasSuccessful = false;
    ItemsRenamed(std::unordered_map<Path, Path> changes, bool wasSuccessful)
        : changes(std::move(changes)), wasSuccessful(wasSuccessful) {}
};

}  // namespace tavrin::list

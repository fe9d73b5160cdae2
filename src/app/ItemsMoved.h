#pragma once

#include <unordered_map>

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin {

// Items that were moved or renamed: each old path mapped to its new one. Only moves that happened.
struct ItemsMoved : StoreEvent {
    std::unordered_map<Path, Path> items;

    explicit ItemsMoved(std::unordered_map<Path, Path> moved) : items(std::move(moved)) {}
};

}  // namespace tavrin

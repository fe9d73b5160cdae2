#pragma once

#include <vector>

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::info {

// The items an info window was opened for, in the order given; sent before the window shows.
struct Initialized : StoreEvent {
    std::vector<Path> paths;
    explicit Initialized(std::vector<Path> paths) : paths(std::move(paths)) {}
};

}  // namespace tavrin::info

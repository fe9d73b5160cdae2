#pragma once

#include <vector>

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::list {

// Items to append to a list window, one row each, in order; a path already listed gets another row.
struct ItemsAddedEvent : StoreEvent {
    std::vector<Path> items;
    explicit ItemsAddedEvent(std::vector<Path> items) : items(std::move(items)) {}
};

}  // namespace tavrin::list

#pragma once

#include <vector>

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::list {

// Items whose rows leave a list window (every row of each); the items stay on disk.
struct ItemsRemovedEvent : StoreEvent {
    std::vector<Path> items;
    bool moveToTrash = false;
    ItemsRemovedEvent(std::vector<Path> items, bool moveToTrash) : items(std::move(items)), moveToTrash(moveToTrash) {}
};

}  // namespace tavrin::list

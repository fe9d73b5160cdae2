#pragma once

#include <vector>

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::list {

// The outline's selection changed; `items` are the selected rows' items. Changes no rows: its
// reduction only makes the window redraw.
struct ListWindowSelectionChangedEvent : StoreEvent {
    std::vector<Path> items;
    explicit ListWindowSelectionChangedEvent(std::vector<Path> items) : items(std::move(items)) {}
};

}  // namespace tavrin::list

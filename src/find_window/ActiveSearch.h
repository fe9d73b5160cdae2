#pragma once

#include <cstdint>
#include <memory>

#include "find_window/SearchResults.h"
#include "platform/BlockOperation.h"

namespace tavrin::find {

// The search a find window runs: its hits so far and the operation that walks for it. `id` tells
// this search's batches and completion from those of any other search of the same window.
struct ActiveSearch {
    uint64_t id = 0;
    SearchResults results;
    // Shared with the queue that runs it; cancelling it here cancels the search.
    std::shared_ptr<BlockOperation> task;
};

}  // namespace tavrin::find

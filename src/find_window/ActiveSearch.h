#pragma once

#include <cstdint>

#include "find_window/SearchResults.h"

namespace tavrin::find {

// The search a find window runs, as a value: its identity and its hits so far. `id` tells this
// search's batches and completion from those of any other search of the same window. The
// operation that walks for it is held by the store's effects (makeFindWindowStore), not here.
struct ActiveSearch {
    uint64_t id = 0;
    SearchResults results;
};

}  // namespace tavrin::find

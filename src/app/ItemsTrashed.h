#pragma once

#include <optional>
#include <system_error>
#include <vector>

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin {

// Items moved to the Trash, named by where they were before, and the error the Trash reported.
struct ItemsTrashed : StoreEvent {
    std::vector<Path> items;
    std::optional<std::error_code> error;

    ItemsTrashed(std::vector<Path> trashed, std::optional<std::error_code> failure)
        : items(std::move(trashed)), error(failure) {}
};

}  // namespace tavrin

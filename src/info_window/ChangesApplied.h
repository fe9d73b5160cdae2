#pragma once

#include <optional>

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::info {

// The pending edits were written; `replacementPath` is the shown item's new path after a rename.
struct ChangesApplied : StoreEvent {
    std::optional<Path> replacementPath;
    explicit ChangesApplied(std::optional<Path> replacementPath = std::nullopt)
        : replacementPath(std::move(replacementPath)) {}
};

}  // namespace tavrin::info

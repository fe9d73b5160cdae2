#pragma once

#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::info {

// Show another of the window's items (the file pop-up); the pending edits are dropped.
struct SelectedPathUpdated : StoreEvent {
    Path path;
    explicit SelectedPathUpdated(Path path) : path(std::move(path)) {}
};

}  // namespace tavrin::info

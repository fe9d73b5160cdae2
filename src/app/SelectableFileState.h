#pragma once

#include <vector>

#include "files/Path.h"

namespace tavrin {

// A store state whose selection the application-wide commands act on when given no items.
struct SelectableFileState {
    virtual ~SelectableFileState() = default;
    virtual std::vector<Path> selectedItems() const = 0;
};

}  // namespace tavrin

#pragma once

#include "app/commands/CommandContext.h"

namespace tavrin {

// Moves the items into a folder chosen in a panel, never over anything, and tells the performing
// store which moves happened.
struct MoveItems {
    GlobalCommandCase::Items items;

    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

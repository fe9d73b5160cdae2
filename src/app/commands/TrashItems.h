#pragma once

#include "app/commands/CommandContext.h"

namespace tavrin {

// Moves the items to the Trash on the background queue and tells the performing store which went.
struct TrashItems {
    GlobalCommandCase::Items items;

    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

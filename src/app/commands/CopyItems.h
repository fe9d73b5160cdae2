#pragma once

#include "app/commands/CommandContext.h"

namespace tavrin {

// Copies the items into a folder chosen in a panel, never onto themselves and never over anything.
struct CopyItems {
    GlobalCommandCase::Items items;

    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

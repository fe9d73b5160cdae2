#pragma once

#include "app/commands/CommandContext.h"

namespace tavrin {

// Opens one info window for all the items, asking for items in a panel when none are given.
struct OpenFileInfo {
    GlobalCommandCase::Items items;

    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

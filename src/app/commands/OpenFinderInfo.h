#pragma once

#include "app/commands/CommandContext.h"

namespace tavrin {

// Shows the file manager's own properties window for each item, asking for items in a panel when
// none are given.
struct OpenFinderInfo {
    GlobalCommandCase::Items items;

    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

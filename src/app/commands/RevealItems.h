#pragma once

#include "app/commands/CommandContext.h"

namespace tavrin {

// Shows the items selected in the file manager.
struct RevealItems {
    GlobalCommandCase::Items items;

    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

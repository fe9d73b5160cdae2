#pragma once

#include "app/commands/CommandContext.h"

namespace tavrin {

// Opens one new list window holding the items: the payload, else the performing state's
// selection, else an empty list.
struct OpenList {
    GlobalCommandCase::Items items;

    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

#pragma once

#include "app/commands/CommandContext.h"

namespace tavrin {

// Opens each item with the named application, or with the item's default one.
struct OpenPaths {
    GlobalCommandCase::Items items;
    std::optional<QString> application;

    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

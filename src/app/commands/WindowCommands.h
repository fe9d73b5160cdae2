#pragma once

#include <vector>

#include "app/commands/CommandContext.h"

namespace tavrin {

// The application-wide commands that open the rename dialog, a find window or the preferences
// window. Each hands over to its window's opener on the main thread; every request makes a new
// window.

// The rename dialog as a window for the items, renaming them by the rule it returns.
struct RenameItems {
    std::vector<Path> items;

    void execute(const CommandContext& context) const;
};

struct ShowSearchWindow {
    void execute(const CommandContext& context) const;
};

struct ShowPreferencesWindow {
    void execute(const CommandContext& context) const;
};

}  // namespace tavrin

#pragma once

#include <functional>
#include <vector>

#include "files/Path.h"

namespace tavrin {

// How the application-wide commands open this program's own windows. Each window's module fills
// its entry at start-up; an entry left empty logs that the window is not available. The commands
// call every entry on the main thread.
struct WindowOpeners {
    // The items are the opener's own: a search hands on 100,000 hits, and copying them again would
    // hold up the main thread.
    using ForItems = std::function<void(std::vector<Path> items)>;

    ForItems fileInfo;                      // one info window holding all the items
    ForItems list;                          // one list window; empty items give an empty list
    ForItems rename;                        // the rename dialog as a window, renaming the items by its rule
    std::function<void()> showSearch;       // a new find window
    std::function<void()> showPreferences;  // a new preferences window, announced open before it shows
    // Adds the items to the front list window; answers false when no list window is open.
    std::function<bool(const std::vector<Path>& items)> addToFrontList;

    static WindowOpeners& shared();
};

}  // namespace tavrin

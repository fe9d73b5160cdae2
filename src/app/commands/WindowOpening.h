#pragma once

#include <vector>

#include "files/Path.h"

namespace tavrin {

// Hands a window request to the registered opener on the main thread, or logs that the window is
// not available.
namespace WindowOpening {

void fileInfo(const std::vector<Path>& items);
void list(const std::vector<Path>& items);
void rename(const std::vector<Path>& items);
void showSearch();
void showPreferences();
// The items go to the front list window, or to a new list window when none is open.
void addToFrontList(const std::vector<Path>& items);

}  // namespace WindowOpening

}  // namespace tavrin

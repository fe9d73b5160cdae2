#pragma once

#include <unordered_map>
#include <vector>

#include "files/Path.h"
#include "rename/RenamingStrategy.h"

namespace tavrin::list {

// The renaming that follows the list window's rename sheet: each item is renamed in its own
// folder to the name the rule gives its last component. An item the rule fails for, or that
// cannot move, is logged and the others go on; a move never replaces another item. Items inside
// a selected folder are renamed before it, so the folder's move does not leave their paths
// pointing nowhere; a name the rule leaves as it is, and the file-system root, are not moved.
// Answers where each renamed item went, keyed by where it was.
std::unordered_map<Path, Path> renameByRule(const std::vector<Path>& items, const rename::RenamingStrategy& rule);

}  // namespace tavrin::list

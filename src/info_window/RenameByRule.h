#pragma once

#include <unordered_map>

#include "files/Path.h"
#include "rename/RenamingStrategy.h"

namespace tavrin::info {

// Renames `item` to the rule's new name in its own folder, by the rename that the rename dialog's
// other callers use (`BatchRename::renameItems`: the name checked, never replacing an item, an
// unchanged name left alone). Answers the move that happened (old path to new), or nothing; a
// failure is logged. Moves an item on disk: run it off the main thread.
std::unordered_map<Path, Path> renameByRule(const Path& item, const rename::RenamingStrategy& rule);

}  // namespace tavrin::info

#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "files/Path.h"
#include "rename/RenamingStrategy.h"

namespace tavrin::rename {

// The check Execute makes before the rule is handed on: every item's new name must be one that
// the item can be given (not empty, ".", "..", nor holding "/" or NUL, nor too long) and the rule
// must work on every name. Applies the rule to every item, so it runs off the main thread.
//
// None when every new name passes; otherwise which item's new name is refused and why.
std::optional<QString> refusedNewName(const std::vector<Path>& items, const RenamingStrategy& rule);

}  // namespace tavrin::rename

#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "rename/RenameOutcome.h"
#include "rename/RenamingStrategy.h"
#include "files/Path.h"

namespace tavrin::rename {

namespace BatchRename {

// Renames each item, in order, to the rule's new name in its own folder. Every new name is worked
// out and checked before anything moves, so a rule that fails for one item renames none, and so
// does a batch that gives two items one name or an item a name that another of its items still
// has when the move comes (a swap); an item whose name does not change is left alone. Items inside
// a folder of the batch are renamed before it. Moves never replace an existing item; the first move
// that fails ends the batch, and the items renamed before it stay renamed (they are reported). A
// failure names the item it is about and, once its new name is known, that name.
RenameOutcome renameItems(const std::vector<Path>& items, const RenamingStrategy& rule);

// The item's name as a rule sees it, or none when that text would not give back the name's bytes
// (a name that is not valid UTF-8): renaming it through text would damage it.
std::optional<QString> nameAsText(const Path& item);

}  // namespace BatchRename

}  // namespace tavrin::rename

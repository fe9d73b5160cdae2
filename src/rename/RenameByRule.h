#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "files/Path.h"
#include "rename/RenameOutcome.h"
#include "rename/RenamingStrategy.h"

namespace tavrin::rename {

// What a batch does when an item cannot be renamed.
enum class BatchFailure {
    // The rename dialog as a window: every new name is worked out and checked before anything
    // moves, so a rule that fails for one item renames none, and so does a batch that gives two
    // items one name or an item a name that another of its items still has when the move comes
    // (a swap); the first move that fails ends the batch, the items renamed before it staying
    // renamed. A failure names the item it is about and, once its new name is known, that name.
    stopsTheBatch,
    // The list window's sheet: an item the rule fails for, whose name is not text, or that cannot
    // move, is logged ("failed to rename item: … error=…") and the others go on; the file-system
    // root is left alone.
    skipsTheItem,
};

// Renames each item to the rule's new name in its own folder; the one renaming by rule that every
// window uses. An item whose name does not change is left alone; items inside a folder of the
// batch are renamed before it, so the folder's move leaves no path pointing nowhere; moves never
// replace an existing item. The outcome answers where each renamed item went, keyed by where it
// was (an item renamed before its folder is told inside the folder's new place), each new path
// still holding the item read. Moves items on disk: run it off the main thread.
RenameOutcome renameByRule(const std::vector<Path>& items, const RenamingStrategy& rule, BatchFailure onFailure);

// The item's name as a rule sees it, or none when that text would not give back the name's bytes
// (a name that is not valid UTF-8): renaming it through text would damage it.
std::optional<QString> nameAsText(const Path& item);

// The item `name` would become inside `folder`, on the folder's file system; a folder keeps the
// "/" its URL ends with.
Path renamedInFolder(const Path& item, const Path& folder, const QString& name);

}  // namespace tavrin::rename

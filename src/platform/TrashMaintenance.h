#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/TrashDirectory.h"

namespace tavrin {

// Counting and emptying the desktop's shared Trash.
namespace TrashMaintenance {

// The number of items in the trashes (the entries of each trash's "files"). A trash without
// "files" holds nothing; one whose "files" cannot be read throws std::system_error, so that an
// unreadable Trash is never taken for an empty one.
size_t count(const std::vector<TrashDirectory>& trashes);

// Removes every item of the trashes for good, with its ".trashinfo", then the info files left
// without an item and the trash's "directorysizes" cache. Removal never follows a link and never
// leaves the mount that holds the trash's "files": a mount point inside a trashed folder (another
// device, or a bind mount of the same file system) is left in place with what it holds, and named
// among the failures. It goes on past failures and answers what failed, or none; an item that is
// already gone (another program emptied the Trash meanwhile) is no failure. One emptying runs at a
// time in the process: a call made while another runs waits for it, then removes what is left.
std::optional<std::string> empty(const std::vector<TrashDirectory>& trashes);

}  // namespace TrashMaintenance

}  // namespace tavrin

#pragma once

#include <string>

namespace tavrin {

// Moving items into the desktop's shared Trash. An item goes to the home trash when its folder is
// on the home trash's mount, else to the top-directory trash of that mount (a bind mount of the
// home file system is a mount of its own), so that trashing never copies. The item is moved
// relative to its folder's descriptor into the trash's own folders, opened without following a
// link. Nothing already in a trash is ever replaced: a name that is taken gets a number, and a name
// too long for the trash is cut between two characters.
class Trash {
public:
    struct Trashed {
        std::string originalPath;  // absolute, with the parent folder's links resolved
        std::string trashedPath;   // where the item is now, in the trash's "files"
        std::string infoPath;      // its ".trashinfo"
    };

    // Moves the item at `path` (a link is trashed itself, not its target). Throws
    // std::system_error with the platform's error; the item is then where it was.
    static Trashed moveToTrash(const std::string& path);
};

}  // namespace tavrin

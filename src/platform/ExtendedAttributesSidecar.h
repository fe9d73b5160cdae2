#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

namespace tavrin {

namespace ExtendedAttributes {

// Whether the entry `name` of the open folder `folder` is the "._" file of an item beside it:
// that item's metadata, which listings, searches and counts do not show as an item of its own (the
// Mac does not). An orphan "._" file is an item like any other. Costs a look at two bytes for every
// other name, and one fstatat for a "._" name.
inline bool isSidecarOfItem(int folder, const char* name) {
    if (name[0] != '.' || name[1] != '_' || name[2] == '\0') return false;
    const char* item = name + 2;
    if (std::strcmp(item, ".") == 0 || std::strcmp(item, "..") == 0) return false;
    struct stat status;
    return ::fstatat(folder, item, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace ExtendedAttributes

}  // namespace tavrin

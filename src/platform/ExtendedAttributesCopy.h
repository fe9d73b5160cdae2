#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/AppleDouble.h"

namespace tavrin {

namespace ExtendedAttributes {

// The "._" file beside an item that a copy or move carries with the item, as read when its copy
// began. A "._" file that is no good is not one of these: it is copied as any other file.
struct Sidecar {
    std::string name;
    AppleDouble file;
    struct stat status {};
};

// The sidecar of `itemName` in the open folder `folder`; none when there is none to carry.
std::optional<Sidecar> sidecarOf(int folder, const std::string& itemName);

// Copies every user attribute of the open item `from`, and the values of its sidecar, onto the
// open item `to` that a copy just made as `toName` in the open folder `toFolder`: as attributes
// where the destination keeps them, else in a "._" file beside it. Answers what it could not keep:
// a list or a value that cannot be read whole counts, as does one the destination refuses.
std::vector<std::string> copyAll(int from, const Sidecar* sidecar, int to, int toFolder, const std::string& toName,
                                 std::vector<char>& buffer);

// After the item `fromName` in the open folder `fromFolder` was renamed to `toName` in `toFolder`
// (a rename, a move on one volume, a move to the Trash): its "._" file follows it, never
// replacing anything. A "._" name that is no regular file is no metadata and stays; a failure is
// logged and leaves the file where it was.
void carrySidecar(int fromFolder, const std::string& fromName, int toFolder, const std::string& toName);

}  // namespace ExtendedAttributes

}  // namespace tavrin

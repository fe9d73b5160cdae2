#pragma once

#include <string>
#include <system_error>

#include "files/Path.h"
#include "platform/FileDescriptor.h"

namespace tavrin {

// How a write, rename, copy, move or Trash reaches the item a path names. A path that holds what a
// window read (`Path::held`) is reached through the folder it was found in: that folder is opened
// by the path now and must be the folder read, holding the item read, and the calls then go
// through its descriptor ("/proc/self/fd/N/name"), so a folder above swapped for a link meanwhile
// cannot steer them to another item. A path holding nothing is reached by its text.
class ItemAccess {
public:
    // Throws std::system_error: `HeldItem::movedOrReplaced()` when the path now leads to another
    // item, or the error of the call that failed.
    explicit ItemAccess(const Path& path);
    // The same without throwing: the error in `error`, and an access to use only without one.
    ItemAccess(const Path& path, std::error_code& error);

    // The path to hand to system calls.
    const std::string& path() const { return path_; }
    // The path of `other`, reached through the same folder when it lies in it (a rename), else by
    // its text.
    std::string pathOf(const Path& other) const;

private:
    FileDescriptor folder_;
    std::string folderText_;  // the folder as the path's text names it, for `pathOf`
    std::string path_;
};

}  // namespace tavrin

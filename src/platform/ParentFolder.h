#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/FileDescriptor.h"

namespace tavrin {

// The folder holding the items of a run of reads, held open while the items asked about lie in
// it, so that each item is reached by its name in the folder rather than by a walk of its whole
// path: rows of one folder are built one after another, two reads each. Held with O_PATH, which
// reads nothing and needs no permission on the folder beyond reaching it. Meant for one short run
// of reads by one thread and then dropped: a folder held open keeps its volume busy.
class ParentFolder {
public:
    // Where to read the item at `path` (which must outlive the answer and end in a NUL, as a
    // std::string's bytes and a Path's do): a folder descriptor and the
    // item's name in it, or AT_FDCWD and the whole path when there is no folder above it (the root,
    // a bare name) or it cannot be opened.
    struct Entry {
        int folder;
        const char* name;
    };
    Entry entryOf(std::string_view path);
    // The status of the folder the last `entryOf` answered, read once when it was opened; null when
    // it answered AT_FDCWD.
    const struct stat* folderStatus() const { return folder_ && statusRead_ ? &status_ : nullptr; }

private:
    std::string path_;
    FileDescriptor folder_;
    struct stat status_ {};
    bool statusRead_ = false;
};

}  // namespace tavrin

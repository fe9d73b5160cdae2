#pragma once

namespace tavrin {

// What kind of item a path names, as `Files::type` reports it. A package is never reported as a
// directory, and an alias file never as a symbolic link.
enum class FileType {
    regularFile = 0,  // a plain file, or anything the other cases do not match
    symbolicLink = 1,
    alias = 2,
    directory = 3,
    package = 4,
};

}  // namespace tavrin

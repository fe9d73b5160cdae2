#pragma once

#include <cstdint>
#include <string>

namespace tavrin {

// The sum of the sizes of everything below a folder, at any depth, hidden items included. A
// regular file adds its data and its resource fork (where its volume keeps it: a "user." or "osx."
// attribute, or the "._" file beside it, which then adds nothing of its own);
// folders add nothing of their own; a symbolic link adds its own size and is never followed; a
// folder that cannot be read adds nothing (the walk logs one warning for all it could not read);
// a folder reached twice (a bind mount of an ancestor) counts once, but a file with several
// names (hard links) counts once for each name, as the sum of what the folders list. Folders are opened relative to
// the folder above them, so a tree deeper than PATH_MAX is read whole. Several threads read the
// tree at once.
namespace TreeSize {

// Zero when `folder` cannot be opened.
int64_t sumOfSizes(const std::string& folder);

}  // namespace TreeSize

}  // namespace tavrin

#pragma once

#include <cstdint>
#include <string>

// The sum of the sizes of everything below a folder, at any depth, hidden items included. Folders
// add nothing of their own; a symbolic link adds its own size and is never followed; a folder
// that cannot be read adds nothing; a folder reached twice (a bind mount of an ancestor) counts
// once. Several threads read the tree at once.
namespace TreeSize {

struct Options {
    // Adds each regular file's resource fork (its user.com.apple.ResourceFork attribute).
    bool includeResourceForks = true;
};

// Zero when `folder` cannot be opened.
int64_t sumOfSizes(const std::string& folder, Options options = {});

}  // namespace TreeSize

#pragma once

#include "utilities/FileSystems.h"
#include "utilities/Path.h"

#include <string>

// The path of an item on the default file system, its URL made as for an item handed in.
inline Path pathFor(const std::string& posixPath) {
    return Path(FileSystems::defaultFileSystem(), Path::fileUrlForItem(posixPath));
}

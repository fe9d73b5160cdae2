#pragma once

#include <string>

#include "files/FileSystems.h"
#include "files/Path.h"

namespace tavrin {

// The path of an item on the default file system, its URL made as for an item handed in (a
// folder's URL ends in "/").
inline Path pathOf(const std::string& posixPath) {
    return Path(FileSystems::defaultFileSystem(), Path::fileUrlForItem(posixPath));
}

}  // namespace tavrin

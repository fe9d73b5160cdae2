#pragma once

#include <string>

namespace tavrin {

// The path without the separators it ends in; "/" stays as it is.
inline std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace tavrin

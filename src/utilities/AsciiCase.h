#pragma once

#include <string_view>

namespace tavrin {

// Case of the letters A to Z only, where a locale's rules do not apply (file system names,
// package extensions, a walk's loose filter).
namespace AsciiCase {

inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Whether `text` equals `lowered` (already in lower case) when A to Z are lowered.
inline bool equalsLowered(std::string_view text, std::string_view lowered) {
    if (text.size() != lowered.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lowered[i]) return false;
    }
    return true;
}

}  // namespace AsciiCase

}  // namespace tavrin

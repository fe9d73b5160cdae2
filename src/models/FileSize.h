#pragma once

#include <cstdint>

namespace tavrin {

// Byte counts of an item: what its contents take (`actual`) and what the disk sets aside for them
// (`allocated`). `Unknown` (both -1) stands for a size that could not be computed.
struct FileSize {
    int64_t actual = 0;
    int64_t allocated = 0;

    static const FileSize Unknown;

    friend bool operator==(const FileSize&, const FileSize&) = default;
};

inline constexpr FileSize FileSize::Unknown{-1, -1};

}  // namespace tavrin

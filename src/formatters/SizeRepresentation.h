#pragma once

#include <QString>

#include <cstdint>

namespace tavrin {

// A byte count in KB, MB or GB (1024-based), at most two fraction digits rounded half up, in the
// current locale: 512 bytes is "0.5 KB", 1,048,576 bytes "1 MB", 5 TiB "5120 GB". KB is the
// smallest unit and GB the largest.
QString toSizeRepresentation(int64_t bytes);

}  // namespace tavrin

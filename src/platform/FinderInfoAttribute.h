#pragma once

#include <string>

#include "formats/FinderInfo.h"

namespace tavrin {

namespace FinderInfoAttribute {
// The FinderInfo of the item at `path` (a final link not followed), or the empty value when there
// is none.
FinderInfo read(const std::string& path);
}

}  // namespace tavrin

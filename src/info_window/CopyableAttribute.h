#pragma once

#include <QString>

#include <optional>

#include "files/Path.h"

namespace tavrin::info {

// What the toolbar's copy-attribute menu can put on the clipboard; the raw values are the tags of
// its items.
enum class CopyableAttribute {
    kindDescription = 0,
    shortVersion = 1,
    longVersion = 2,
    sizeInfo = 3,
    forkSizes = 4,
    createdDate = 5,
    modifiedDate = 6,
    accessedDate = 7,
    backupDate = 8,
    fileType = 9,
    creator = 10,
    path = 11,
    hfsPath = 12,
    parent = 13,
    hfsParent = 14,
};

// No case for any number outside 0 to 14.
std::optional<CopyableAttribute> copyableAttributeFromRaw(int raw);
int rawValue(CopyableAttribute attribute);

// The text of `attribute` for `item`, read afresh; none when what it needs is missing (a view, the
// resource fork, a version, a date, a code), and always none for `forkSizes` and `backupDate`.
// Dates are in the medium date and time styles of the current locale; sizes are byte counts. A
// folder's size walks its tree: call this off the main thread.
std::optional<QString> copyableText(const Path& item, CopyableAttribute attribute);

}  // namespace tavrin::info

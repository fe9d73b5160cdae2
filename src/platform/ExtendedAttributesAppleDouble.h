#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <system_error>

#include "formats/AppleDouble.h"
#include "platform/ExtendedAttributesVolume.h"
#include "platform/FileDescriptor.h"

namespace tavrin {

namespace ExtendedAttributes {

// The "._NAME" file beside an item, reached through the item's folder held open: never a link,
// FIFO or folder of that name (those are no metadata, and are never replaced), never larger than
// `largestAppleDoubleFile`.
inline constexpr qsizetype largestAppleDoubleFile = qsizetype(64) << 20;

std::string appleDoubleName(const std::string& itemName);

struct ItemInFolder {
    FileDescriptor folder;
    std::string name;
};
// The folder above the item at `path`, opened, and the item's name in it.
std::optional<ItemInFolder> itemInFolder(const std::string& path, std::error_code& error);

// The "._" file `fileName` in `folder`, decoded; none when there is none or it is no good (a bad
// one is logged), `error` set only when one is there and cannot be read. `status` gets the file's.
std::optional<AppleDouble> readAppleDoubleFile(int folder, const std::string& fileName, struct stat* status,
                                               std::error_code& error);

// The item's "._" file as read: an empty AppleDouble when there is none or it is no good (a bad
// one is logged); `error` set only when one is there and cannot be read.
AppleDouble readAppleDouble(int folder, const std::string& itemName, std::error_code& error);

// Writes the item's "._" file: made next to it under a temporary name, given the item's owner and
// its read and write permissions, and renamed into place; removed when `file` holds nothing.
// Throws std::system_error.
void writeAppleDouble(int folder, const std::string& itemName, const AppleDouble& file, const ItemVolume& item);

}  // namespace ExtendedAttributes

}  // namespace tavrin

#pragma once

#include <system_error>

#include "files/Path.h"

namespace tavrin {

// Where copying or moving an item into a folder puts it, and the pairs that cannot be carried out.
namespace Destinations {

// The chosen folder's URL with the item's last component appended, on the folder's file system.
Path inFolder(const Path& folder, const Path& item);

// The destination is the item itself.
bool isSameItem(const Path& source, const Path& destination);

// Logs a pair that failed: "failed to <operation> file. source=… destination=… error=…".
void logFailure(const char* operation, const Path& source, const Path& destination, const std::error_code& error);

}  // namespace Destinations

}  // namespace tavrin

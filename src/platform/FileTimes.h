#pragma once

#include <QDateTime>

#include <optional>
#include <string>

namespace tavrin {

// Sets an item's access and modification dates (a final link itself, not its target); a date
// that is none stays exactly as it is, nanoseconds included. Throws std::system_error.
namespace FileTimes {

void set(const std::string& path, const std::optional<QDateTime>& accessed, const std::optional<QDateTime>& modified);

}  // namespace FileTimes

}  // namespace tavrin

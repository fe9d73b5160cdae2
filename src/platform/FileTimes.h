#pragma once

#include <QDateTime>

#include <ctime>
#include <optional>
#include <string>

namespace tavrin {

// Sets an item's access and modification dates (a final link itself, not its target); a date
// that is none stays exactly as it is, nanoseconds included. Throws std::system_error.
namespace FileTimes {

void set(const std::string& path, const std::optional<struct timespec>& accessed,
         const std::optional<struct timespec>& modified);

// The time of a date (to the millisecond).
struct timespec timeOf(const QDateTime& date);

}  // namespace FileTimes

}  // namespace tavrin

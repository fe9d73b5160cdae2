#pragma once

#include <optional>

namespace tavrin::info {

// The date the date-adjuster sheet works on. The date command derives it from the date fields as
// the field's raw value minus 9; `LastBackup` is never produced.
enum class TimestampType {
    Creation = 0,
    Modified = 1,
    Accessed = 2,
    LastBackup = 3,
};

// No case for any number outside 0 to 3.
std::optional<TimestampType> timestampTypeFromRaw(int raw);
int rawValue(TimestampType type);

}  // namespace tavrin::info

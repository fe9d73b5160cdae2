#pragma once

#include <QString>

#include <optional>

#include "info_window/EditableField.h"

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

// The date a date field edits: `created`, `modified` and `accessed` give `Creation`, `Modified`
// and `Accessed` (raw value minus 9); any other field gives none.
std::optional<TimestampType> timestampType(EditableField field);

// The English title of a date sheet: "Creation Date", "Last Modified Date", "Last Accessed Date",
// "Last Backup Date".
QString title(TimestampType type);

}  // namespace tavrin::info

/*
 * Maps date fields and plain numbers to the date kinds of a sheet, and those to English titles.
 */
#include "info_window/TimestampType.h"

namespace tavrin::info {

std::optional<TimestampType> timestampTypeFromRaw(int raw) {
    // The range is checked before the cast, as a cast accepts numbers that name no case: 3 passes,
    // 4 and -1 give none.
    if (raw < int(TimestampType::Creation) || raw > int(TimestampType::LastBackup)) return std::nullopt;
    return static_cast<TimestampType>(raw);
}

int rawValue(TimestampType type) { return static_cast<int>(type); }

std::optional<TimestampType> timestampType(EditableField field) {
    switch (field) {
    case EditableField::created:
    case EditableField::modified:
    // Relies on the three fields having consecutive raw values in the enum's order: 10 - 9 = 1 is
    // `Modified`.
    case EditableField::accessed: return timestampTypeFromRaw(rawValue(field) - 9);
    default: return std::nullopt;
    }
}

QString title(TimestampType type) {
    const auto date = [](const char* name) { return QString::fromLatin1(name) + QStringLiteral(" Date"); };
    switch (type) {
    case TimestampType::Creation: return date("Creation");
    case TimestampType::Modified: return date("Last Modified");
    case TimestampType::Accessed: return date("Last Accessed");
    case TimestampType::LastBackup: return date("Last Backup");
    }
    return {};
}

}  // namespace tavrin::info

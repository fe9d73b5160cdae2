/*
 * Converts edited fields to and from their raw numbers and gives their names for logs.
 */
#include "info_window/EditableField.h"

#include <array>

namespace tavrin::info {

namespace {

constexpr int firstRaw = 1;
// Ordered by raw value, so a name's index is its raw value less firstRaw: typeCode, raw 17, is at
// index 16. A new field needs its name at the matching place.
constexpr std::array<const char*, 18> caseNames = {
    "name",
    "icon",
    "tags",
    "hiddenExtension",
    "nameLocked",
    "fileLocked",
    "invisible",
    "stationary",
    "created",
    "modified",
    "accessed",
    "owner",
    "group",
    "ownerPermissions",
    "groupPermissions",
    "globalPermissions",
    "typeCode",
    "creatorCode",
};

}  // namespace

std::optional<EditableField> editableFieldFromRaw(int raw) {
    if (raw < firstRaw || raw >= firstRaw + int(caseNames.size())) return std::nullopt;
    return static_cast<EditableField>(raw);
}

int rawValue(EditableField field) { return static_cast<int>(field); }

// The field must be a declared case, as the index is not checked.
QString caseName(EditableField field) { return QString::fromLatin1(caseNames[size_t(rawValue(field) - firstRaw)]); }

}  // namespace tavrin::info

#pragma once

#include <QString>

#include <optional>

namespace tavrin::info {

// The attributes an info window can edit. The raw values are also the tags of the controls that
// edit them, so a pane turns a control's tag into its field with `editableFieldFromRaw`.
enum class EditableField {
    name = 1,
    icon = 2,
    tags = 3,
    hiddenExtension = 4,
    nameLocked = 5,
    fileLocked = 6,
    invisible = 7,
    stationary = 8,
    created = 9,
    modified = 10,
    accessed = 11,
    owner = 12,
    group = 13,
    ownerPermissions = 14,
    groupPermissions = 15,
    globalPermissions = 16,
    typeCode = 17,
    creatorCode = 18,
};

// No field for any number outside 1 to 18.
std::optional<EditableField> editableFieldFromRaw(int raw);
int rawValue(EditableField field);

// The case's own name ("typeCode"), for log lines.
QString caseName(EditableField field);

}  // namespace tavrin::info

#pragma once

#include "info_window/EditableField.h"
#include "info_window/FieldValue.h"
#include "files/Path.h"

namespace tavrin::info {

// Whether `value` is what `item` has on disk now for `field`, so that an edit to it can be
// forgotten. The disk is read afresh on every call. A view that cannot be read keeps the edit, and
// fields without a disk counterpart (icon, tags, permissions) are never reset.
bool isFieldResetBy(const Path& item, EditableField field, const PendingValue& value);

}  // namespace tavrin::info

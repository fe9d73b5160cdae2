#pragma once

#include <map>
#include <vector>

#include "files/Path.h"
#include "info_window/EditableField.h"
#include "info_window/FieldValue.h"

namespace tavrin::info {

// What an item held on disk for some fields, read at one moment, so that the reducer can judge an
// edit without reading the disk itself. A field without an entry has nothing to be compared with:
// no counterpart on disk (icon, tags, permissions) or a view that could not be read.
struct FieldsOnDisk {
    Path item;
    std::map<EditableField, PendingValue> values;

    // Reads afresh, once each, the views of `item` that hold `fields`; the name is the last
    // component of the item's URL.
    static FieldsOnDisk read(const Path& item, const std::vector<EditableField>& fields);
};

// Whether `value` is what the disk held (`onDisk`, read by FieldsOnDisk) for `field`, so that an
// edit to it can be forgotten. Texts compare as canonically equivalent Unicode, dates by the
// exact instant; an absent date never equals, two absent codes do.
bool isFieldResetBy(EditableField field, const PendingValue& value, const PendingValue& onDisk);

}  // namespace tavrin::info

#pragma once

#include "info_window/EditableField.h"
#include "info_window/FieldValue.h"
#include "store/StoreEvent.h"

namespace tavrin::info {

// One edit of the shown item; `value` may be absent (no access date, no type code).
struct FieldUpdated : StoreEvent {
    EditableField field;
    PendingValue value;
    FieldUpdated(EditableField field, PendingValue value) : field(field), value(std::move(value)) {}
};

}  // namespace tavrin::info

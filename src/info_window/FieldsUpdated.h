#pragma once

#include <map>

#include "info_window/EditableField.h"
#include "info_window/FieldValue.h"
#include "store/StoreEvent.h"

namespace tavrin::info {

// Several edits of the shown item at once, each judged as a `FieldUpdated` of its own.
struct FieldsUpdated : StoreEvent {
    std::map<EditableField, PendingValue> update;
    explicit FieldsUpdated(std::map<EditableField, PendingValue> update) : update(std::move(update)) {}
};

}  // namespace tavrin::info

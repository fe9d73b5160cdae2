#pragma once

#include <map>

#include "info_window/EditableField.h"
#include "info_window/FieldValue.h"
#include "info_window/InfoWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::info {

// An edit of the shown item, as a pane control or a command makes it: reads what the item holds
// for the field and dispatches `FieldUpdated` with it, so that the reducer can drop an edit that
// matches the disk without reading it. One item and one user action: the views are read on the
// calling thread, which also keeps edits in the order they were made.
struct UpdateField : StoreCommand<InfoWindowState> {
    EditableField field;
    PendingValue value;
    UpdateField(EditableField field, PendingValue value) : field(field), value(std::move(value)) {}

    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

// Several edits of the shown item at once: one reading of the views, one `FieldsUpdated`.
struct UpdateFields : StoreCommand<InfoWindowState> {
    std::map<EditableField, PendingValue> update;
    explicit UpdateFields(std::map<EditableField, PendingValue> update) : update(std::move(update)) {}

    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

}  // namespace tavrin::info

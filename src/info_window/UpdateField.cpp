/*
 * Turns edits into store events that carry the shown item's current values, read just before the
 * dispatch. With no item shown the event still goes out, with an absent reading.
 */
#include "info_window/UpdateField.h"

#include "info_window/InfoWindowEvents.h"
#include "store/Store.h"

namespace tavrin::info {

namespace {

std::optional<FieldsOnDisk> readShown(const InfoWindowState& state, const std::vector<EditableField>& fields) {
    const std::optional<Path> shown = state.displayedPath();
    if (!shown) return std::nullopt;
    return FieldsOnDisk::read(*shown, fields);
}

}  // namespace

void UpdateField::execute(const InfoWindowState& state, Store<InfoWindowState>& store) const {
    store.dispatch(FieldUpdated(field, value, readShown(state, {field})));
}

void UpdateFields::execute(const InfoWindowState& state, Store<InfoWindowState>& store) const {
    // The names are gathered first so that one reading covers the whole map.
    std::vector<EditableField> fields;
    for (const auto& entry : update) fields.push_back(entry.first);
    store.dispatch(FieldsUpdated(update, readShown(state, fields)));
}

}  // namespace tavrin::info

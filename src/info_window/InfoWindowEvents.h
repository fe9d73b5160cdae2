#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "files/Path.h"
#include "info_window/EditableField.h"
#include "info_window/FieldResetRule.h"
#include "info_window/FieldValue.h"
#include "store/StoreEvent.h"

namespace tavrin::info {

// What an info window's store reduces, besides the application's `ItemsTrashed` and
// `ItemsMoved`. The reducer reads nothing from the disk: an edit carries what the shown item held
// for its fields when the edit was made (see UpdateField).

// The items an info window was opened for, in the order given; sent before the window shows.
struct Initialized : StoreEvent {
    std::vector<Path> paths;
    explicit Initialized(std::vector<Path> paths) : paths(std::move(paths)) {}
};

// The info window has loaded; `window` is the window widget. Guarded, as the event may wait in a
// queue while the window closes.
struct WindowLoaded : StoreEvent {
    QPointer<QObject> window;
    explicit WindowLoaded(QObject* window) : window(window) {}
};

// One edit of the shown item; `value` may be absent (no access date, no type code). `onDisk` is
// what the item held for the field, none when no item was shown.
struct FieldUpdated : StoreEvent {
    EditableField field;
    PendingValue value;
    std::optional<FieldsOnDisk> onDisk;
    FieldUpdated(EditableField field, PendingValue value, std::optional<FieldsOnDisk> onDisk)
        : field(field), value(std::move(value)), onDisk(std::move(onDisk)) {}
};

// Several edits of the shown item at once, each judged as a `FieldUpdated` of its own.
struct FieldsUpdated : StoreEvent {
    std::map<EditableField, PendingValue> update;
    std::optional<FieldsOnDisk> onDisk;
    FieldsUpdated(std::map<EditableField, PendingValue> update, std::optional<FieldsOnDisk> onDisk)
        : update(std::move(update)), onDisk(std::move(onDisk)) {}
};

// Changes nothing but the time of the last update, so that every subscriber redraws (a date pop-up
// whose sheet was cancelled goes back to the current value).
struct InterfaceInvalidated : StoreEvent {};

// Drops every pending edit (the revert button).
struct StateReset : StoreEvent {};

// The pending edits were written; `replacementPath` is the shown item's new path after a rename.
struct ChangesApplied : StoreEvent {
    std::optional<Path> replacementPath;
    explicit ChangesApplied(std::optional<Path> replacementPath = std::nullopt)
        : replacementPath(std::move(replacementPath)) {}
};

// Writing the pending edits failed and was rolled back; the edits stay pending.
struct ChangesFailed : StoreEvent {
    std::error_code error;
    explicit ChangesFailed(std::error_code error) : error(error) {}
};

// Show another of the window's items (the file pop-up); the pending edits are dropped.
struct SelectedPathUpdated : StoreEvent {
    Path path;
    explicit SelectedPathUpdated(Path path) : path(std::move(path)) {}
};

}  // namespace tavrin::info

#pragma once

#include <QStringList>

#include <QObject>
#include <QPointer>

#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "files/Path.h"
#include "info_window/InfoWindowPaths.h"
#include "info_window/ApplyFailure.h"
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
    InfoWindowPaths paths;
    explicit Initialized(InfoWindowPaths paths) : paths(std::move(paths)) {}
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

// An apply of the pending edits has begun; it runs in the background and ends in `ChangesApplied`
// or `ChangesFailed`. Until then a further apply is not started.
struct ApplyStarted : StoreEvent {};

// The pending edits were written; `replacementPath` is the item's new path after a rename. The
// accept command also says which item it wrote (`item`) and what it wrote (`applied`): an apply
// runs in the background, so the window may show another item by then, or hold edits made
// meanwhile, and those are not the ones that were written. Without them, the shown item is meant
// and every pending edit was written.
struct ChangesApplied : StoreEvent {
    std::optional<Path> replacementPath;
    std::optional<Path> item;
    std::optional<std::map<EditableField, PendingValue>> applied;
    // For the user: each date the file system kept otherwise than asked (`DateStoredOtherwise`).
    QStringList notices;
    explicit ChangesApplied(std::optional<Path> replacementPath = std::nullopt)
        : replacementPath(std::move(replacementPath)) {}
    ChangesApplied(std::optional<Path> replacementPath, Path item, std::map<EditableField, PendingValue> applied)
        : replacementPath(std::move(replacementPath)), item(std::move(item)), applied(std::move(applied)) {}
};

// Writing the pending edits failed and was rolled back; the edits stay pending. `failure` tells
// which item and which write failed, and what was put back (the accept command always gives it).
struct ChangesFailed : StoreEvent {
    std::error_code error;
    std::optional<ApplyFailure> failure;
    explicit ChangesFailed(std::error_code error, std::optional<ApplyFailure> failure = std::nullopt)
        : error(error), failure(std::move(failure)) {}
};

// Show another of the window's items (the file pop-up); the pending edits are dropped.
struct SelectedPathUpdated : StoreEvent {
    Path path;
    explicit SelectedPathUpdated(Path path) : path(std::move(path)) {}
};

}  // namespace tavrin::info

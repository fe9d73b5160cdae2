#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/SelectableFileState.h"
#include "info_window/EditableField.h"
#include "info_window/FieldResetRule.h"
#include "info_window/FieldValue.h"
#include "files/Path.h"
#include "info_window/InfoWindowPaths.h"
#include "store/StoreEvent.h"

namespace tavrin::info {

struct ChangesApplied;

// The state of one info window, a value: the items it was opened for, which one is shown and the
// edits of the shown item that are not applied yet. It holds no window: commands that hang a sheet
// on the window are given it by the pane that performs them. An edit that brings a field back to what the disk holds
// is dropped at once, so `changes` always holds exactly the fields that differ from the disk. The
// reducer reads nothing from the disk: an edit's event carries what the item held (UpdateField).
struct InfoWindowState : SelectableFileState {
    InfoWindowPaths paths;
    // Index into `paths` of the item shown; -1 once every item went to the Trash.
    int displayed = 0;
    // Ordered by field, which is the order the accept command applies them in.
    std::map<EditableField, PendingValue> changes;
    // Raised by `InterfaceInvalidated`: a new state on which every subscriber redraws.
    int64_t interfaceVersion = 0;
    // From `ApplyStarted` until the apply's `ChangesApplied` or `ChangesFailed`.
    bool applying = false;

    void react(const StoreEvent& event);

    // The shown item alone; empty when no item is shown.
    std::vector<Path> selectedItems() const override;

    // The shown item, when `displayed` names one.
    std::optional<Path> displayedPath() const;

private:
    void updateField(EditableField field, const PendingValue& value, const std::optional<FieldsOnDisk>& onDisk);
    // Judged against what the event says the disk held, and only when that was read from the item
    // shown now: what was read from another item (one shown before a switch) never drops an edit.
    bool matchesDisk(EditableField field, const PendingValue& value,
                     const std::optional<FieldsOnDisk>& onDisk) const;
    void itemsTrashed(const std::vector<Path>& items);
    void changesApplied(const ChangesApplied& applied);
};

}  // namespace tavrin::info

/*
 * Turns the events of one info window into its next state: which item is shown, which edits wait
 * to be written and whether an apply is running. An edit goes through `updateField`, which keeps
 * it or, when `matchesDisk` finds it equal to what its event says the disk held, forgets it.
 * `changes` does not name the item it belongs to, so the handlers that switch to another item also
 * clear it. Only `ChangesApplied` and `ChangesFailed` lower `applying` again.
 */
#include "info_window/InfoWindowState.h"

#include <algorithm>

#include "app/ItemsMoved.h"
#include "app/ItemsTrashed.h"
#include "info_window/FieldResetRule.h"
#include "info_window/InfoWindowEvents.h"
#include "platform/Log.h"

namespace tavrin::info {

void InfoWindowState::react(const StoreEvent& event) {
    if (auto initialized = event.as<Initialized>()) {
        paths = initialized->paths;
    } else if (auto updated = event.as<FieldUpdated>()) {
        updateField(updated->field, updated->value, updated->onDisk);
    } else if (auto updatedAll = event.as<FieldsUpdated>()) {
        for (const auto& [field, value] : updatedAll->update) updateField(field, value, updatedAll->onDisk);
    } else if (event.is<InterfaceInvalidated>()) {
        ++interfaceVersion;
    } else if (event.is<StateReset>()) {
        changes.clear();
    } else if (event.is<ApplyStarted>()) {
        applying = true;
    } else if (auto applied = event.as<ChangesApplied>()) {
        changesApplied(*applied);
    } else if (auto trashed = event.as<ItemsTrashed>()) {
        // An error is only logged: the items the event lists leave the window all the same.
        if (trashed->error) {
            LOG_ERROR(QStringLiteral("failed to delete some items. error=") + QString::fromStdString(trashed->error->message()));
        }
        itemsTrashed(trashed->items);
    } else if (auto failed = event.as<ChangesFailed>()) {
        applying = false;
        // The apply ran in the background, so the item named by the failure is preferred to the
        // one shown by now.
        const std::optional<Path> item = failed->failure ? std::optional<Path>(failed->failure->item) : displayedPath();
        const QString shown = item ? item->description() : QString();
        LOG_ERROR(QStringLiteral("failed to apply changes. path=") + shown + QStringLiteral(" err=") +
                  QString::fromStdString(failed->error.message()));
    } else if (auto selected = event.as<SelectedPathUpdated>()) {
        // Of duplicates the first is shown. A path that is not in the list leaves `displayed`
        // alone, yet the edits are dropped.
        const auto found = std::find(paths.begin(), paths.end(), selected->path);
        if (found != paths.end()) displayed = int(found - paths.begin());
        changes.clear();
    } else if (auto moved = event.as<ItemsMoved>()) {
        // Looked up first because `edit` copies the whole list, even when nothing in it changes.
        const bool touched = std::any_of(paths.begin(), paths.end(), [&](const Path& path) { return moved->items.contains(path); });
        if (touched) {
            paths.edit([&](std::vector<Path>& items) {
                for (Path& path : items) {
                    // One lookup per path: with moves a to b and b to c, an item at a ends at b,
                    // not c. Its index stays, so the shown item keeps its edits.
                    const auto destination = moved->items.find(path);
                    if (destination != moved->items.end()) path = destination->second;
                }
            });
        }
    }
}

std::vector<Path> InfoWindowState::selectedItems() const {
    if (auto shown = displayedPath()) return {*shown};
    return {};
}

std::optional<Path> InfoWindowState::displayedPath() const {
    // Covers -1 as well as an empty list, where `displayed` may still be 0.
    if (displayed < 0 || displayed >= int(paths.size())) return std::nullopt;
    return paths[size_t(displayed)];
}

void InfoWindowState::updateField(EditableField field, const PendingValue& value,
                                  const std::optional<FieldsOnDisk>& onDisk) {
    if (matchesDisk(field, value, onDisk)) {
        changes.erase(field);
    } else {
        // An absent value is stored too: the key, not the value, marks the field as edited.
        changes[field] = value;
    }
}

bool InfoWindowState::matchesDisk(EditableField field, const PendingValue& value,
                                  const std::optional<FieldsOnDisk>& onDisk) const {
    const std::optional<Path> shown = displayedPath();
    if (!shown || !onDisk || onDisk->item != *shown) return false;
    const auto held = onDisk->values.find(field);
    return held != onDisk->values.end() && isFieldResetBy(field, value, held->second);
}

// The item written takes its new name wherever it stands in `paths`. Its edits that were written
// are no longer pending; edits made while the apply ran, and the edits of another item shown
// meanwhile, stay.
void InfoWindowState::changesApplied(const ChangesApplied& applied) {
    applying = false;
    const std::optional<Path> shown = displayedPath();
    const std::optional<Path> item = applied.item ? applied.item : shown;
    // Decided before the rename below: once a.txt has become b.txt in `paths`, the shown path
    // would no longer equal `item` and the written edits would stay pending.
    const bool itemStillShown = item && shown && *item == *shown;
    if (applied.replacementPath && item) {
        paths.edit([&](std::vector<Path>& items) { std::replace(items.begin(), items.end(), *item, *applied.replacementPath); });
    }
    if (!itemStillShown) return;
    if (!applied.applied) {
        changes.clear();
        return;
    }
    for (const auto& [field, value] : *applied.applied) {
        const auto pending = changes.find(field);
        // Compared by value: if "b" was written while the user went on to enter "c", the edit "c"
        // stays.
        if (pending != changes.end() && pending->second == value) changes.erase(pending);
    }
}

// The shown item stays shown while it is still in the list. When it went to the Trash, its
// pending edits go with it, so that they can never be applied to the item shown next.
void InfoWindowState::itemsTrashed(const std::vector<Path>& items) {
    const std::optional<Path> shown = displayedPath();
    std::vector<Path> remaining;
    int shownIndex = -1;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (std::find(items.begin(), items.end(), paths[i]) != items.end()) continue;
        // The index among the items kept: with c shown in a, b, c and a trashed, it goes from 2 to
        // 1.
        if (int(i) == displayed) shownIndex = int(remaining.size());
        remaining.push_back(paths[i]);
    }
    if (shownIndex >= 0) {
        displayed = shownIndex;
    } else {
        if (shown) changes.clear();
        // The next item moves up into the place, or the new last one is shown. The cast comes
        // before the subtraction, so an empty list gives -1 instead of wrapping around.
        displayed = std::min(displayed, int(remaining.size()) - 1);
    }
    if (remaining.empty()) {
        // `paths` keeps its old items here, so `displayed`, not an empty list, tells that nothing
        // is shown.
        displayed = -1;
    } else {
        paths = remaining;
    }
}

}  // namespace tavrin::info

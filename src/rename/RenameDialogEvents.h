/*
 * Declares the events that carry a changed dialog setting, or the items already renamed, to the
 * store. Each one owns its new value, and RenameDialogState::react tells them apart by type and
 * writes the value into the state. A setting that can be absent travels as an optional, or as a
 * value beside an `enabled` flag.
 */
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "rename/CaseFormat.h"
#include "rename/ChangeMode.h"
#include "rename/MatchLocation.h"
#include "rename/ReplacementMode.h"
#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::rename {

// What the rename dialog's controls tell its store.

struct NameChangeModeUpdated : StoreEvent {
    explicit NameChangeModeUpdated(ChangeMode mode) : mode(mode) {}
    ChangeMode mode;
};

struct PatternUpdated : StoreEvent {
    explicit PatternUpdated(QString value) : value(std::move(value)) {}
    QString value;
};

// None differs from empty text here: the regex mode accepts an empty replacement but is not valid
// without one.
struct ReplacementValueUpdated : StoreEvent {
    explicit ReplacementValueUpdated(std::optional<QString> value) : value(std::move(value)) {}
    std::optional<QString> value;
};

struct ReplacementModeChanged : StoreEvent {
    explicit ReplacementModeChanged(ReplacementMode mode) : mode(mode) {}
    ReplacementMode mode;
};

// Matters only to the text forms of replace and delete; character and regex rules are built
// without a location.
struct MatchLocationsChanged : StoreEvent {
    explicit MatchLocationsChanged(MatchLocation locations) : locations(locations) {}
    MatchLocation locations;
};

// With `enabled` false the state stores none and drops the text that came along.
struct PrefixChanged : StoreEvent {
    PrefixChanged(bool enabled, QString prefix) : enabled(enabled), prefix(std::move(prefix)) {}
    bool enabled;
    QString prefix;
};

struct SuffixChanged : StoreEvent {
    SuffixChanged(bool enabled, QString suffix) : enabled(enabled), suffix(std::move(suffix)) {}
    bool enabled;
    QString suffix;
};

// Switches trimming without touching the stored length.
struct TrimNameToggled : StoreEvent {
    explicit TrimNameToggled(bool enabled) : enabled(enabled) {}
    bool enabled;
};

// A number also switches trimming on, so no TrimNameToggled has to follow.
struct MaxNameLengthUpdated : StoreEvent {
    explicit MaxNameLengthUpdated(std::optional<int> maxLength) : maxLength(maxLength) {}
    std::optional<int> maxLength;
};

struct CaseFormatChanged : StoreEvent {
    explicit CaseFormatChanged(std::optional<CaseFormat> format) : format(format) {}
    std::optional<CaseFormat> format;
};

// True means that upper and lower case count as different; strategy() inverts it for the
// expression compiler, which takes the opposite flag.
struct CaseSensitivityToggled : StoreEvent {
    explicit CaseSensitivityToggled(bool enabled) : enabled(enabled) {}
    bool enabled;
};

struct ExtensionPreservationChanged : StoreEvent {
    explicit ExtensionPreservationChanged(bool preserveExtension) : preserveExtension(preserveExtension) {}
    bool preserveExtension;
};

// Items that were renamed while the dialog stayed open (a batch that failed part way): they leave
// the dialog, so that trying again renames only the others.
struct RenamedItemsRemoved : StoreEvent {
    explicit RenamedItemsRemoved(std::vector<Path> items) : items(std::move(items)) {}
    std::vector<Path> items;
};

}  // namespace tavrin::rename

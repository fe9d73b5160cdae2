#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "rename/CaseFormat.h"
#include "rename/ChangeMode.h"
#include "rename/DialogItems.h"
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

struct MaintainCaseToggled : StoreEvent {
    explicit MaintainCaseToggled(bool enabled) : enabled(enabled) {}
    bool enabled;
};

// Which kinds of item the dialog renames (the "Rename:" pop-up).
struct ApplicableItemsChanged : StoreEvent {
    ApplicableItemsChanged(bool includeFiles, bool includeFolders)
        : includeFiles(includeFiles), includeFolders(includeFolders) {}
    bool includeFiles;
    bool includeFolders;
};

// The dialog's items with their kinds, read off the main thread once the dialog has its items.
struct ItemKindsRead : StoreEvent {
    explicit ItemKindsRead(DialogItems items) : items(std::move(items)) {}
    DialogItems items;
};

// Execute has begun checking every new name; nothing can be started again until it ends.
struct ExecutionStarted : StoreEvent {};

// Execute's check has ended: with the reason the new names were refused (nothing was renamed and
// the dialog stays open), or none when the rule was handed on.
struct ExecutionEnded : StoreEvent {
    explicit ExecutionEnded(std::optional<QString> refusal) : refusal(std::move(refusal)) {}
    std::optional<QString> refusal;
};

// Items that were renamed while the dialog stayed open (a batch that failed part way): they leave
// the dialog, so that trying again renames only the others.
struct RenamedItemsRemoved : StoreEvent {
    explicit RenamedItemsRemoved(std::vector<Path> items) : items(std::move(items)) {}
    std::vector<Path> items;
};

}  // namespace tavrin::rename

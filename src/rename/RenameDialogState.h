#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "rename/CaseFormat.h"
#include "rename/ChangeMode.h"
#include "rename/MatchLocation.h"
#include "rename/RenamingStrategy.h"
#include "rename/ReplacementMode.h"
#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::rename {

// Everything set in one rename dialog, with the items it previews.
struct RenameDialogState {
    explicit RenameDialogState(std::vector<Path> items) : items(std::move(items)) {}

    // Changes only when some items were renamed and the dialog stays open (RenamedItemsRemoved).
    std::vector<Path> items;
    ChangeMode mode = ChangeMode::replace(false);
    QString pattern;
    std::optional<QString> replacement;
    MatchLocation locations = MatchLocation::everywhere;
    ReplacementMode replacementMode = ReplacementMode::first;
    std::optional<QString> prefix = QString();
    std::optional<QString> suffix = QString();
    std::optional<QString> note;
    bool isNoteAWarning = false;
    bool trimLength = false;
    std::optional<int> maxNameLength;
    bool caseSensitive = true;
    bool maintainCase = false;
    bool preserveExtensions = true;
    std::optional<CaseFormat> caseFormat;
    bool includeFiles = true;
    bool includeFolders = false;

    void react(const StoreEvent& event);

    // Whether the settings describe a change that Execute may carry out.
    bool isValid() const;
    // The rule the settings describe; none when they are not valid or the rule would be unusable.
    RenamingStrategyPtr strategy() const;
};

}  // namespace tavrin::rename

#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "rename/CaseFormat.h"
#include "rename/ChangeMode.h"
#include "rename/DialogItems.h"
#include "rename/MatchLocation.h"
#include "rename/RenamingStrategy.h"
#include "rename/ReplacementMode.h"
#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::rename {

// Everything set in one rename dialog, with the items it previews.
struct RenameDialogState {
    explicit RenameDialogState(std::vector<Path> items) : items(std::move(items)) {}

    // Changes when their kinds have been read (ItemKindsRead), and when some items were renamed
    // and the dialog stays open (RenamedItemsRemoved).
    DialogItems items;
    ChangeMode mode = ChangeMode::replace(false);
    QString pattern;
    std::optional<QString> replacement;
    MatchLocation locations = MatchLocation::everywhere;
    ReplacementMode replacementMode = ReplacementMode::first;
    std::optional<QString> prefix = QString();
    std::optional<QString> suffix = QString();
    // Why the last Execute refused the new names; cleared by the next change of the settings.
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
    // Execute is checking the new names; it cannot be started again meanwhile.
    bool executing = false;

    void react(const StoreEvent& event);

    // Whether the settings describe a change that Execute may carry out.
    bool isValid() const;
    // The rule the settings describe; none when they are not valid or the rule would be unusable.
    RenamingStrategyPtr strategy() const;

    // The items the rule applies to, by `includeFiles` and `includeFolders`: what the dialog
    // counts, previews and hands on to be renamed.
    std::vector<Path> applicableItems() const { return items.applicable(includeFiles, includeFolders); }
    size_t applicableCount() const { return items.applicableCount(includeFiles, includeFolders); }

private:
    // Applies one event that sets something the user chose; false for any other event.
    bool reactToSetting(const StoreEvent& event);
};

}  // namespace tavrin::rename

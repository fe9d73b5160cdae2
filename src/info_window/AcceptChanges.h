#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QDateTime>

#include "files/Path.h"
#include "info_window/ApplyFailure.h"
#include "info_window/EditableField.h"
#include "info_window/FieldValue.h"
#include "info_window/InfoWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::info {

// A date written that the file system kept otherwise (past its range: ext4 keeps none after
// 2446): the field, what was asked and what the item holds now.
struct DateStoredOtherwise {
    EditableField field;
    QDateTime asked;
    QDateTime stored;

    // The text for the user, naming the item, the field and the stored value.
    QString message(const Path& item) const;
    bool operator==(const DateStoredOtherwise&) const = default;
};

// What applying edits to an item came to: success, with the item's new path when it was renamed
// and any date kept otherwise than asked, or what failed and what was put back.
struct ApplyOutcome {
    std::optional<Path> replacementPath;
    std::optional<ApplyFailure> failure;
    std::vector<DateStoredOtherwise> datesStoredOtherwise;

    bool succeeded() const { return !failure; }
};

// Writes `changes` to `item` through its file system, in a fixed order: the basic attributes
// (dates, hidden flags), then the Finder attributes (codes), then the rename. A typed name is
// checked first (`checkFileName`), so a name that cannot be given writes nothing; a name whose
// bytes are the item's own is no rename. A rename never replaces an item. The first write that
// fails ends the apply, and the writes made so far (that one included, as it may have written
// part) are put back from copies of the views read before any edit, comment included. The dates
// written are read back, and each the file system kept otherwise is told. Owner,
// group and permission edits are not written: each logs an "unhandled update" warning. Blocks
// (a folder's views walk its tree): run it off the main thread.
ApplyOutcome applyChanges(const Path& item, const std::map<EditableField, PendingValue>& changes);

// The Apply button's command: applies the shown item's pending edits on the background queue,
// so the window stays responsive while the writes and any rollback run, then dispatches
// `ChangesApplied` or `ChangesFailed` on the store (dropped if the window has gone by then). It
// dispatches `ApplyStarted` first, and does nothing while an apply of the window still runs or
// when no item is shown.
struct AcceptChanges : StoreCommand<InfoWindowState> {
    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

}  // namespace tavrin::info

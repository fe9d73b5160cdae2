#pragma once

#include <vector>

#include "files/Path.h"
#include "rename/ui/RenameDialog.h"

namespace tavrin::rename {

// The application-wide rename: the rename dialog as a window over the items, whose Execute
// renames them by its rule with `renameByRule` (stopping at a failure) on the background queue (unchanged
// names are skipped, every new name is checked before anything moves, nothing is replaced) and
// hands the outcome back to the dialog.
RenameDialog::AsyncCallback renameInBackground();

// Fills `WindowOpeners::rename` with a new dialog per request, shown as a window.
void installRenameWindowOpener();

}  // namespace tavrin::rename

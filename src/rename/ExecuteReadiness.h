#pragma once

#include <QString>

#include <optional>

#include "rename/RenameDialogState.h"

namespace tavrin::rename {

// Whether the rename dialog's Execute can run, and when it cannot, what the user has still to do,
// in words for the dialog's warning area.

// None when Execute can run with these settings; otherwise what is missing.
std::optional<QString> whatIsMissing(const RenameDialogState& state);

// Execute runs only with a rule, something to apply it to, and no check of an earlier Execute
// still under way.
bool canExecute(const RenameDialogState& state);

}  // namespace tavrin::rename

/*
 * Forwards each command to its WindowOpening function; the context goes unused, so the items to
 * rename come from the command alone.
 */
#include "app/commands/WindowCommands.h"

#include "app/commands/WindowOpening.h"

namespace tavrin {

void RenameItems::execute(const CommandContext&) const { WindowOpening::rename(items); }

void ShowSearchWindow::execute(const CommandContext&) const { WindowOpening::showSearch(); }

void ShowPreferencesWindow::execute(const CommandContext&) const { WindowOpening::showPreferences(); }

}  // namespace tavrin

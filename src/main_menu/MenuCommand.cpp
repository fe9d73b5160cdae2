/*
 * Translates the menu's command into the application-wide one and performs that on the same store.
 */
#include "main_menu/MenuCommand.h"

#include "utilities/Overloaded.h"

namespace tavrin {

GlobalCommands<GlobalState> MenuCommand::globalCommand() const {
    using Command = GlobalCommands<GlobalState>;
    // The visitor has one branch for each alternative and no generic one, so adding an alternative
    // without a branch stops the build.
    return std::visit(Overloaded{
                          [](const List& list) { return Command::list(list.items); },
                          [](const FileInfo&) { return Command::fileInfo(); },
                          [](const FinderInfo&) { return Command::finderInfo(); },
                          [](const Preferences&) { return Command::showPreferences(); },
                      },
                      value_);
}

void MenuCommand::execute(const GlobalState&, Store<GlobalState>& store) const { store.perform(globalCommand()); }

}  // namespace tavrin

/*
 * Opens a list window on the command's items; having none is a valid request and gives an empty
 * list, without a panel.
 */
#include "app/commands/OpenList.h"

#include "app/PathListText.h"
#include "app/commands/WindowOpening.h"
#include "platform/Log.h"

namespace tavrin {

void OpenList::execute(const CommandContext& context) const {
    const std::vector<Path> chosen = context.itemsFor(items).value_or(std::vector<Path>{});
    LOG_VERBOSE("creating list window. top-level-paths=" + pathListText(chosen));
    WindowOpening::list(chosen);
}

}  // namespace tavrin

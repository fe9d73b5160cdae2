/*
 * Resolves the items through the context and hands them one by one to the shared workspace, along
 * with the application name if there is one.
 */
#include "app/commands/OpenPaths.h"

#include "platform/Log.h"
#include "platform/Workspace.h"

namespace tavrin {

void OpenPaths::execute(const CommandContext& context) const {
    const auto chosen = context.itemsFor(items);
    if (!chosen) {
        LOG_ERROR("there is no scenario where we ask which files to open");
        return;
    }
    for (const Path& item : *chosen) Workspace::shared()->open(item.url(), application);
}

}  // namespace tavrin

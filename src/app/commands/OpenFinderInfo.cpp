#include "app/commands/OpenFinderInfo.h"

#include "app/OpenPanels.h"
#include "platform/Log.h"
#include "platform/Workspace.h"

namespace tavrin {

namespace {

void showEach(const std::vector<Path>& items) {
    for (const Path& item : items) {
        Workspace::shared()->showItemProperties(item.url(), [path = item.description()](const std::optional<QString>& error) {
            if (error) LOG_ERROR("failed to show item properties. path=[" + path + "] error=[" + *error + "]");
            else LOG_DEBUG("item properties shown. path=[" + path + "]");
        });
    }
}

}  // namespace

void OpenFinderInfo::execute(const CommandContext& context) const {
    if (const auto chosen = context.itemsFor(items)) {
        showEach(*chosen);
        return;
    }
    OpenPanels::shared()->chooseFiles(true, true, [](std::vector<Path> chosen) { showEach(chosen); });
}

}  // namespace tavrin

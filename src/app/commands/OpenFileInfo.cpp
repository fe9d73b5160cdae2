#include "app/commands/OpenFileInfo.h"

#include "app/OpenPanels.h"
#include "app/commands/WindowOpening.h"
#include "platform/Localizable.h"
#include "platform/Log.h"

namespace tavrin {

namespace {

// An info window always shows an item: for none, no window opens.
void openWindow(const std::vector<Path>& items) {
    if (items.empty()) {
        LOG_INFO("no items to show. no info window opened");
        return;
    }
    WindowOpening::fileInfo(items);
}

}  // namespace

void OpenFileInfo::execute(const CommandContext& context) const {
    if (const auto chosen = context.itemsFor(items)) {
        openWindow(*chosen);
        return;
    }
    LOG_DEBUG("no files provided. showing file chooser");
    OpenPanels::shared()->chooseFiles(Localizable::text("Choose Items to Get Info On"), true, true,
                                      [](const std::vector<Path>& chosen) { openWindow(chosen); });
}

}  // namespace tavrin

#include "app/commands/OpenFileInfo.h"

#include "app/OpenPanels.h"
#include "app/commands/WindowOpening.h"
#include "platform/Localizable.h"
#include "platform/Log.h"

namespace tavrin {

void OpenFileInfo::execute(const CommandContext& context) const {
    if (const auto chosen = context.itemsFor(items)) {
        WindowOpening::fileInfo(*chosen);
        return;
    }
    LOG_DEBUG("no files provided. showing file chooser");
    OpenPanels::shared()->chooseFiles(Localizable::text("Choose Items to Get Info On"), true, true,
                                      [](std::vector<Path> chosen) { WindowOpening::fileInfo(chosen); });
}

}  // namespace tavrin

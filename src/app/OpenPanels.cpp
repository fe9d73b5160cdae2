#include "app/OpenPanels.h"

#include "platform/Log.h"
#include "platform/ServiceSlot.h"

namespace {

class UnavailablePanels : public OpenPanels {
public:
    void chooseFiles(bool, bool, ItemsChosen) override { LOG_WARNING("no open panel is available"); }
    void chooseDirectory(FolderChosen) override { LOG_WARNING("no open panel is available"); }
};

ServiceSlot<OpenPanels, UnavailablePanels>& slot() {
    static ServiceSlot<OpenPanels, UnavailablePanels> instance;
    return instance;
}

}  // namespace

std::shared_ptr<OpenPanels> OpenPanels::shared() { return slot().get(); }

void OpenPanels::install(std::shared_ptr<OpenPanels> panels) { slot().set(std::move(panels)); }

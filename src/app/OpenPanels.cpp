/*
 * Keeps the application's panels in one service slot, with a fallback that logs the request and
 * drops the callback uncalled. Reading and installing must name the same pair of slot types, or
 * they would reach different slots.
 */
#include "app/OpenPanels.h"

#include "platform/Log.h"
#include "platform/ServiceSlot.h"

namespace tavrin {

namespace {

class UnavailablePanels : public OpenPanels {
public:
    void chooseFiles(const QString& title, bool, bool, ItemsChosen) override {
        LOG_WARNING("no open panel is available. title=" + title);
    }
    void chooseDirectory(const QString& title, FolderChosen) override {
        LOG_WARNING("no open panel is available. title=" + title);
    }
};

}  // namespace

std::shared_ptr<OpenPanels> OpenPanels::shared() { return ServiceSlot<OpenPanels, UnavailablePanels>::instance().get(); }

void OpenPanels::install(std::shared_ptr<OpenPanels> panels) { ServiceSlot<OpenPanels, UnavailablePanels>::instance().set(std::move(panels)); }

}  // namespace tavrin

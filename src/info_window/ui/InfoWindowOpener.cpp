#include "info_window/ui/InfoWindowOpener.h"

#include "app/PathListText.h"
#include "app/WindowOpeners.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/InfoWindow.h"
#include "platform/Log.h"
#include "utilities/ui/WindowPlacement.h"

namespace tavrin::info {

// The window is held by the global state from the moment it announces itself open.
InfoWindow* openInfoWindow(const std::vector<Path>& items) {
    if (items.empty()) {
        LOG_INFO("no items to show. no info window opened");
        return nullptr;
    }
    auto* window = new InfoWindow();
    window->store().dispatch(Initialized(items));
    LOG_VERBOSE("showing info window. files=" + pathListText(items));
    WindowPlacement::showNew(window);
    return window;
}

void installInfoWindowOpener() {
    WindowOpeners::shared().fileInfo = [](const std::vector<Path>& items) { openInfoWindow(items); };
}

}  // namespace tavrin::info

#include "find_window/ui/FindWindowOpener.h"

#include "app/WindowOpeners.h"
#include "find_window/ui/FindWindow.h"
#include "platform/Log.h"
#include "utilities/ui/WindowPlacement.h"

namespace tavrin::find {

void installFindWindowOpener() {
    WindowOpeners::shared().showSearch = [] {
        auto* window = new FindWindow();  // held by the global state from its announcement
        LOG_VERBOSE("showing search window");
        WindowPlacement::showNew(window);
    };
}

}  // namespace tavrin::find

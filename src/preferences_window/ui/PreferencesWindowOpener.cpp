#include "preferences_window/ui/PreferencesWindowOpener.h"

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "app/WindowOpeners.h"
#include "platform/Log.h"
#include "preferences_window/ui/PreferencesController.h"
#include "utilities/ui/WindowPlacement.h"

namespace tavrin::preferences {

void installPreferencesWindowOpener() {
    WindowOpeners::shared().showPreferences = [] {
        // The window announces itself too, once its form has loaded: the second announcement
        // changes nothing but is counted as an opening.
        auto* controller = new PreferencesController();
        GlobalStore::shared().dispatch(ApplicationEvents::windowOpened(controller));
        LOG_INFO("showing preferences window");
        WindowPlacement::showNew(controller);
    };
}

}  // namespace tavrin::preferences

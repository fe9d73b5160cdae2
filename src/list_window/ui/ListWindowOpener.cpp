#include "list_window/ui/ListWindowOpener.h"

#include "app/WindowOpeners.h"
#include "list_window/AddItems.h"
#include "list_window/ui/ListWindow.h"

namespace tavrin::list {

// The window is held by the global state from the moment it announces itself open.
void installListWindowOpener() {
    WindowOpeners::shared().list = [](const std::vector<Path>& items) {
        auto* window = new ListWindow();
        if (!items.empty()) window->store().perform(AddItems(items));
        window->show();
    };
}

}  // namespace tavrin::list

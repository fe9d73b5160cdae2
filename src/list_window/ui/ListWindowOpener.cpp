/*
 * Stores callbacks in two shared objects, so that code holding only paths or a plain QObject
 * pointer can open a list window or perform a command on its store.
 */
#include "list_window/ui/ListWindowOpener.h"

#include "app/KeyListWindow.h"
#include "app/WindowOpeners.h"
#include "list_window/AddItems.h"
#include "list_window/RemoveSelectedItems.h"
#include "list_window/SelectItemsToAdd.h"
#include "list_window/ui/ListWindow.h"
#include "platform/Log.h"
#include "utilities/ui/WindowPlacement.h"

namespace tavrin::list {

// The window is held by the global state from the moment it announces itself open.
void installListWindowOpener() {
    WindowOpeners::shared().list = [](std::vector<Path> items) {
        auto* window = new ListWindow();
        if (!items.empty()) window->store().perform(AddItems(std::move(items)));
        LOG_DEBUG("showing list window...");
        WindowPlacement::showNew(window);
    };
    auto& key = KeyListWindow::shared();
    // The key window comes as a plain QObject pointer; qobject_cast gives null for a null pointer
    // or another kind of window, so this answers false and the two actions below do nothing.
    key.isListWindow = [](QObject* window) { return qobject_cast<ListWindow*>(window) != nullptr; };
    key.selectItemsToAdd = [](QObject* window) {
        if (auto* list = qobject_cast<ListWindow*>(window)) list->store().perform(SelectItemsToAdd());
    };
    key.removeSelectedItems = [](QObject* window) {
        if (auto* list = qobject_cast<ListWindow*>(window)) list->store().perform(RemoveSelectedItems(false));
    };
}

}  // namespace tavrin::list

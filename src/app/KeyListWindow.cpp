/*
 * Gives the menu and the list module one shared callback set.
 */
#include "app/KeyListWindow.h"

namespace tavrin {

KeyListWindow& KeyListWindow::shared() {
    static KeyListWindow commands;
    return commands;
}

}  // namespace tavrin

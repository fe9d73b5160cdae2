/*
 * Decides whether a menu item is enabled by checks in which the first match wins.
 */
#include "app/ListMenuValidation.h"

#include "platform/Log.h"

namespace tavrin {

namespace ListMenuValidation {

bool isEnabled(const ListMenuItemPlace& item, bool keyWindowIsListWindow) {
    if (item.menu.isEmpty()) return false;
    LOG_DEBUG("validating item [" + item.title + "] from menu [" + item.menu + "]");
    if (item.inFolderMenu) return true;
    // This follows the folder-menu check, so an item with both flags set is enabled.
    if (item.isOpenListItem) return false;
    if (item.index >= 0 && item.index <= 3) return true;
    return keyWindowIsListWindow;
}

}  // namespace ListMenuValidation

}  // namespace tavrin

#pragma once

#include <QString>

namespace tavrin {

// Where a List-menu or folder-menu item sits, as validation sees it. Items are told apart by
// their objectName, never by their (translated) titles.
struct ListMenuItemPlace {
    QString title;              // for the log line only
    QString menu;               // the objectName of the menu holding it; empty when in none
    bool inFolderMenu = false;  // in the folder menu ("vantle") or the home folder's submenu
    bool isOpenListItem = false;
    int index = -1;  // its position in its menu
};

namespace ListMenuValidation {

// The objectName of the folder menu.
inline constexpr char vantleIdentifier[] = "vantle";
// The objectName of the item that is never enabled.
inline constexpr char openListItem[] = "actionOpenList";

// Whether the item is enabled: none outside a menu; every folder-menu item; never "Open List…";
// the first four items of a menu always; the others only while a list window is the key window.
bool isEnabled(const ListMenuItemPlace& item, bool keyWindowIsListWindow);

}  // namespace ListMenuValidation

}  // namespace tavrin

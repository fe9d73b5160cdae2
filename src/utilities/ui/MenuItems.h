#pragma once

#include <QString>

class QAction;
class QMenuBar;

namespace tavrin::MenuItems {

// The item named `item` (objectName) of the menu named `menu` directly in `menuBar`, or null.
// Menus and items are found by name, never by their translated titles.
QAction* find(const QMenuBar* menuBar, const QString& menu, const QString& item);

}  // namespace tavrin::MenuItems

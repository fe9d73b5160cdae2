/*
 * Finds a menu action by object names, first the menu among the bar's direct children, then the
 * item among that menu's own actions.
 */
#include "utilities/ui/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tavrin::MenuItems {

QAction* find(const QMenuBar* menuBar, const QString& menu, const QString& item) {
    if (menuBar == nullptr) return nullptr;
    const auto* submenu = menuBar->findChild<QMenu*>(menu, Qt::FindDirectChildrenOnly);
    if (submenu == nullptr) return nullptr;
    // The first match wins; nested submenus are not searched.
    for (QAction* action : submenu->actions()) {
        if (action->objectName() == item) return action;
    }
    return nullptr;
}

}  // namespace tavrin::MenuItems

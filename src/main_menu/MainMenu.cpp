/*
 * Builds a menu bar from the form and connects its actions to the application delegate, the List
 * menu's controller and the application's quit. The delegate's handlers look it up when an item is
 * chosen, so a bar can be built before the delegate exists, as happens in main, where the menu
 * window is an argument of the delegate's constructor.
 */
#include "main_menu/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "app/ui/AppDelegate.h"
#include "main_menu/ListMenu.h"
#include "ui_MainMenu.h"
#include "utilities/ui/MenuItems.h"

namespace tavrin {

namespace MainMenu {
namespace {

// Runs `action` on the delegate, if there is one when the item is chosen.
template <typename Handler>
void onTriggered(QAction* item, Handler handler) {
    // The item is also the context object, so the connection ends with it and the captured pointer
    // stays valid in the handler.
    QObject::connect(item, &QAction::triggered, item, [item, handler] {
        if (AppDelegate* delegate = AppDelegate::shared()) handler(*delegate, item);
    });
}

// Alt with a title's underlined letter opens that menu (QMenuBar does it); F10 opens the first,
// as desktops do for a window's menu bar.
void openFirstMenuWithF10(QMenuBar* menuBar) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F10), menuBar);
    // Limits the key to the window that holds this bar, so that bars in several windows do not
    // compete for F10.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, menuBar, [menuBar] {
        const QList<QAction*> menus = menuBar->actions();
        if (!menus.isEmpty()) menuBar->setActiveAction(menus.first());
    });
}

}  // namespace

QMenuBar* create(QWidget* parent) {
    auto* menuBar = new QMenuBar(parent);
    // Only holds pointers to what setupUi creates, so it may go out of scope when this function
    // returns.
    Ui::MainMenu ui;
    ui.setupUi(menuBar);
    onTriggered(ui.actionPreferences, [](AppDelegate& d, QAction*) { d.showPreferences(); });
    onTriggered(ui.actionShowInfo, [](AppDelegate& d, QAction*) { d.showTRInfo(); });
    onTriggered(ui.actionShowFinderInfo, [](AppDelegate& d, QAction*) { d.showFinderInfo(); });
    onTriggered(ui.actionFind, [](AppDelegate& d, QAction*) { d.openOrFocusOnFindWindow(); });
    onTriggered(ui.actionEmptyTrash, [](AppDelegate& d, QAction*) { d.emptyTrash(); });
    onTriggered(ui.restartFileManager, [](AppDelegate& d, QAction* item) { d.killFinder(item); });
    onTriggered(ui.quitFileManager, [](AppDelegate& d, QAction* item) { d.killFinder(item); });
    // The menu bar is the parent and deletes the controller with itself.
    new ListMenu({ui.menuList, ui.vantle, ui.actionNewList, ui.actionAddToList, ui.actionRemoveFromList}, menuBar);
    QObject::connect(ui.actionQuit, &QAction::triggered, qApp, &QCoreApplication::quit);
    // Unlike the handlers above, this looks the delegate up at once, so a bar built before the
    // delegate exists skips this step.
    if (AppDelegate* delegate = AppDelegate::shared()) delegate->connectCloseItem(menuBar);
    openFirstMenuWithF10(menuBar);
    return menuBar;
}

QAction* findItem(const QMenuBar* menuBar, const QString& menu, const QString& item) {
    return MenuItems::find(menuBar, menu, item);
}

}  // namespace MainMenu

}  // namespace tavrin

/*
 * Shows the main menu alone in a window fitted to the menu bar's size hint, and ends the
 * application when closed.
 */
#include "main_menu/MenuWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>

#include "main_menu/MainMenu.h"
#include "platform/AppIdentity.h"

namespace tavrin {

MenuWindow::MenuWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MenuWindow");
    setWindowTitle(AppIdentity::name);
    setMenuBar(MainMenu::create(this));
    setCentralWidget(new QWidget(this));
    resize(menuBar()->sizeHint().width() + 48, menuBar()->sizeHint().height());
}

void MenuWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Needed because main turns off quitting when the last window closes.
    QCoreApplication::quit();
}

}  // namespace tavrin

/*
 * Builds the application's menu bar and checks that it can be worked from the keyboard. The first
 * test reads the texts of a bar without a window and compares the letters marked with an
 * ampersand. The second shows a window, sends it a key press and compares the popup Qt reports
 * with the menu looked up by object name; it needs a platform that activates windows and skips
 * otherwise.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "main_menu/MainMenu.h"
#include "support/EventLoop.h"

using namespace tavrin;

namespace {

QMenu* menuNamed(QMenuBar* bar, const char* name) { return bar->findChild<QMenu*>(name, Qt::FindDirectChildrenOnly); }

// The popup shown now, if any.
QWidget* openPopup() { return QApplication::activePopupWidget(); }

}  // namespace

TEST(MainMenuKeys, EveryTitleAndItemHasAMnemonicOfItsOwnWithinItsMenu) {
    QMenuBar* bar = MainMenu::create();
    // Gives the lower-cased letter after the first ampersand, so "&File" yields 'f' and would
    // clash with "&find". A null QChar stands for a text with no ampersand or one that ends in it.
    const auto mnemonicOf = [](const QString& text) {
        const qsizetype at = text.indexOf('&');
        return at < 0 || at + 1 >= text.size() ? QChar() : text.at(at + 1).toLower();
    };
    QSet<QChar> titles;
    for (QAction* title : bar->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        const QChar key = mnemonicOf(title->text());
        ASSERT_FALSE(key.isNull());
        EXPECT_FALSE(titles.contains(key)) << "two menus share Alt+" << QString(key).toStdString();
        titles.insert(key);
        // Starts empty for each menu: two items may share a letter as long as they sit in
        // different menus.
        QSet<QChar> items;
        for (QAction* item : title->menu()->actions()) {
            if (item->isSeparator()) continue;
            SCOPED_TRACE(item->text().toStdString());
            const QChar itemKey = mnemonicOf(item->text());
            ASSERT_FALSE(itemKey.isNull());
            EXPECT_FALSE(items.contains(itemKey));
            items.insert(itemKey);
        }
    }
    delete bar;
}

TEST(MainMenuKeys, AltAndALetterOpenThatMenuAndF10TheFirst) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* menu;
    } cases[] = {
        {Qt::Key_F, Qt::AltModifier, "menuFile"},
        {Qt::Key_C, Qt::AltModifier, "menuCleaning"},
        {Qt::Key_I, Qt::AltModifier, "menuFind"},
        {Qt::Key_T, Qt::AltModifier, "menuApplication"},
        {Qt::Key_F10, Qt::NoModifier, "menuApplication"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        // A window of its own for each key: the offscreen platform activates no window again once
        // a menu has closed.
        QMainWindow window;
        window.setMenuBar(MainMenu::create(&window));
        window.resize(400, 200);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) GTEST_SKIP() << "this platform does not activate windows";

        QTest::keyClick(&window, c.key, c.modifiers);
        EXPECT_TRUE(processEventsUntil([&] { return openPopup() == menuNamed(window.menuBar(), c.menu); }))
            << (openPopup() ? openPopup()->objectName().toStdString() : "no menu open");
        // Closed before the window leaves scope, so that no popup is left over for the next key to
        // be compared with.
        if (QWidget* popup = openPopup()) popup->close();
        processPendingEvents();
    }
}

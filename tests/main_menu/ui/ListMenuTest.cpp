/*
 * Checks how a ListMenu fills its folder submenu, opens lists, and enables or disables its add and
 * remove items. The fixture builds a real QMenu tree, hands it to a ListMenu with a fake platform,
 * and installs lambdas in the shared KeyListWindow and WindowOpeners that log requests in one
 * string list. Tests change the key window or the temporary home folder, call the menu's methods
 * or trigger its actions, and then compare item texts or the log.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include "app/FakeFolderMenuPlatform.h"
#include "app/GlobalState.h"
#include "app/KeyListWindow.h"
#include "app/WindowOpeners.h"
#include "main_menu/ListMenu.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

QStringList texts(const QMenu* menu) {
    QStringList found;
    for (const QAction* item : menu->actions()) found << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return found;
}

QAction* itemTitled(const QMenu* menu, const QString& title) {
    for (QAction* item : menu->actions()) {
        if (item->text() == title) return item;
    }
    return nullptr;
}

// Member order matters: listMenu comes before the members whose initialisers use it, and menu
// comes last so that it is destroyed first, while the actions, store and windows it was given
// still exist. folderMenu is a child of listMenu and is freed with it.
struct ListMenuTest : ::testing::Test {
    TempDir dir;
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    Store<GlobalState> global{GlobalState{}};
    QMenu listMenu;
    QMenu* folderMenu = new QMenu("Folders", &listMenu);
    QAction* newList = listMenu.addAction("New List");
    QAction* addToList = nullptr;
    QAction* removeFromList = nullptr;
    QWidget listWindow, otherWindow;
    // Starts on a window that the predicate installed in SetUp rejects. The lambda given to
    // ListMenu reads this member at each call, so a test can simply assign to it.
    QWidget* key = &otherWindow;
    QStringList asked;  // what the list window and the list opener were asked for
    std::unique_ptr<ListMenu> menu;

    void SetUp() override {
        listMenu.setObjectName("menuList");
        folderMenu->setObjectName("vantle");
        listMenu.addSeparator();
        listMenu.addMenu(folderMenu);
        listMenu.addSeparator();
        addToList = listMenu.addAction("Add Items to List…");
        removeFromList = listMenu.addAction("Remove Selected Items from List");
        platform->home = QString::fromStdString(dir.mkdir("home"));
        dir.mkdir("home/music");
        dir.write("volume/inside");
        platform->volumes = std::vector<FolderMenuPlatform::Volume>{{QString::fromStdString(dir.file("volume")), "Disk"}};
        KeyListWindow::shared() = KeyListWindow{[this](QObject* window) { return window == &listWindow; },
                                                [this](QObject*) { asked << "add"; },
                                                [this](QObject*) { asked << "remove"; }};
        WindowOpeners::shared().list = [this](const std::vector<Path>& items) {
            // Items a and b are logged as "list:a,b", and an empty vector as plain "list:".
            QStringList names;
            for (const Path& item : items) names << item.name();
            asked << "list:" + names.join(',');
        };
        menu = std::make_unique<ListMenu>(ListMenu::Items{&listMenu, folderMenu, newList, addToList, removeFromList},
                                          nullptr, &global, platform, [this] { return key; });
    }
    void TearDown() override {
        // The lambdas capture this fixture, so they must not stay in the shared objects after it
        // is destroyed.
        KeyListWindow::shared() = KeyListWindow{};
        WindowOpeners::shared() = WindowOpeners{};
    }
};

}  // namespace

TEST_F(ListMenuTest, EveryOpeningRebuildsTheFolderMenuWithoutDuplicates) {
    menu->menuWillOpen();
    const QStringList first = texts(folderMenu);
    dir.mkdir("home/videos");
    menu->menuWillOpen();
    const QStringList second = texts(folderMenu);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second.mid(0, 4), (QStringList{"Disk", "-", "tester", "-"}));
    // Clearing a QMenu does not delete its submenus, so counting child menus catches an old home
    // submenu that the item texts would not show.
    EXPECT_EQ(folderMenu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 1);
    const QMenu* home = itemTitled(folderMenu, "tester")->menu();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(texts(home), (QStringList{"music", "videos"}));  // taken afresh at each opening
}

TEST_F(ListMenuTest, ChoosingAnEntryOpensAListOfWhatItHolds) {
    menu->menuWillOpen();
    itemTitled(folderMenu, "Disk")->trigger();
    itemTitled(itemTitled(folderMenu, "tester")->menu(), "music")->trigger();
    newList->trigger();
    processPendingEvents();
    // "Disk" holds one file, the music folder is empty and New List passes no items, so the last
    // two entries look alike.
    EXPECT_EQ(asked, (QStringList{"list:inside", "list:", "list:"}));
}

TEST_F(ListMenuTest, AddAndRemoveActOnlyWhileAListWindowIsKey) {
    menu->validateListMenu();
    EXPECT_TRUE(newList->isEnabled());
    EXPECT_FALSE(addToList->isEnabled());
    EXPECT_FALSE(removeFromList->isEnabled());
    addToList->setEnabled(true);  // a shortcut may still reach the handlers
    menu->addToFrontWindow();
    menu->removeFromFrontWindow();
    EXPECT_TRUE(asked.isEmpty());

    key = &listWindow;
    menu->validateListMenu();
    EXPECT_TRUE(addToList->isEnabled());
    EXPECT_TRUE(removeFromList->isEnabled());
    addToList->trigger();
    removeFromList->trigger();
    EXPECT_EQ(asked, (QStringList{"add", "remove"}));

    key = nullptr;
    // Nothing calls validateListMenu this time: the signal alone must bring the items up to date,
    // here with no key window at all.
    Q_EMIT listMenu.aboutToShow();
    EXPECT_FALSE(addToList->isEnabled());
}

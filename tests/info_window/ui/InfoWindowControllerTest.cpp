/*
 * Tests the info window as a whole: real InfoWindow objects are opened over files in a temporary
 * directory, driven by dispatched actions or by their own controls, and then judged by the store's
 * state and the widgets. Results come back through the background queue and the event loop, so the
 * tests call settle() or wait for a condition before they look. The global store keeps track of
 * the windows and releases closed ones. Alerts and list-window requests are caught by recorders
 * where a test needs to read them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QThreadPool>

#include <filesystem>

#include "app/ApplicationEvents.h"
#include "app/GlobalCommands.h"
#include "app/ItemsMoved.h"
#include "app/ItemsTrashed.h"
#include "app/WindowOpeners.h"
#include "controls/Outlets.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/ButtonBarController.h"
#include "info_window/ui/InfoWindow.h"
#include "info_window/ui/InfoWindowOpener.h"
#include "info_window/ui/InfoWindowToolbarController.h"
#include "info_window/ui/PaneFixtures.h"
#include "main_menu/MainMenu.h"
#include "platform/Alerts.h"
#include "support/EventLoop.h"
#include "support/FakeAlerts.h"
#include "support/FileContents.h"
#include "support/PathOf.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

// Background work hands its results back as events, and handling an event can start more
// background work, so one pass is not enough. Each pass drains the queue first and then the
// events; three passes follow a chain of three such steps.
void settle() {
    for (int i = 0; i < 3; ++i) {
        Dispatch::backgroundQueue().waitForDone();
        processPendingEvents();
    }
}

// A window of the test's own over real files, announcing itself on a global store of its own.
struct InfoWindowControllerTest : ::testing::Test {
    TempDir dir;
    Store<GlobalState> global{GlobalState{}};
    QStringList listed;  // what the list-window opener was asked for

    void SetUp() override {
        // The openers are shared by the whole process and this lambda holds the fixture's address,
        // so TearDown has to replace it. One request becomes one entry with its names sorted:
        // items b and a give "a,b" whatever order they came in.
        WindowOpeners::shared().list = [this](const std::vector<Path>& items) {
            QStringList names;
            for (const Path& item : items) names << item.name();
            names.sort();
            listed << names.join(',');
        };
    }
    void TearDown() override {
        // Work still queued may yet ask for a list, so it runs out while the opener still points
        // to a live fixture.
        settle();
        WindowOpeners::shared() = WindowOpeners{};
    }

    // The store gets its items before the window is shown. The result is a QPointer because a
    // closed window is deleted elsewhere, not by the test; the pointer then reads as null instead
    // of dangling.
    QPointer<InfoWindow> open(const std::vector<Path>& items) {
        auto* window = new InfoWindow(&global);
        window->store().dispatch(Initialized(items));
        window->show();
        settle();
        return window;
    }
    std::vector<Path> files(std::initializer_list<const char*> names) {
        std::vector<Path> paths;
        for (const char* name : names) paths.push_back(pathOf(dir.write(name, "contents")));
        return paths;
    }
    bool isOpen(QObject* window) const { return global.state().isActive(window); }
};

TEST_F(InfoWindowControllerTest, OpensAnnouncedWithTheMainMenuAndClosesAnnounced) {
    const QPointer<InfoWindow> window = open(files({"Report.txt"}));
    EXPECT_TRUE(isOpen(window));
    EXPECT_EQ(window->windowTitle(), "Report.txt");
    ASSERT_NE(window->menuBar(), nullptr);
    EXPECT_NE(MainMenu::findItem(window->menuBar(), "menuFile", "actionShowInfo"), nullptr)
        << "every window carries the main menu";
    EXPECT_EQ(child<QLabel>(window, "kindLabel")->text(), "plain text document");

    window->close();
    settle();
    EXPECT_TRUE(window.isNull()) << "released by the global state once closed";
}

// The button bar by pending edits and by the number of items.
TEST_F(InfoWindowControllerTest, TheButtonBarFollowsPendingEditsAndItems) {
    const std::vector<Path> three = files({"a.txt", "b.txt", "c.txt"});
    for (const bool pending : {false, true}) {
        for (const size_t count : {size_t(1), size_t(3)}) {
            SCOPED_TRACE(std::to_string(count) + (pending ? " items, edits pending" : " items, nothing pending"));
            const QPointer<InfoWindow> window = open({three.begin(), three.begin() + long(count)});
            // Setting the tags to an empty set is enough to count as a pending edit: the buttons
            // must appear although the new file had no tags to lose.
            if (pending) window->store().dispatch(FieldUpdated(EditableField::tags, FieldValue(QSet<FinderTag>{}), std::nullopt));
            settle();
            for (const char* button : {"applyButton", "revertButton", "saveAndCloseButton"}) {
                EXPECT_EQ(shown(window, button), pending) << button;
            }
            EXPECT_EQ(child<QPushButton>(window, "cancelButton")->text(), pending ? "Cancel" : "Close");
            auto* picker = child<QComboBox>(window, "filePicker");
            EXPECT_EQ(shown(window, "filePicker"), count == 3);
            if (count == 3) { EXPECT_EQ(itemTitles(picker), QStringList({"a.txt", "b.txt", "c.txt"})); }
            window->close();
            settle();
        }
    }
}

TEST_F(InfoWindowControllerTest, ChoosingAnotherItemShowsItAndDropsTheEdits) {
    const QPointer<InfoWindow> window = open(files({"a.txt", "b.txt", "c.txt"}));
    window->store().dispatch(FieldUpdated(EditableField::tags, FieldValue(QSet<FinderTag>{}), std::nullopt));
    auto* picker = child<QComboBox>(window, "filePicker");
    picker->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it itself.
    Q_EMIT picker->activated(1);
    settle();
    EXPECT_EQ(window->store().state().displayed, 1);
    EXPECT_TRUE(window->store().state().changes.empty());
    EXPECT_EQ(window->windowTitle(), "b.txt");
    window->close();
}

// The file pop-up follows renames, moves and trashes.
TEST_F(InfoWindowControllerTest, TheFilePopupFollowsRenamesAndTrashes) {
    const std::vector<Path> items = files({"a.txt", "b.txt", "c.txt"});
    const QPointer<InfoWindow> window = open(items);
    const Path renamed = pathOf(dir.file("renamed.txt"));
    // Only the announcement is sent; nothing is renamed on disk. The path is swapped in place, so
    // index 1 stays the same item under its new name.
    window->store().dispatch(ItemsMoved(std::unordered_map<Path, Path>{{items[1], renamed}}));
    settle();
    auto* picker = child<QComboBox>(window, "filePicker");
    EXPECT_EQ(itemTitles(picker), QStringList({"a.txt", "renamed.txt", "c.txt"}));
    picker->setCurrentIndex(1);
    Q_EMIT picker->activated(1);
    settle();
    EXPECT_EQ(window->store().state().displayedPath(), renamed);

    // The trashed item stands before the shown one, so the shown index has to shift: a, renamed, c
    // at index 1 becomes renamed, c at index 0. An index left at 1 would show c.txt.
    window->store().dispatch(ItemsTrashed({items[0]}, std::nullopt));
    settle();
    EXPECT_EQ(itemTitles(picker), QStringList({"renamed.txt", "c.txt"}));
    EXPECT_EQ(picker->currentText(), "renamed.txt");
    window->close();
}

TEST_F(InfoWindowControllerTest, TrashingTheOnlyItemFromTheToolbarClosesTheWindow) {
    const std::string data = dir.mkdir("data");
    // Set before the action runs, so that a trash kept under the user's data home, as the
    // freedesktop.org rules have it, lies inside the temporary directory.
    ScopedEnv dataHome("XDG_DATA_HOME", data);
    const QPointer<InfoWindow> window = open(files({"gone.txt"}));
    auto* trash = child<QAction>(window, "recycleItem");
    trash->trigger();
    // The trashing may finish after trigger() returns, so the test waits for its effect. isNull()
    // is asked first: a window already released ends the wait without isOpen() being given a null
    // pointer.
    ASSERT_TRUE(processEventsUntil([&] { return window.isNull() || !isOpen(window); }));
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone.txt")));
}

// Save and Close closes only once the edits are applied; a failed apply keeps the window
// open with its edits pending and says why.
TEST_F(InfoWindowControllerTest, SaveAndCloseKeepsTheWindowWhenTheApplyFails) {
    auto alerts = std::make_shared<FakeAlerts>();
    Alerts::install(alerts);
    const std::vector<Path> items = files({"a.txt", "taken.txt"});
    const QPointer<InfoWindow> window = open({items[0]});
    // Stands for a user typing a name. The order counts: setText() clears the modified flag of a
    // QLineEdit, so the flag is set after it, and editingFinished() is emitted by hand because
    // setting text from code does not send it.
    auto rename = [&](const char* name) {
        auto* field = child<QLineEdit>(window, "nameField");
        field->setText(QString::fromLatin1(name));
        field->setModified(true);  // as typing would
        Q_EMIT field->editingFinished();
        settle();
    };
    // taken.txt is already on disk, so renaming a.txt to it must fail.
    rename("taken.txt");
    QTest::mouseClick(child<QPushButton>(window, "saveAndCloseButton"), Qt::LeftButton);
    settle();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->store().state().changes.contains(EditableField::name)) << "the edit stays pending";
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_TRUE(alerts->shown[0].message.contains("a.txt")) << alerts->shown[0].message.toStdString();
    EXPECT_EQ(fileContents(dir.file("taken.txt")), "contents") << "nothing was overwritten";

    rename("b.txt");
    QTest::mouseClick(child<QPushButton>(window, "saveAndCloseButton"), Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&] { return window.isNull(); }));
    EXPECT_TRUE(std::filesystem::exists(dir.file("b.txt")));
    EXPECT_EQ(alerts->shown.size(), 1u);
    Alerts::install(nullptr);
}

TEST_F(InfoWindowControllerTest, TheCopyAttributeMenuOffersWhatTheShownItemHas) {
    const QPointer<InfoWindow> window = open({pathOf(dir.mkdir("Folder")), files({"plain.txt"})[0]});
    QMenu* menu = window->toolbar()->copyAttributeMenu();
    // Reads the menu afresh at each call. An enabled entry without a tag becomes -1, which neither
    // expected list holds, so it would fail the comparison.
    auto enabledTags = [menu] {
        std::vector<int> tags;
        for (QAction* item : menu->actions()) {
            if (item->isEnabled()) tags.push_back(Outlets::tag(item).value_or(-1));
        }
        return tags;
    };
    EXPECT_EQ(enabledTags(), (std::vector<int>{0, 3, 5, 6, 7, 11, 12, 13, 14})) << "a folder";
    // Changing the shown item has to refresh the same menu: 4, 9 and 10 are off for the folder and
    // on for the file, while 1, 2 and 8 stay off for both.
    window->store().dispatch(SelectedPathUpdated(window->store().state().paths[1]));
    settle();
    EXPECT_EQ(enabledTags(), (std::vector<int>{0, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14})) << "a file without versions";
    window->close();
}

TEST_F(InfoWindowControllerTest, TheOpenInListMenu) {
    const Path folder = pathOf(dir.mkdir("Folder"));
    dir.write("Folder/inside-1");
    dir.write("Folder/inside-2");
    const Path package = pathOf(dir.mkdir("Tool.app"));
    const Path file = files({"plain.txt"})[0];
    const QPointer<InfoWindow> window = open({folder, package, file});
    InfoWindowToolbarController* toolbar = window->toolbar();
    auto item = [toolbar](int tag) {
        for (QAction* action : toolbar->openInListMenu()->actions()) {
            if (Outlets::tag(action) == tag) return action;
        }
        return static_cast<QAction*>(nullptr);
    };
    const struct {
        Path shown;
        bool contentsEnabled;
        const char* contentsListed;
    } rows[] = {{folder, true, "inside-1,inside-2"}, {package, false, ""}, {file, false, "plain.txt"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown.name().toStdString());
        window->store().dispatch(SelectedPathUpdated(row.shown));
        settle();
        // The test never pops the menu up, so the entries are brought up to date by hand for the
        // item just shown.
        toolbar->updateOpenInListMenu();
        EXPECT_EQ(item(InfoWindowToolbarController::folderContents)->isEnabled(), row.contentsEnabled);
        EXPECT_TRUE(item(InfoWindowToolbarController::allItems)->isEnabled());
        // Performed as the action itself, whether or not the menu offers it: a package is a folder
        // that is listed, a file gives a list of itself.
        item(InfoWindowToolbarController::folderContents)->setEnabled(true);
        // A disabled QAction ignores trigger(), so without the line above the package and file
        // rows would record no request.
        item(InfoWindowToolbarController::folderContents)->trigger();
        settle();
        EXPECT_EQ(listed, QStringList({row.contentsListed}));
        listed.clear();
    }
    // The loop left plain.txt as the shown item, so shownItem lists it alone. Requests are
    // expected in the order triggered; within the first, the case-sensitive sort puts Folder and
    // Tool.app before plain.txt.
    item(InfoWindowToolbarController::allItems)->trigger();
    item(InfoWindowToolbarController::shownItem)->trigger();
    settle();
    EXPECT_EQ(listed, QStringList({"Folder,Tool.app,plain.txt", "plain.txt"}));
    window->close();

    // With a single item, a list of all items would be the same as a list of the shown one, and
    // the entry is expected to be off.
    const QPointer<InfoWindow> single = open({file});
    single->toolbar()->updateOpenInListMenu();
    for (QAction* action : single->toolbar()->openInListMenu()->actions()) {
        if (Outlets::tag(action) == InfoWindowToolbarController::allItems) { EXPECT_FALSE(action->isEnabled()); }
    }
    single->close();
}

// The shell's file-info command opens one window for all its items, and none for no items.
TEST_F(InfoWindowControllerTest, TheFileInfoCommandOpensOneWindowForItsItems) {
    installInfoWindowOpener();
    const std::vector<Path> items = files({"a.txt", "b.txt"});
    // The command hands no window back, so the test looks among the application's top-level
    // widgets. The visibility check leaves out a window that is closed but not yet deleted.
    auto windows = [] {
        std::vector<InfoWindow*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<InfoWindow*>(widget); window && window->isVisible()) found.push_back(window);
        }
        return found;
    };
    Store<GlobalState> shell{GlobalState{}};
    shell.perform(GlobalCommands<GlobalState>::fileInfo(std::vector<Path>{}));
    settle();
    EXPECT_TRUE(windows().empty());

    shell.perform(GlobalCommands<GlobalState>::fileInfo(items));
    settle();
    ASSERT_EQ(windows().size(), 1u);
    InfoWindow* window = windows().front();
    EXPECT_EQ(window->store().state().paths, items);
    EXPECT_EQ(window->store().state().displayed, 0);

    // Given no items, the command takes the one its window shows: displayed is 0, so the second
    // window holds a.txt alone, not both items.
    window->store().perform(GlobalCommands<InfoWindowState>::fileInfo());
    settle();
    ASSERT_EQ(windows().size(), 2u);
    // topLevelWidgets() promises no order, so the new window is told from the first by its
    // address.
    for (InfoWindow* opened : windows()) {
        if (opened != window) { EXPECT_EQ(opened->store().state().paths, std::vector<Path>{items[0]}); }
    }
    for (InfoWindow* opened : windows()) opened->close();
    settle();
}

}  // namespace

namespace {

// Finds the visible info windows for tests that do not open them through open(). The pointers do
// not follow deletion, so they must not be used once a closed window's events have run.
std::vector<InfoWindow*> infoWindows() {
    std::vector<InfoWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<InfoWindow*>(widget); window && window->isVisible()) windows.push_back(window);
    }
    return windows;
}

}  // namespace

// An item that is not there opens no window: an alert names it, and the others still open.
TEST_F(InfoWindowControllerTest, AnItemThatIsNotThereIsToldAndOpensNoWindow) {
    auto alerts = std::make_shared<FakeAlerts>();
    Alerts::install(alerts);
    const Path missing = pathOf(dir.file("none.txt"));
    const std::vector<Path> present = files({"a.txt"});

    // A missing and a present item go in one call: the missing one must neither hold back the
    // other nor appear among its window's paths.
    openInfoWindowForFound({missing, present[0]});
    settle();
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].message, "\u201Cnone.txt\u201D could not be found.");
    std::vector<InfoWindow*> windows = infoWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->store().state().paths, present);
    // Closed before the second call, which is then checked by there being no visible info window
    // at all.
    windows[0]->close();
    settle();

    openInfoWindowForFound({missing});
    settle();
    EXPECT_EQ(alerts->shown.size(), 2u);
    EXPECT_TRUE(infoWindows().empty());
}

// The item shown deleted by another program: the window says so when it is read again, offers no
// edit, and no date pop-up stands for a date (none reads "Now").
TEST_F(InfoWindowControllerTest, AnItemDeletedWhileShownSaysItIsGoneAndOffersNoEdits) {
    const QPointer<InfoWindow> window = open(files({"a.txt"}));
    auto* gone = child<QLabel>(window, "noticeLabel");
    EXPECT_FALSE(gone->isVisible());
    EXPECT_TRUE(child<QLineEdit>(window, "nameField")->isEnabled());

    // remove() returns false when there was nothing to delete, so the assertion also proves that
    // the file was there until now.
    ASSERT_TRUE(std::filesystem::remove(dir.file("a.txt")));
    window->store().dispatch(InterfaceInvalidated());
    settle();
    EXPECT_TRUE(gone->isVisible());
    EXPECT_EQ(gone->text(), "\u201Ca.txt\u201D is gone: it was deleted or moved away.");
    for (const char* control : {"nameField", "modifiedField", "accessedField", "invisibleCheckbox"}) {
        EXPECT_FALSE(child<QWidget>(window, control)->isEnabled()) << control;
    }
    for (const char* popup : {"createdField", "modifiedField", "accessedField"}) {
        EXPECT_NE(child<QComboBox>(window, popup)->currentText(), "Now") << popup;
        // currentData() is invalid both when the current entry carries no data and when no entry
        // is current; either way the pop-up offers no date.
        EXPECT_FALSE(child<QComboBox>(window, popup)->currentData().isValid()) << popup;
    }
}

// The panes scroll: the window may be as small as a laptop's screen, opens no larger than its
// screen, and the button bar stays outside the scrolled part.
TEST_F(InfoWindowControllerTest, TheWindowFitsASmallScreenAndItsPanesScroll) {
    const QPointer<InfoWindow> window = open(files({"a.txt"}));
    EXPECT_LE(window->minimumSizeHint().height(), 700);
    // In Qt a minimum size set explicitly overrides the layout's hint, so both are held to the
    // limit.
    EXPECT_LE(window->minimumSize().height(), 700);
    EXPECT_LE(window->height(), window->screen()->availableGeometry().height());
    auto* scrolled = child<QScrollArea>(window, "panesScrollArea");
    // isAncestorOf() holds at any depth, so the panes may sit in further containers inside the
    // scroll area.
    EXPECT_TRUE(scrolled->isAncestorOf(child<QWidget>(window, "basic")));
    EXPECT_TRUE(scrolled->isAncestorOf(child<QWidget>(window, "permissions")));
    EXPECT_FALSE(scrolled->isAncestorOf(child<QWidget>(window, "buttons")));
}

// A name that is not UTF-8: the window says above the panes why it cannot be renamed there.
TEST_F(InfoWindowControllerTest, AnInexactNameIsReadOnlyAndTheWindowSaysWhy) {
    // In UTF-8 the byte 0xE9 opens a three-byte sequence, but a plain dot follows it here, so the
    // name cannot be decoded.
    const QPointer<InfoWindow> window = open({pathOf(dir.write("caf\xe9.txt", "contents"))});
    auto* notice = child<QLabel>(window, "noticeLabel");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains("not valid UTF-8")) << notice->text().toStdString();
    EXPECT_TRUE(child<QLineEdit>(window, "nameField")->isReadOnly());
    EXPECT_TRUE(child<QWidget>(window, "flags")->isEnabled()) << "its other fields stay editable";
}

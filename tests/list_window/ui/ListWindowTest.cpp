#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QThreadPool>
#include <QToolBar>
#include <QTreeView>

#include <sys/xattr.h>

#include <filesystem>
#include <functional>

#include "app/ApplicationEvents.h"
#include "app/CommandFakes.h"
#include "app/GlobalState.h"
#include "app/WindowOpeners.h"
#include "files/FileSystems.h"
#include "list_window/AddItems.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/ui/FileDropDestination.h"
#include "list_window/ui/ListWindow.h"
#include "list_window/ui/ListWindowOpener.h"
#include "utilities/ui/WindowPlacement.h"
#include "main_menu/MainMenu.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/PathOf.h"
#include "support/ScopedEnv.h"
#include "support/StubFileSystem.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

namespace fs = std::filesystem;

namespace {

// What reached the global store: the windows announced open and closed.
struct Announcements : StoreMiddleware<GlobalState> {
    // Class names in the order of announcement, namespaces included, as in
    // "tavrin::list::ListWindow". An opening without a controller leaves no entry.
    std::vector<QString> opened;
    int closed = 0;
    void process(const StoreEvent& event, const GlobalState&) override {
        // Events of other kinds are passed over, so unrelated traffic through the store doesn't
        // disturb the counts.
        if (auto e = event.as<ApplicationEvents>()) {
            if (e->value == ApplicationEvents::Case::windowOpened && e->controller) {
                opened.push_back(QString::fromLatin1(e->controller->metaObject()->className()));
            }
            // Closings are counted whatever window they belong to, sheets included. Tests that
            // care therefore note the count beforehand and compare the difference.
            if (e->value == ApplicationEvents::Case::windowClosed) ++closed;
        }
    }
};

// The fakes are installed in process-wide slots, while the fixture keeps its own shared pointers
// so that tests can inspect what was recorded. What SetUp installs, TearDown must take out again,
// or the next test would start with this one's objects.
class ListWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Alerts::install(alerts);
        OpenPanels::install(panels);
        Workspace::install(workspace);
        // The lambda holds the fixture's address, which is why TearDown resets this opener before
        // the fixture is destroyed.
        WindowOpeners::shared().fileInfo = [this](const std::vector<Path>& items) { infoWindows.push_back(items); };
        // The flag is static and outlives a window. Turned off here, it keeps new windows from
        // selecting their first row, so tests start without a selection unless they turn it on
        // themselves.
        ListWindow::setInitialLoad(false);
    }

    void TearDown() override {
        // A window that a test has already closed may be deleted by now; its QPointer is then null
        // and it is skipped.
        for (const QPointer<ListWindow>& window : windows) {
            if (window) window->close();
        }
        // Lets the work that closing sets off run while the fakes are still installed.
        // Uninstalling first would leave that work without them.
        processPendingEvents();
        WindowOpeners::shared().fileInfo = nullptr;
        Workspace::install(nullptr);
        OpenPanels::install(nullptr);
        Alerts::install(nullptr);
        // The default locale belongs to the whole process, and one test changes it. It goes back
        // to the C locale here even when that test stops early.
        QLocale::setDefault(QLocale::c());
    }

    // A shown list window holding the items, once their rows are in.
    ListWindow* window(const std::vector<Path>& items = {}) {
        auto* made = new ListWindow(&global);
        windows.emplace_back(made);
        // Items go in before the window is shown, and an empty list skips the command altogether.
        if (!items.empty()) made->store().perform(AddItems(items));
        made->show();
        // Waits for exactly as many root rows as items, so the items passed must yield one row
        // apiece. ASSERT_TRUE can't be used in a function that returns a value, so a timeout is
        // recorded as a failure and the window is returned all the same.
        EXPECT_TRUE(processEventsUntil([&] { return model(made)->rowCount() == int(items.size()); }));
        processPendingEvents();
        return made;
    }

    template <typename T>
    static T* control(QWidget* window, const char* name) {
        // Searches all descendants, so the name must be an object name found somewhere below the
        // window. A miss is recorded with the name, and the null pointer goes back to the caller.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QTreeView* outline(QWidget* window) { return control<QTreeView>(window, "outlineView"); }
    static QAbstractItemModel* model(QWidget* window) { return outline(window)->model(); }
    static QAction* action(QWidget* window, const char* name) { return control<QAction>(window, name); }
    // Page of the details pane. The tests expect 0 for a list without rows, 1 for a single
    // selected item and 2 for any other selection, including none at all while rows exist.
    static int tab(QWidget* window) { return control<QStackedWidget>(window, "detailsTabView")->currentIndex(); }
    static QString text(QWidget* window, const char* label) { return control<QLabel>(window, label)->text(); }
    // The action that stands for the menu as a whole, which carries the enabled state and the
    // title of the "Actions" entry.
    static QAction* actionsItem(QWidget* window) { return control<QMenu>(window, "actionsMenu")->menuAction(); }

    // Selects exactly these root rows, as a user's clicks would.
    static void select(QWidget* window, std::initializer_list<int> rows) {
        // The selection is gathered first and applied in one call, so the window sees one change
        // rather than one for each row. With no rows, ClearAndSelect leaves nothing selected,
        // which is how select(list, {}) clears. The Rows flag widens the column 0 indexes to whole
        // rows.
        QItemSelection selection;
        for (int row : rows) selection.select(model(window)->index(row, 0), model(window)->index(row, 0));
        outline(window)->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The details pane and the actions are brought up to date before the caller looks at them.
        processPendingEvents();
    }

    static std::vector<QString> rowNames(QWidget* window) {
        std::vector<QString> names;
        // Walks root rows only, reading the name from column 1. Children of an expanded folder
        // don't appear in the result.
        for (int row = 0; row < model(window)->rowCount(); ++row) {
            names.push_back(model(window)->index(row, 1).data().toString());
        }
        return names;
    }

    TempDir dir;
    std::shared_ptr<Announcements> announcements = std::make_shared<Announcements>();
    // Must stay below announcements: members are initialised in the order of their declaration,
    // and this initialiser copies that pointer.
    Store<GlobalState> global{GlobalState{}, {announcements}};
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    std::shared_ptr<FakePanels> panels = std::make_shared<FakePanels>();
    std::shared_ptr<FakeWorkspace> workspace = std::make_shared<FakeWorkspace>();
    // One entry for each request to show file info, holding the items asked for. A request for two
    // items together adds one entry of size 2, not two entries.
    std::vector<std::vector<Path>> infoWindows;
    // Windows made by window(), for TearDown to close. Windows that come about in another way must
    // be closed by the test itself.
    std::vector<QPointer<ListWindow>> windows;
};

// Holds every thread of the background queue until released, so that work queued meanwhile
// waits and the test decides what happens first.
class BackgroundGate {
public:
    // Posts as many tasks as the queue has threads. Each reports in through held_ and then blocks
    // on open_, so with four threads, four tasks report and all four threads are taken.
    BackgroundGate() {
        for (int i = 0; i < Dispatch::backgroundQueue().maxThreadCount(); ++i) {
            Dispatch::inBackground([this] {
                held_.release();
                open_.acquire();
            });
        }
        // Returns only when all the threads are blocked. Without this wait, a task might not have
        // started yet, and a free thread could run work that the test means to hold back.
        held_.acquire(Dispatch::backgroundQueue().maxThreadCount());
    }
    ~BackgroundGate() { release(); }
    // The flag makes a second call do nothing, so an early release followed by the destructor
    // doesn't add permits twice. The thread count is read again here, so it must not change while
    // the gate is closed.
    void release() {
        if (released_) return;
        released_ = true;
        open_.release(Dispatch::backgroundQueue().maxThreadCount());
    }

private:
    QSemaphore held_;
    QSemaphore open_;
    bool released_ = false;
};

}  // namespace

TEST_F(ListWindowTest, ItLoadsWithTheMainMenuAndAnnouncesItself) {
    ListWindow* list = window();
    // Comparing the whole vector also proves that the window was announced just once and that
    // nothing else was.
    EXPECT_EQ(announcements->opened, std::vector<QString>{"tavrin::list::ListWindow"});
    ASSERT_NE(list->menuBar(), nullptr);
    EXPECT_NE(list->menuBar()->findChild<QMenu*>("menuFile"), nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Items: 0"));
    EXPECT_EQ(tab(list), 0);
    EXPECT_FALSE(actionsItem(list)->isEnabled());
    EXPECT_EQ(actionsItem(list)->text(), QStringLiteral("Actions"));
    EXPECT_FALSE(action(list, "moveItemsToolbarButton")->isEnabled());
    EXPECT_FALSE(action(list, "copyItemsToolbarButton")->isEnabled());
}

TEST_F(ListWindowTest, TheDetailsPaneFollowsTheSelection) {
    const Path a = pathOf(dir.write("a.txt", "12345"));
    const Path b = pathOf(dir.write("b.txt"));
    const Path folder = pathOf(dir.mkdir("folder"));
    // The folder holds two files and one folder, with "xy" as its only content. That yields the
    // size 2 and "for 3 items (2 files and 1 folders)" below; the selected folder doesn't count
    // itself.
    dir.write("folder/one");
    dir.write("folder/two", "xy");
    dir.mkdir("folder/inner");
    // Has to be set before the window is made. The window clears the flag once it has used it,
    // which is checked further down and is why the later window selects nothing.
    ListWindow::setInitialLoad(true);
    ListWindow* list = window({a, b, folder});

    // The first window with rows selects its first row and shows it.
    EXPECT_EQ(tab(list), 1);
    EXPECT_EQ(text(list, "selectedItemName"), QStringLiteral("a.txt"));
    EXPECT_EQ(text(list, "selectedItemSize"), QStringLiteral("5"));
    // The name and size are there at once, but the kind arrives later and needs polling.
    EXPECT_TRUE(processEventsUntil([&] { return !text(list, "selectedItemKind").isEmpty(); }));
    EXPECT_FALSE(text(list, "selectedItemModifiedDate").isEmpty());
    EXPECT_NE(text(list, "selectedItemModifiedDate"), QStringLiteral("Unknown"));
    EXPECT_TRUE(actionsItem(list)->isEnabled());
    EXPECT_FALSE(ListWindow::isInitialLoad());

    // With rows in the list but none selected, the pane shows the counting page with 0, not the
    // page for an empty list.
    select(list, {});
    EXPECT_EQ(tab(list), 2);
    EXPECT_EQ(text(list, "selectedItemsCountLabel"), QStringLiteral("Items selected: 0"));
    EXPECT_FALSE(control<QPushButton>(list, "multipleSelectionInfoButton")->isEnabled());
    EXPECT_FALSE(action(list, "moveItemsToolbarButton")->isEnabled());
    EXPECT_FALSE(actionsItem(list)->isEnabled());

    select(list, {0, 1});
    EXPECT_EQ(tab(list), 2);
    EXPECT_EQ(text(list, "selectedItemsCountLabel"), QStringLiteral("Items selected: 2"));
    EXPECT_TRUE(control<QPushButton>(list, "multipleSelectionInfoButton")->isEnabled());
    EXPECT_TRUE(action(list, "moveItemsToolbarButton")->isEnabled());
    EXPECT_TRUE(action(list, "copyItemsToolbarButton")->isEnabled());

    select(list, {2});
    EXPECT_EQ(tab(list), 1);
    EXPECT_TRUE(processEventsUntil(
        [&] { return text(list, "selectedItemSizePart2") == QStringLiteral("for 3 items (2 files and 1 folders)"); }));
    // Read only after the count text has come in, because a folder's size label holds a
    // placeholder until then.
    EXPECT_EQ(text(list, "selectedItemSize"), QStringLiteral("2"));

    // Emptying the list: the empty tab, "Actions" off, move and copy as they were.
    select(list, {0, 1, 2});
    list->store().dispatch(ItemsRemovedEvent({a, b, folder}, false));
    processPendingEvents();
    EXPECT_EQ(tab(list), 0);
    EXPECT_FALSE(actionsItem(list)->isEnabled());
    EXPECT_TRUE(action(list, "moveItemsToolbarButton")->isEnabled());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Items: 0"));

    // A later window selects nothing by itself.
    ListWindow* later = window({a});
    EXPECT_EQ(tab(later), 2);
    EXPECT_EQ(text(later, "selectedItemsCountLabel"), QStringLiteral("Items selected: 0"));
}

TEST_F(ListWindowTest, AnItemThatCannotBeReadShowsUnknowns) {
    // dir.file only names a path here, and nothing is written, so the row stands for an item that
    // doesn't exist.
    ListWindow* list = window({pathOf(dir.file("gone"))});
    select(list, {0});
    EXPECT_TRUE(processEventsUntil([&] { return !text(list, "selectedItemKind").isEmpty(); }));
    EXPECT_EQ(text(list, "selectedItemKind"), QStringLiteral("Unknown File Type"));
    EXPECT_EQ(text(list, "selectedItemCreationDate"), QStringLiteral("Unknown"));
    EXPECT_EQ(text(list, "selectedItemModifiedDate"), QStringLiteral("Unknown"));
    EXPECT_EQ(text(list, "selectedItemSize"), QStringLiteral("-1"));
}

// A folder's count that finishes after another row was selected leaves the pane to that row.
TEST_F(ListWindowTest, ALateFolderCountDoesNotWriteOverAnotherItem) {
    const Path folder = pathOf(dir.mkdir("folder"));
    dir.write("folder/inside", "1234567");
    const Path file = pathOf(dir.write("file", "abc"));
    ListWindow* list = window({folder, file});
    {
        // The gate closes before the folder is selected, so its count can only be queued. The
        // placeholder is then certain to be on show rather than a matter of timing.
        BackgroundGate gate;
        select(list, {0});
        EXPECT_EQ(text(list, "selectedItemSize"), QStringLiteral("Calculating size..."));
        // The file's size appears while every background thread is still held, so it can't have
        // come from the queue.
        select(list, {1});
        EXPECT_EQ(text(list, "selectedItemSize"), QStringLiteral("3"));
    }
    // The gate opened at the end of the block above. First the overdue count runs to its end, then
    // its result is delivered to the window; only after both steps do the checks say anything
    // about a late result.
    Dispatch::backgroundQueue().waitForDone();
    processPendingEvents();
    EXPECT_EQ(text(list, "selectedItemName"), QStringLiteral("file"));
    EXPECT_EQ(text(list, "selectedItemSize"), QStringLiteral("3"));
    // The folder's "for ... items" text would show up here if the late result had been written to
    // the pane.
    EXPECT_EQ(text(list, "selectedItemSizePart2"), QString());
}

TEST_F(ListWindowTest, TheTitleCountsVisibleRowsInTheUsersLocale) {
    // Set before the window exists. United States English groups thousands with a comma, so 1234
    // rows read as "1,234".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto stub = std::make_shared<StubFileSystem>();
    std::vector<Path> items;
    // Stub paths give the window over a thousand rows without creating a file for each.
    for (int i = 0; i < 1234; ++i) items.push_back(stub->path(QStringLiteral("/stub/%1").arg(i)));
    ListWindow* list = window(items);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Items: 1,234"));

    // Expanding dispatches nothing: the count follows as the folder's rows arrive.
    const Path folder = pathOf(dir.mkdir("folder"));
    dir.write("folder/one");
    dir.write("folder/two");
    ListWindow* small = window({folder, pathOf(dir.write("file"))});
    outline(small)->expand(model(small)->index(0, 0));
    // Right after expanding, only the two root rows count. The folder's two children bring the
    // title to 4 once they have loaded.
    EXPECT_EQ(small->windowTitle(), QStringLiteral("Items: 2"));
    EXPECT_TRUE(processEventsUntil([&] { return small->windowTitle() == QStringLiteral("Items: 4"); }));
}

// Redrawing never resets the outline: what is expanded and selected stays so.
TEST_F(ListWindowTest, RedrawingKeepsExpandedFoldersAndTheSelection) {
    const Path folder = pathOf(dir.mkdir("folder"));
    dir.write("folder/inside");
    const Path file = pathOf(dir.write("file"));
    ListWindow* list = window({folder, file});
    // Created after the first rows are in, so only resets caused by the steps below are counted.
    QSignalSpy resets(model(list), &QAbstractItemModel::modelReset);
    outline(list)->expand(model(list)->index(0, 0));
    select(list, {1});

    list->store().perform(AddItems({pathOf(dir.write("more"))}));
    ASSERT_TRUE(processEventsUntil([&] { return model(list)->rowCount() == 3; }));
    // Invalidates the loaded data to force another redraw without changing which items are listed.
    list->store().dispatch(LoadedDataInvalidated());
    processPendingEvents();
    // Descending by name gives "more", "folder", "file", which puts the folder at row 1 and the
    // file at row 2. The expansion and the selection must have followed their items to these rows.
    outline(list)->header()->setSortIndicator(1, Qt::DescendingOrder);
    processPendingEvents();

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(rowNames(list), (std::vector<QString>{"more", "folder", "file"}));
    EXPECT_TRUE(outline(list)->isExpanded(model(list)->index(1, 0)));
    EXPECT_EQ(outline(list)->selectionModel()->selectedRows(), QModelIndexList{model(list)->index(2, 0)});
    EXPECT_EQ(text(list, "selectedItemName"), QStringLiteral("file"));
}

TEST_F(ListWindowTest, EachActionDoesItsWork) {
    // The trash lies under XDG_DATA_HOME, so this sends the trashed file into the temporary
    // directory, where the end of the test looks for it.
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.mkdir("data"));
    const Path a = pathOf(dir.write("Alpha.TXT", "alpha"));
    const Path b = pathOf(dir.write("beta"));
    struct Case {
        const char* action;
        // Polled after the trigger, since some actions finish only in a later turn of the event
        // loop.
        std::function<bool()> done;
    };
    ListWindow* list = window({a, b});
    const auto selection = std::vector<Path>{a};
    // The order matters. The counts are cumulative, so the second item panel is expected to bring
    // the total to 2, and the upper-case action comes last because it renames the file whose path
    // the earlier cases compare with.
    const std::vector<Case> cases = {
        {"addItemToolbarButton", [&] { return panels->itemPanels == 1 && panels->onlyFoldersAndFiles; }},
        {"addContentsToolbarButton", [&] { return panels->itemPanels == 2 && !panels->onlyFoldersAndFiles; }},
        {"moveItemsToolbarButton", [&] { return panels->folderPanels == 1; }},
        {"copyItemsToolbarButton", [&] { return panels->folderPanels == 2; }},
        {"infoToolbarButton", [&] { return infoWindows.size() == 1 && infoWindows.back() == selection; }},
        {"attributesToolbarButton", [&] { return infoWindows.size() == 2 && infoWindows.back() == selection; }},
        {"openToolbarButton", [&] { return workspace->opened.size() == 1 && workspace->opened.back().first == a.url(); }},
        {"openItem", [&] { return workspace->opened.size() == 2; }},
        {"showFinderInfoItem", [&] { return workspace->properties.size() == 1; }},
        {"copyNamesItem", [&] { return QApplication::clipboard()->text() == QStringLiteral("Alpha.TXT"); }},
        {"upperCaseItem", [&] { return fs::exists(dir.file("ALPHA.TXT")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Selected afresh for each case, so no action depends on the selection the previous one
        // left behind.
        select(list, {0});
        action(list, c.action)->trigger();
        EXPECT_TRUE(processEventsUntil(c.done));
    }

    // After the case change the row is the renamed item's: lower and title case go on from there.
    ASSERT_TRUE(processEventsUntil([&] { return rowNames(list).front() == QStringLiteral("ALPHA.TXT"); }));
    select(list, {0});
    action(list, "lowerCaseItem")->trigger();
    // Only the base name changes case: "ALPHA.TXT" becomes "alpha.TXT" and keeps its extension.
    // Title case then yields "Alpha.TXT", the original path, which is why the selection can be
    // compared with a below.
    EXPECT_TRUE(processEventsUntil([&] { return rowNames(list).front() == QStringLiteral("alpha.TXT"); }));
    select(list, {0});
    action(list, "titleCaseItem")->trigger();
    EXPECT_TRUE(processEventsUntil([&] { return rowNames(list).front() == QStringLiteral("Alpha.TXT"); }));
    EXPECT_EQ(fileContents(dir.file("Alpha.TXT")), "alpha");
    // The renamed row keeps its selection, and the selection the commands act on is where it went.
    EXPECT_TRUE(processEventsUntil([&] { return list->store().state().selectedItems() == std::vector<Path>{a}; }));

    select(list, {1});
    action(list, "removeItemToolbarButton")->trigger();
    EXPECT_TRUE(processEventsUntil([&] { return rowNames(list) == std::vector<QString>{"Alpha.TXT"}; }));
    // Removing takes the item off the list only; the file stays on disk.
    EXPECT_TRUE(fs::exists(dir.file("beta")));
    EXPECT_FALSE(outline(list)->selectionModel()->hasSelection());
    EXPECT_TRUE(list->store().state().selectedItems().empty());

    // Puts the removed item back so that there are two rows to select together.
    list->store().perform(AddItems({b}));
    ASSERT_TRUE(processEventsUntil([&] { return model(list)->rowCount() == 2; }));
    select(list, {0, 1});
    control<QPushButton>(list, "multipleSelectionInfoButton")->click();
    // The info and attributes cases above account for the first two entries. This is an ASSERT so
    // that the next line reads the entry made by the button.
    ASSERT_EQ(infoWindows.size(), 3u);
    EXPECT_EQ(infoWindows.back().size(), 2u);

    select(list, {0});
    action(list, "moveToTrashToolbarButton")->trigger();
    EXPECT_TRUE(processEventsUntil([&] { return rowNames(list) == std::vector<QString>{"beta"}; }));
    EXPECT_EQ(fileContents(dir.file("data/Trash/files/Alpha.TXT")), "alpha");
}

TEST_F(ListWindowTest, ClearingCodesFromTheWindowWritesTheDisk) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("coded");
    // Eight characters and 24 zero bytes make up 32 bytes: "TEXT" at offsets 0 to 3 and "ttxt" at
    // 4 to 7. Clearing the creator must zero the second group and leave the first alone.
    const QByteArray info = QByteArray("TEXTttxt") + QByteArray(24, '\0');
    ASSERT_EQ(::setxattr(file.c_str(), "user.com.apple.FinderInfo", info.constData(), size_t(info.size()), 0), 0);
    ListWindow* list = window({pathOf(file)});
    select(list, {0});
    // Reads the attribute from disk at each call. The buffer starts out as zeros, so an attribute
    // that has been removed reads the same as one that is all zeros, and the last check accepts
    // either.
    const auto bytes = [&] {
        QByteArray value(32, '\0');
        ::getxattr(file.c_str(), "user.com.apple.FinderInfo", value.data(), size_t(value.size()));
        return value;
    };
    action(list, "clearCreatorItem")->trigger();
    EXPECT_TRUE(processEventsUntil([&] { return bytes().mid(4, 4) == QByteArray(4, '\0'); }));
    // Rules out that the whole attribute was wiped, which the check above would not notice.
    EXPECT_EQ(bytes().left(4), QByteArray("TEXT"));
    action(list, "clearTypeItem")->trigger();
    EXPECT_TRUE(processEventsUntil([&] { return bytes() == QByteArray(32, '\0'); }));
}

// The rename sheet: announced open as it loads and closed however it ends; nothing is renamed
// when it is cancelled. Only a sender tagged 0 asks for it.
TEST_F(ListWindowTest, RenamingItemsShowsTheRenameSheet) {
    const Path a = pathOf(dir.write("a.txt"));
    ListWindow* list = window({a});
    select(list, {0});
    // With another tag, the same trigger must open nothing, so no dialog may exist under the
    // window afterwards.
    action(list, "renameItemsItem")->setProperty("tag", 1);
    action(list, "renameItemsItem")->trigger();
    processPendingEvents();
    EXPECT_EQ(list->findChild<QDialog*>(), nullptr);

    action(list, "renameItemsItem")->setProperty("tag", 0);
    action(list, "renameItemsItem")->trigger();
    ASSERT_TRUE(processEventsUntil([&] { return list->findChild<QDialog*>() != nullptr; }));
    auto* sheet = list->findChild<QDialog*>();
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(announcements->opened.back(), QStringLiteral("tavrin::rename::RenameDialog"));
    // The count covers all windows, so only the difference made by the sheet is checked.
    const int closedBefore = announcements->closed;
    sheet->reject();
    processPendingEvents();
    EXPECT_EQ(announcements->closed, closedBefore + 1);
    EXPECT_TRUE(fs::exists(dir.file("a.txt")));
}

TEST_F(ListWindowTest, EditingANameRenamesTheItem) {
    const Path item = pathOf(dir.write("old.txt", "kept"));
    dir.write("taken.txt", "theirs");
    ListWindow* list = window({item});
    // Edits the first row through the action, as a user would: open the editor, replace the name,
    // press Return. A missing editor is recorded and ends only this lambda, not the test.
    const auto edit = [&](const QString& name) {
        select(list, {0});
        action(list, "editNameItem")->trigger();
        auto* editor = outline(list)->findChild<QLineEdit*>();
        EXPECT_NE(editor, nullptr);
        if (editor == nullptr) return;
        // The editor opens with the whole name selected, so typing would replace it.
        EXPECT_EQ(editor->selectedText(), editor->text());
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the closing editor finish before the next edit, which looks for its line edit by
        // type alone.
        processPendingEvents();
    };

    // The name belongs to another file, so the rename must fail with an alert, leave the row as it
    // was and not touch the other file's contents.
    edit(QStringLiteral("taken.txt"));
    ASSERT_TRUE(processEventsUntil([&] { return !alerts->shown.empty(); }));
    EXPECT_EQ(alerts->shown.front().message, QStringLiteral("Name change failed"));
    EXPECT_EQ(rowNames(list), std::vector<QString>{"old.txt"});
    EXPECT_EQ(fileContents(dir.file("taken.txt")), "theirs");

    edit(QStringLiteral("new.txt"));
    EXPECT_TRUE(processEventsUntil([&] { return rowNames(list) == std::vector<QString>{"new.txt"}; }));
    EXPECT_EQ(fileContents(dir.file("new.txt")), "kept");
    // Still the one alert from the failed attempt: the successful rename raised none.
    EXPECT_EQ(alerts->shown.size(), 1u);
}

TEST_F(ListWindowTest, ControlWClosesTheWindow) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    // Control together with W is what counts. Further modifiers don't stop the window from
    // closing, while W without Control, or Control with another key, leaves it open.
    const std::vector<Case> cases = {
        {Qt::Key_W, Qt::ControlModifier, true},
        {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, true},
        {Qt::Key_W, Qt::NoModifier, false},
        {Qt::Key_W, Qt::AltModifier, false},
        {Qt::Key_Q, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Closing may delete the window, so it is held in a pointer that turns null.
        QPointer<ListWindow> list = window();
        // The main menu's Close item takes a plain Ctrl+W first (the application delegate points
        // it at closing the active window); what the window does itself is tested without it.
        MainMenu::findItem(list->menuBar(), "menuFile", "actionClose")->setEnabled(false);
        // Taken after the window has settled, so the difference below comes from the key press
        // alone.
        const int closedBefore = announcements->closed;
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QKeySequence(c.key).toString().toLower());
        QCoreApplication::sendEvent(list, &press);
        processPendingEvents();
        // Both a deleted window and one that is merely hidden count as closed. The null test comes
        // first so that a deleted window isn't asked whether it is visible.
        EXPECT_EQ(list.isNull() || !list->isVisible(), c.closes);
        EXPECT_EQ(announcements->closed, closedBefore + (c.closes ? 1 : 0));
        if (list) list->close();
    }
}

TEST_F(ListWindowTest, DoubleClickingARowShowsThatItemAlone) {
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    ListWindow* list = window({a, b});
    // Another row is selected to begin with, so the result must come from the row that was
    // double-clicked.
    select(list, {0});
    QTreeView* view = outline(list);
    const QRect second = view->visualRect(model(list)->index(1, 1));
    // A plain click comes first, as with a real mouse. The exact comparison below shows that the
    // pair of clicks asked for file info only once.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(infoWindows, std::vector<std::vector<Path>>{{b}});

    // Four pixels above the bottom of the viewport and below both rows, so the point hits no item
    // and the count stays at 1.
    const QPoint outside(second.center().x(), view->viewport()->height() - 4);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, outside);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(infoWindows.size(), 1u);
}

TEST_F(ListWindowTest, TheContextMenuOffersTheItemAndItsFoldersForOneRow) {
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    const Path c = pathOf(dir.write("c"));
    ListWindow* list = window({a, b, c});
    QTreeView* view = outline(list);
    auto* menu = control<QMenu>(list, "contextMenu");
    select(list, {0, 1});

    // A right click on a row outside the selection makes it the selection.
    Q_EMIT view->customContextMenuRequested(view->visualRect(model(list)->index(2, 1)).center());
    processPendingEvents();
    EXPECT_EQ(view->selectionModel()->selectedRows(), QModelIndexList{model(list)->index(2, 0)});
    EXPECT_TRUE(action(list, "contextEditNameItem")->isVisible());
    EXPECT_TRUE(action(list, "contextCopyNameItem")->isVisible());
    EXPECT_FALSE(action(list, "contextCopyNamesItem")->isVisible());

    // The submenu lists the item and then its folders outwards. For /x/y/c that is "c", "y", "x"
    // and finally the root, which has no parent and so goes by its volume's name.
    std::vector<QString> expected = {"c"};
    for (std::optional<Path> folder = c.parent(); folder; folder = folder->parent()) {
        expected.push_back(folder->parent() ? folder->name() : folder->volume());
    }
    for (const char* item : {"contextOpenItem", "contextInfoItem"}) {
        SCOPED_TRACE(item);
        auto* submenu = action(list, item)->menu<QMenu*>();
        ASSERT_NE(submenu, nullptr);
        std::vector<QString> titles;
        for (QAction* entry : submenu->actions()) {
            titles.push_back(entry->text());
            EXPECT_FALSE(entry->icon().isNull());
            // value(0) yields an invalid size when the icon has none, so an empty icon fails the
            // comparison instead of reading past the list.
            EXPECT_EQ(entry->icon().availableSizes().value(0), QSize(16, 16));
        }
        EXPECT_EQ(titles, expected);
    }

    // The first entry opens the item itself; an entry of the info submenu shows its folder.
    LogCapture log;
    action(list, "contextOpenItem")->menu<QMenu*>()->actions().front()->trigger();
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_EQ(workspace->opened.front().first, c.url());
    // Entry 0 is the item itself, so entry 1 is the folder directly around it.
    action(list, "contextInfoItem")->menu<QMenu*>()->actions().at(1)->trigger();
    ASSERT_EQ(infoWindows.size(), 1u);
    EXPECT_EQ(infoWindows.front(), std::vector<Path>{*c.parent()});
    EXPECT_TRUE(log.contains("opening file info. " + c.parent()->posixPath()));
    // The request left the menu popped up; it is hidden so that no open popup outlasts the test.
    menu->hide();
}

TEST_F(ListWindowTest, TheContextMenuActsOnSeveralRowsTogether) {
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    ListWindow* list = window({a, b});
    QTreeView* view = outline(list);
    select(list, {0, 1});

    // The click lands on a row that is already selected, so both rows stay selected and the menu
    // speaks for the two together.
    Q_EMIT view->customContextMenuRequested(view->visualRect(model(list)->index(0, 1)).center());
    processPendingEvents();
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 2);
    EXPECT_FALSE(action(list, "contextEditNameItem")->isVisible());
    EXPECT_FALSE(action(list, "contextCopyNameItem")->isVisible());
    EXPECT_TRUE(action(list, "contextCopyNamesItem")->isVisible());
    // For several rows there are no submenus, and the entries act directly when triggered.
    EXPECT_EQ(action(list, "contextOpenItem")->menu<QMenu*>(), nullptr);
    EXPECT_EQ(action(list, "contextInfoItem")->menu<QMenu*>(), nullptr);

    action(list, "contextOpenItem")->trigger();
    // Several items are revealed in one request that holds both URLs, whereas a single item is
    // opened.
    ASSERT_EQ(workspace->revealed.size(), 1u);
    EXPECT_EQ(workspace->revealed.front(), (QList<QUrl>{a.url(), b.url()}));
    action(list, "contextInfoItem")->trigger();
    EXPECT_EQ(infoWindows, (std::vector<std::vector<Path>>{{a, b}}));
    action(list, "contextCopyNamesItem")->trigger();
    EXPECT_TRUE(processEventsUntil([] { return QApplication::clipboard()->text() == QStringLiteral("a\nb"); }));

    // An entry that lost what it stands for is refused with a warning.
    LogCapture log;
    // The entry finds its paths in its data. Emptying it must lead to a logged warning and no
    // second request to the workspace.
    action(list, "contextOpenItem")->setData(QVariant());
    action(list, "contextOpenItem")->trigger();
    EXPECT_EQ(workspace->revealed.size(), 1u);
    EXPECT_TRUE(log.contains("represented object was not a path or array of paths. menuItem=Open representedObject="));

    // Back to one row: the submenus return.
    select(list, {1});
    Q_EMIT view->customContextMenuRequested(view->visualRect(model(list)->index(1, 1)).center());
    processPendingEvents();
    ASSERT_NE(action(list, "contextOpenItem")->menu<QMenu*>(), nullptr);
    EXPECT_EQ(action(list, "contextOpenItem")->menu<QMenu*>()->actions().front()->text(), QStringLiteral("b"));
    control<QMenu>(list, "contextMenu")->hide();
}

namespace {

// Sends a whole drag of `data` onto the drop target: enter, move, drop. Answers whether the drop
// was taken and with which action.
std::pair<bool, Qt::DropAction> drop(FileDropDestination* target, QMimeData* data) {
    const QPoint where = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(where, offered, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(where), offered, data, Qt::LeftButton, Qt::NoModifier);
    // Proposes a move on purpose. A copy reported back then shows that the target chose the action
    // itself.
    dropped.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(target, &dropped);
    return {dropped.isAccepted(), dropped.dropAction()};
}

}  // namespace

TEST_F(ListWindowTest, DroppedFilesAreAddedInOrderAndOtherAddressesAreNot) {
    const QUrl first = pathOf(dir.write("first")).url();
    const QUrl second = pathOf(dir.write("second")).url();
    const QUrl third = pathOf(dir.write("third")).url();
    struct Case {
        const char* what;
        // Puts the case's contents into a fresh QMimeData.
        std::function<void(QMimeData&)> fill;
        bool taken;
        // Expected row names, in the order in which the addresses were dropped.
        std::vector<QString> added;
    };
    // The names are given out of alphabetical order, so the rows prove that the order of the drop
    // is kept. A drop is taken as soon as one address in it is usable: the web address among files
    // is left out and the file beside it is added.
    const std::vector<Case> cases = {
        {"file URLs", [&](QMimeData& d) { d.setUrls({second, first}); }, true, {"second", "first"}},
        {"URL text", [&](QMimeData& d) { d.setText(third.toString() + "\n" + first.toString()); }, true, {"third", "first"}},
        {"a web address", [](QMimeData& d) { d.setUrls({QUrl("https://example.com/first")}); }, false, {}},
        {"a web address among files", [&](QMimeData& d) { d.setUrls({QUrl("https://example.com/x"), first}); }, true, {"first"}},
        {"a file on another host", [](QMimeData& d) { d.setUrls({QUrl("file://elsewhere/etc/passwd")}); }, false, {}},
        // "victim%00.txt" would be taken as "victim" by every system call.
        {"a path holding a NUL", [&](QMimeData& d) { d.setUrls({QUrl(second.toString() + "%00.txt")}); }, false, {}},
        {"plain text", [](QMimeData& d) { d.setText("just some words"); }, false, {}},
        {"nothing", [](QMimeData&) {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListWindow* list = window();
        auto* target = control<FileDropDestination>(list, "dragAndDropDestination");
        QMimeData data;
        c.fill(data);
        const auto [taken, dropAction] = drop(target, &data);
        EXPECT_EQ(taken, c.taken);
        if (taken) {
            // Had the move been confirmed, the source of the drag could take it as leave to delete
            // its files.
            EXPECT_EQ(dropAction, Qt::CopyAction);
        }
        // Nothing is added before the drop has been answered.
        EXPECT_EQ(model(list)->rowCount(), 0);
        if (!c.added.empty()) {
            EXPECT_TRUE(processEventsUntil([&] { return rowNames(list) == c.added; }));
        }
        // Run for refused drops too, so that an item added late would still be caught by the final
        // comparison.
        Dispatch::backgroundQueue().waitForDone();
        processPendingEvents();
        EXPECT_EQ(rowNames(list), c.added);
        list->close();
    }
}

TEST_F(ListWindowTest, ADropWhoseTargetIsGoneAddsNothing) {
    ListWindow* list = window();
    auto* target = control<FileDropDestination>(list, "dragAndDropDestination");
    QMimeData data;
    data.setUrls({pathOf(dir.write("file")).url()});
    ASSERT_TRUE(drop(target, &data).first);
    // Deleted straight after the drop, before the event loop has had a turn. The drop has been
    // accepted, but its items have not reached the list yet.
    delete target;
    Dispatch::backgroundQueue().waitForDone();
    processPendingEvents();
    // Looks at the store's rows rather than the view, so an item that was added but not yet drawn
    // would also show.
    EXPECT_EQ(list->store().state().rows->size(), 0u);
}

// The drop target does not hold its window: once the global state lets go of a closed window,
// it is gone.
// Each window the opener opens lies inside the screen, a step from the one opened before.
TEST_F(ListWindowTest, TheOpenerOpensWindowsInsideTheScreenCascading) {
    // The opener is shared by the whole process. The earlier one is kept here and put back before
    // the first ASSERT, which could end the test early.
    const auto saved = WindowOpeners::shared().list;
    installListWindowOpener();
    std::vector<ListWindow*> opened;
    for (int i = 0; i < 2; ++i) {
        WindowOpeners::shared().list({});
        // New windows are picked out of the application's top-level widgets. Windows that are
        // hidden or already noted are skipped, so opened keeps the order in which they appeared
        // and its two entries can be compared.
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            auto* list = qobject_cast<ListWindow*>(shown);
            if (list && list->isVisible() && std::find(opened.begin(), opened.end(), list) == opened.end()) opened.push_back(list);
        }
    }
    WindowOpeners::shared().list = saved;
    ASSERT_EQ(opened.size(), 2u);
    for (ListWindow* window : opened) {
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_GE(frame.top(), available.top());
        EXPECT_LE(frame.bottom(), available.bottom());
        EXPECT_GE(frame.left(), available.left());
        // The narrowest the window can be may be wider than the test's screen.
        if (window->minimumSizeHint().width() < available.width()) { EXPECT_LE(frame.right(), available.right()); }
    }
    // The second window must sit exactly one step lower than the first, not merely somewhere else.
    EXPECT_EQ(opened[1]->frameGeometry().top() - opened[0]->frameGeometry().top(), WindowPlacement::cascadeStep);
    // These windows came from the opener and not from window(), so TearDown doesn't know of them
    // and they are disposed of here.
    for (ListWindow* window : opened) {
        window->close();
        window->deleteLater();
    }
    processPendingEvents();
}

TEST_F(ListWindowTest, AClosedWindowIsReleased) {
    // Held in a QPointer, which turns null when the window is destroyed and so makes the release
    // visible.
    QPointer<ListWindow> list = window({pathOf(dir.write("file"))});
    list->close();
    // Polled, because the window is let go through the event loop and not inside close().
    EXPECT_TRUE(processEventsUntil([&] { return list.isNull(); }));
    EXPECT_TRUE(global.state().activeWindows.empty());
}

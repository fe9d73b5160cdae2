/*
 * Checks how events change the list window's state. Some tests hand an event straight to the
 * state, with rows built on the spot; others go through a store, where rows are read in the
 * background and arrive once the main thread's events run. The events cover adding, removing,
 * moving and renaming, the window loading, and events that leave the rows alone. Copies of a state
 * share one set of rows, which is why a test that compares rows keeps its own copy of them.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <QUrl>

#include <filesystem>
#include <mutex>
#include <set>

#include "app/ItemsMoved.h"
#include "list_window/AddItems.h"
#include "list_window/ListTestSupport.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/ListWindowState.h"
#include "list_window/ListWindowStore.h"
#include "platform/Analytics.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/StubFileSystem.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

namespace {

// Runs the main thread's events until the window's rows are named `names`.
bool rowsBecome(const Store<ListWindowState>& store, const std::vector<QString>& names) {
    return processEventsUntil([&] { return namesOf(store.state().dataSource->items()) == names; });
}

// Items that exist only in the test's views, each read noted with its thread; reading the item
// named `slowName` takes a while, as on a slow disk.
class WatchedFileSystem : public StubFileSystem {
public:
    QString slowName;

    WatchedFileSystem() {
        // One view with a fixed time, so that rows built from this file system have a modification
        // date to show.
        basic = std::make_shared<StubBasicView>();
        basic->modified = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    }

    // Called from the threads that build rows, so the set of readers is guarded. The inner block
    // releases the lock before the sleep; a slow item would otherwise hold up readers of other
    // items too.
    std::shared_ptr<const BasicAttributeView> basicAttributes(const Path& path) const override {
        {
            std::lock_guard lock(mutex_);
            readers_.insert(QThread::currentThread());
        }
        if (path.name() == slowName) QThread::msleep(150);
        return StubFileSystem::basicAttributes(path);
    }

    // Returns a copy made under the lock, so the caller can look through it while reads go on.
    std::set<QThread*> readers() const {
        std::lock_guard lock(mutex_);
        return readers_;
    }

private:
    // Mutable because reading attributes is a const call, yet it has to record its thread.
    mutable std::mutex mutex_;
    mutable std::set<QThread*> readers_;
};

}  // namespace

TEST(ListWindowState, APathAddedTwiceGetsTwoRowsAndRemovingItTakesBoth) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    ListWindowState state;
    state.react(added({a, b, a}));
    // An addition with no items leaves the three rows as they are.
    state.react(added({}));
    ASSERT_EQ(state.dataSource->items().size(), 3u);
    // The same path twice still means two separate row objects, one for each place in the list.
    EXPECT_NE(state.dataSource->items()[0], state.dataSource->items()[2]);

    // Removal goes by path, so one mention of "a" takes both of its rows.
    state.react(ItemsRemovedEvent({a}, false));
    EXPECT_EQ(namesOf(state.dataSource->items()), std::vector<QString>{"b"});
    EXPECT_TRUE(std::filesystem::exists(dir.file("a")));
}

TEST(ListWindowState, RemovalComparesUrlsExactly) {
    TempDir dir;
    dir.mkdir("folder");
    // Both paths are built from URLs by hand, so that they name the same folder and differ just in
    // the closing slash.
    const Path withSlash(FileSystems::defaultFileSystem(), QUrl::fromLocalFile(QString::fromStdString(dir.file("folder/"))));
    const Path withoutSlash(FileSystems::defaultFileSystem(), QUrl::fromLocalFile(QString::fromStdString(dir.file("folder"))));
    ListWindowState state;
    state.react(added({withSlash}));
    state.react(ItemsRemovedEvent({withoutSlash}, false));
    EXPECT_EQ(state.dataSource->items().size(), 1u);
    state.react(ItemsRemovedEvent({withSlash}, false));
    EXPECT_TRUE(state.dataSource->items().empty());
}

// The reducer keeps what the event brings: the rows show the disk as it was when they were built,
// however the disk has changed since.
TEST(ListWindowState, TheReducerStoresTheRowsItIsGivenAndReadsNothing) {
    TempDir dir;
    const Path five = pathOf(dir.write("five", "12345"));
    // The row is built while the file exists, and the file is gone before the state sees the
    // event.
    ItemsAddedEvent event = added({five});
    std::filesystem::remove(dir.file("five"));

    ListWindowState state;
    state.react(event);
    ASSERT_EQ(state.dataSource->items().size(), 1u);
    EXPECT_EQ(state.dataSource->items()[0], event.rows[0]);
    // The size was read when the row was built; reading again here would find no file.
    EXPECT_EQ(state.dataSource->items()[0]->byteCount(), 5);
}

TEST(ListWindowState, AnAddedItemWithoutARowIsSkippedLoggedAndCounted) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    auto analytics = std::make_shared<RecordingAnalytics>();
    Analytics::install(analytics);
    LogCapture log;

    ListWindowState state;
    // Rows pair with items by index, so the null stands for "a" alone and "b" must still be added.
    state.react(ItemsAddedEvent({a, b}, {nullptr, PathListItem::make(b)}));
    // Taken out before the checks, so a failing one cannot leave it installed. The local pointer
    // keeps the recorded events readable.
    Analytics::install(nullptr);

    EXPECT_EQ(namesOf(state.dataSource->items()), std::vector<QString>{"b"});
    EXPECT_TRUE(log.contains("no list row for " + a.posixPath()));
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, QStringLiteral("nil PathListItem"));
}

TEST(ListWindowState, AddedItemsAreReadOffTheMainThreadAndArriveInTheOrderAsked) {
    auto fileSystem = std::make_shared<WatchedFileSystem>();
    // The first addition is the slow one. The second could be ready earlier, yet its rows must
    // wait behind "a".
    fileSystem->slowName = QStringLiteral("a");
    const auto store = makeListWindowStore();
    store->perform(AddItems({fileSystem->path(QStringLiteral("/stub/a"))}));
    store->perform(AddItems({fileSystem->path(QStringLiteral("/stub/b")), fileSystem->path(QStringLiteral("/stub/c"))}));
    // The additions have been asked for, but their rows reach the state only once the main thread
    // runs its events.
    EXPECT_TRUE(store->state().dataSource->items().empty());

    ASSERT_TRUE(rowsBecome(*store, {"a", "b", "c"}));
    EXPECT_FALSE(fileSystem->readers().contains(QThread::currentThread()));
    EXPECT_TRUE(store->state().dataSource->items()[0]->lastModifiedDate().has_value());
}

TEST(ListWindowState, MovedAndRenamedRootRowsAreRebuiltInPlace) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    const Path folder = pathOf(dir.mkdir("folder"));
    const Path inner = pathOf(dir.write("folder/inner"));
    const auto store = makeListWindowStore();
    store->perform(AddItems({a, folder, b}));
    ASSERT_TRUE(rowsBecome(*store, {"a", "folder", "b"}));
    const auto folderRow = store->state().dataSource->items()[1];
    // Builds the child of the old row now, so that the checks below can tell a new row from the
    // old one reused.
    ASSERT_TRUE(folderRow->child(0));

    std::filesystem::rename(dir.file("folder"), dir.file("renamed"));
    const Path renamed = pathOf(dir.file("renamed"));
    // The file is renamed on disk before the event is sent, because the new row is read from the
    // new place. The second move concerns an item inside the folder, which has no row of its own
    // at the top level.
    store->dispatch(ItemsMoved({{folder, renamed}, {inner, pathOf(dir.file("elsewhere"))}}));
    ASSERT_TRUE(rowsBecome(*store, {"a", "renamed", "b"}));
    const auto newRow = store->state().dataSource->items()[1];
    EXPECT_NE(newRow, folderRow);
    EXPECT_EQ(newRow->source(), renamed);
    EXPECT_EQ(newRow->childCount(), 1);
    // The new row counts its child but has not built it: nothing is carried over from the old row,
    // whose own built child stays intact.
    EXPECT_EQ(newRow->builtChild(0), nullptr);
    EXPECT_EQ(folderRow->builtChild(0)->name(), QStringLiteral("inner"));

    std::filesystem::rename(dir.file("b"), dir.file("B2"));
    // The second entry starts from a path that is not in the list, so it must neither add a row
    // nor disturb the one for "a".
    store->dispatch(ItemsRenamed({{b, pathOf(dir.file("B2"))}, {pathOf(dir.file("zz")), a}}, true));
    EXPECT_TRUE(rowsBecome(*store, {"a", "renamed", "B2"}));
}

// A move told while the rows of an earlier addition are still being built must find them.
TEST(ListWindowState, AMoveRightAfterAnAdditionReplacesTheAddedRows) {
    auto fileSystem = std::make_shared<WatchedFileSystem>();
    fileSystem->slowName = QStringLiteral("a");
    const Path a = fileSystem->path(QStringLiteral("/stub/a"));
    const Path moved = fileSystem->path(QStringLiteral("/stub/moved"));
    const auto store = makeListWindowStore();
    store->perform(AddItems({a, a}));
    // Sent while the slow read of "a" is still going on and the list is empty. Applied at once it
    // would find no rows, and the late addition would then bring back the old path.
    store->dispatch(ItemsMoved(std::unordered_map<Path, Path>{{a, moved}}));

    ASSERT_TRUE(rowsBecome(*store, {"moved", "moved"}));
    const auto& rows = store->state().dataSource->items();
    // Each of the two listed places gets its own new row, as it would after an addition.
    EXPECT_NE(rows[0], rows[1]);
    EXPECT_EQ(rows[1]->source(), moved);
}

TEST(ListWindowState, EventsThatChangeNoRowsStillMakeANewState) {
    TempDir dir;
    ListWindowState state;
    state.react(added({pathOf(dir.write("a"))}));
    const auto rows = state.dataSource->items();
    for (const StoreEvent* event : std::initializer_list<const StoreEvent*>{
             new ListWindowSelectionChangedEvent({}), new LoadedDataInvalidated()}) {
        // Set back to the epoch, so a new stamp shows even if the clock has not moved on since the
        // previous event.
        state.lastUpdated = QDateTime::fromMSecsSinceEpoch(0);
        state.react(*event);
        EXPECT_GT(state.lastUpdated, QDateTime::fromMSecsSinceEpoch(0));
        // Compares row pointers, so rows rebuilt with the same content would also fail.
        EXPECT_EQ(state.dataSource->items(), rows);
        delete event;
    }
}

TEST(ListWindowState, CopiesShareTheRowsAndNothingIsSelectedBeforeTheWindowLoads) {
    TempDir dir;
    ListWindowState state;
    const ListWindowState copy = state;
    state.react(added({pathOf(dir.write("a"))}));
    // The copy was made before the addition and still sees the row, because both states point at
    // one data source.
    EXPECT_EQ(copy.dataSource->items().size(), 1u);
    EXPECT_TRUE(copy.selectedItems().empty());
}

TEST(ListWindowState, AnOutlineClosedWhileItsLoadedEventWaitsIsNotKept) {
    struct ClosingOutline : ListOutline {
        std::vector<Path> selectedItems() const override { return {}; }
        void deselectAll() override {}
    };
    auto outline = std::make_unique<ClosingOutline>();
    // Made while the outline exists and used after it is destroyed. The event must notice that the
    // outline is gone, or the state would keep a dangling pointer; the null view below shows that
    // it does.
    const ListWindowLoadedEvent waiting(outline.get());
    outline.reset();
    ListWindowState state;
    state.react(waiting);
    EXPECT_TRUE(state.view.isNull());
}

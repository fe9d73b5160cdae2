/*
 * Drives the list window's state in two ways. Some tests hand events straight to the reducer, with
 * rows built beforehand by added and rebuilt; others go through a whole store, where rows are
 * built on other threads and reach the state only as the main thread runs its events. Store tests
 * therefore wait with rowsBecome before they look at rows. Files on disk are renamed before the
 * event that tells of it, because the new rows are read from the new place.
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
#include "list_window/RowBuilds.h"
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
    // The whole list is compared, order and duplicates included, so a list that is only partly
    // filled does not end the wait.
    return processEventsUntil([&] { return namesOf(*store.state().rows) == names; });
}

// Items that exist only in the test's views, each read noted with its thread; reading the item
// named `slowName` takes a while, as on a slow disk.
class WatchedFileSystem : public StubFileSystem {
public:
    // Set this before handing items to a store: the threads that build rows read it without the
    // lock.
    QString slowName;

    WatchedFileSystem() {
        // Gives the stub items a modification date, which a test later finds in a row as proof
        // that the attributes were read.
        basic = std::make_shared<StubBasicView>();
        basic->modified = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    }

    std::shared_ptr<const BasicAttributeView> basicAttributes(const Path& path) const override {
        {
            // The lock covers only the note of the thread. Held during the sleep below, it would
            // make other reads and readers() wait for the slow item.
            std::lock_guard lock(mutex_);
            readers_.insert(QThread::currentThread());
        }
        if (path.name() == slowName) QThread::msleep(150);
        return StubFileSystem::basicAttributes(path);
    }

    std::set<QThread*> readers() const {
        std::lock_guard lock(mutex_);
        return readers_;
    }

private:
    // Both members are mutable because basicAttributes is const and still has to note its caller.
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
    // An addition of nothing must leave the three rows as they are.
    state.react(added({}));
    ASSERT_EQ(state.rows->size(), 3u);
    EXPECT_NE((*state.rows)[0], (*state.rows)[2]);

    // The removal names the path once and takes both of its rows. With the flag false the file
    // itself stays on disk.
    state.react(ItemsRemovedEvent({a}, false));
    EXPECT_EQ(namesOf(*state.rows), std::vector<QString>{"b"});
    EXPECT_TRUE(std::filesystem::exists(dir.file("a")));
}

TEST(ListWindowState, RemovalComparesUrlsExactly) {
    TempDir dir;
    dir.mkdir("folder");
    // The two paths lead to the same folder and differ only in the trailing slash of their URLs.
    const Path withSlash(FileSystems::defaultFileSystem(), QUrl::fromLocalFile(QString::fromStdString(dir.file("folder/"))));
    const Path withoutSlash(FileSystems::defaultFileSystem(), QUrl::fromLocalFile(QString::fromStdString(dir.file("folder"))));
    ListWindowState state;
    state.react(added({withSlash}));
    state.react(ItemsRemovedEvent({withoutSlash}, false));
    EXPECT_EQ(state.rows->size(), 1u);
    state.react(ItemsRemovedEvent({withSlash}, false));
    EXPECT_TRUE(state.rows->empty());
}

// The reducer keeps what the event brings: the rows show the disk as it was when they were built,
// however the disk has changed since.
TEST(ListWindowState, TheReducerStoresTheRowsItIsGivenAndReadsNothing) {
    TempDir dir;
    const Path five = pathOf(dir.write("five", "12345"));
    ItemsAddedEvent event = added({five});
    // The file goes after its row was built and before the reducer runs. A reducer that read the
    // disk again would find no size, instead of the 5 bytes expected below.
    std::filesystem::remove(dir.file("five"));

    ListWindowState state;
    state.react(event);
    ASSERT_EQ(state.rows->size(), 1u);
    EXPECT_EQ((*state.rows)[0], event.rows[0]);
    EXPECT_EQ((*state.rows)[0]->byteCount(), 5);
}

TEST(ListWindowState, AnAddedItemWithoutARowIsSkippedLoggedAndCounted) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    auto analytics = std::make_shared<RecordingAnalytics>();
    Analytics::install(analytics);
    LogCapture log;

    ListWindowState state;
    // Items and rows are matched by position: a has the null row and b its own.
    state.react(ItemsAddedEvent({a, b}, {nullptr, PathListItem::make(b)}));
    // Taken out before the ASSERT below, which leaves the test at once when it fails and would
    // keep the recorder installed for later tests.
    Analytics::install(nullptr);

    EXPECT_EQ(namesOf(*state.rows), std::vector<QString>{"b"});
    EXPECT_TRUE(log.contains("no list row for " + a.posixPath()));
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, QStringLiteral("nil PathListItem"));
}

TEST(ListWindowState, AddedItemsAreReadOffTheMainThreadAndArriveInTheOrderAsked) {
    auto fileSystem = std::make_shared<WatchedFileSystem>();
    fileSystem->slowName = QStringLiteral("a");
    const auto store = makeListWindowStore();
    // Reading this item takes at least 150 ms, so if rows arrived as soon as they were ready, b
    // and c would come before a.
    store->perform(AddItems({fileSystem->path(QStringLiteral("/stub/a"))}));
    store->perform(AddItems({fileSystem->path(QStringLiteral("/stub/b")), fileSystem->path(QStringLiteral("/stub/c"))}));
    // Nothing can have arrived yet, since the main thread has not run its events since the
    // additions.
    EXPECT_TRUE(store->state().rows->empty());

    ASSERT_TRUE(rowsBecome(*store, {"a", "b", "c"}));
    EXPECT_FALSE(fileSystem->readers().contains(QThread::currentThread()));
    EXPECT_TRUE((*store->state().rows)[0]->lastModifiedDate().has_value());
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
    const auto folderRow = (*store->state().rows)[1];
    // Gives the old row a built child, so that the checks below can tell whether the new row took
    // it over.
    folderRow->appendChildren(RowBuilds::rowsFor({inner}));

    std::filesystem::rename(dir.file("folder"), dir.file("renamed"));
    const Path renamed = pathOf(dir.file("renamed"));
    // Nothing exists at "elsewhere" on disk, yet its row is still made, just without dates or
    // size.
    store->dispatch(ItemsMoved({{folder, renamed}, {inner, pathOf(dir.file("elsewhere"))}}));
    ASSERT_TRUE(rowsBecome(*store, {"a", "renamed", "b"}));
    const auto newRow = (*store->state().rows)[1];
    EXPECT_NE(newRow, folderRow);
    EXPECT_EQ(newRow->source(), renamed);
    // The new row counts one entry from its own reading of the renamed folder but has no child row
    // built. The old row keeps its child, so whoever still holds it sees no change.
    EXPECT_EQ(newRow->childCount(), 1);
    EXPECT_EQ(newRow->builtChild(0), nullptr);
    EXPECT_EQ(folderRow->builtChild(0)->name(), QStringLiteral("inner"));
    // The rows inside folders are the outline's: the state tells it which to replace.
    ASSERT_TRUE(store->state().rebuiltRows);
    EXPECT_EQ(store->state().rebuiltRows->at(inner)->name(), QStringLiteral("elsewhere"));
    const int64_t rebuilt = store->state().rowsRebuilt;

    std::filesystem::rename(dir.file("b"), dir.file("B2"));
    // No row shows "zz", so that pair replaces nothing. The event holds two pairs, but the counter
    // rises by only one.
    store->dispatch(ItemsRenamed({{b, pathOf(dir.file("B2"))}, {pathOf(dir.file("zz")), a}}, true));
    EXPECT_TRUE(rowsBecome(*store, {"a", "renamed", "B2"}));
    EXPECT_EQ(store->state().rowsRebuilt, rebuilt + 1);
}

// A move told while the rows of an earlier addition are still being built must find them.
TEST(ListWindowState, AMoveRightAfterAnAdditionReplacesTheAddedRows) {
    auto fileSystem = std::make_shared<WatchedFileSystem>();
    fileSystem->slowName = QStringLiteral("a");
    const Path a = fileSystem->path(QStringLiteral("/stub/a"));
    const Path moved = fileSystem->path(QStringLiteral("/stub/moved"));
    const auto store = makeListWindowStore();
    store->perform(AddItems({a, a}));
    // Told at once, while the slow reads of a are still going on. Handled ahead of the addition,
    // the move would find an empty list, and the rows would then arrive under the old name.
    store->dispatch(ItemsMoved(std::unordered_map<Path, Path>{{a, moved}}));

    ASSERT_TRUE(rowsBecome(*store, {"moved", "moved"}));
    const auto& rows = (*store->state().rows);
    // A single move replaces both rows of the path, and they stay two separate objects.
    EXPECT_NE(rows[0], rows[1]);
    EXPECT_EQ(rows[1]->source(), moved);
}

TEST(ListWindowState, EventsThatChangeNoRowsKeepTheSameList) {
    TempDir dir;
    ListWindowState state;
    state.react(added({pathOf(dir.write("a"))}));
    // Kept to compare with the state's list after a selection change and an invalidation, neither
    // of which may put a new list in its place.
    const ListWindowState::Rows rows = state.rows;
    state.react(ListWindowSelectionChangedEvent({(*rows)[0]->source()}));
    EXPECT_EQ(state.selectedItems(), std::vector<Path>{(*rows)[0]->source()});
    state.react(LoadedDataInvalidated());
    EXPECT_EQ(state.loadedDataVersion, 1);
    EXPECT_EQ(state.rows, rows);
}

// A state is a value: a copy keeps the rows it had, and what changes the rows makes a new list.
TEST(ListWindowState, ACopyKeepsItsRowsAndNothingIsSelectedBeforeTheWindowTellsIt) {
    TempDir dir;
    ListWindowState state;
    // Copied while the list is empty; the addition to `state` below must not show up in it.
    const ListWindowState copy = state;
    state.react(added({pathOf(dir.write("a"))}));
    EXPECT_TRUE(copy.rows->empty());
    EXPECT_EQ(state.rows->size(), 1u);
    EXPECT_TRUE(copy.selectedItems().empty());
}

// A header click is an event: its column's key goes first, the earlier keys break its ties, and
// a row added after a sort goes last.
TEST(ListWindowState, SortingByAColumnKeepsEarlierColumnsAsTieBreakers) {
    TempDir dir;
    const Path b = pathOf(dir.write("b.txt", "22"));
    const Path a = pathOf(dir.write("a.txt", "1"));
    const Path c = pathOf(dir.write("c.txt", "1"));
    ListWindowState state;
    state.react(added({b, c, a}));
    const ListWindowState before = state;
    // By name descending the order is c, b, a. Sorting by size ascending then puts the two files
    // of 1 byte first, still in descending name order, and b with its 2 bytes last: c, a, b.
    state.react(ListSortChanged(PathListItem::Property::name, false));
    state.react(ListSortChanged(PathListItem::Property::byteCount, true));
    ASSERT_EQ(state.sortDescriptors.size(), 2u);
    EXPECT_EQ(state.sortDescriptors[0].key, PathListItem::Property::byteCount);
    EXPECT_EQ(namesOf(*state.rows), (std::vector<QString>{"c.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(namesOf(*before.rows), (std::vector<QString>{"b.txt", "c.txt", "a.txt"}));

    // An empty file would come first by size. It lands at the end because an addition does not
    // apply the sort again.
    state.react(added({pathOf(dir.write("0", ""))}));
    EXPECT_EQ(namesOf(*state.rows), (std::vector<QString>{"c.txt", "a.txt", "b.txt", "0"}));
}

// A removal clears the selection, and a selected item whose row was rebuilt is selected where it
// went.
TEST(ListWindowState, TheSelectionFollowsRemovalsAndMoves) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    ListWindowState state;
    state.react(added({a, b}));
    state.react(ListWindowSelectionChangedEvent({a, b}));
    std::filesystem::rename(dir.file("a"), dir.file("moved"));
    // The new path takes the place of a in the selection, and b, which did not move, stays
    // selected.
    state.react(rebuilt({{a, pathOf(dir.file("moved"))}}));
    EXPECT_EQ(state.selectedItems(), (std::vector<Path>{pathOf(dir.file("moved")), b}));

    // Only b is removed, yet the moved item is deselected too. The counter records that one
    // clearing.
    state.react(ItemsRemovedEvent({b}, false));
    EXPECT_TRUE(state.selectedItems().empty());
    EXPECT_EQ(state.selectionClears, 1);
}

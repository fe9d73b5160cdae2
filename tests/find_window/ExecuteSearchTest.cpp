/*
 * Runs real searches over a small temporary home folder and checks the events that reach the find
 * store and the list windows that open with the hits. A test sets the location and criteria by
 * dispatching events, performs ExecuteSearch and processes events until currentSearch is empty,
 * then lets background work settle before it reads lists. WindowOpeners is shared by the whole
 * process, so the fixture replaces its list opener with one that records and resets it afterwards.
 * HOME points to the temporary folder, which makes it the root of a home search.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "app/WindowOpeners.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "find_window/FindWindowCommands.h"
#include "find_window/FindWindowEvents.h"
#include "find_window/FindWindowStore.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

// Sees every event that reaches a find store.
struct Recorder : StoreMiddleware<FindWindowState> {
    std::vector<std::string> events;
    // Hits come in batches, so their sizes are added up.
    size_t hits = 0;
    // Lets a test wait for the walk to end even after the store has gone.
    std::shared_ptr<BlockOperation> task;  // the operation of the last search started
    void process(const StoreEvent& event, const FindWindowState&) override {
        if (const auto* started = event.as<SearchStarted>()) {
            events.push_back("started");
            task = started->task;
        }
        if (const auto* batch = event.as<SearchResultsUpdated>()) hits += batch->batch.size();
        if (event.is<SearchCompleted>()) events.push_back("completed");
    }
};

struct Searching : ::testing::Test {
    TempDir home;
    // Must stay below home, whose path it needs when the members are initialised in order.
    ScopedEnv homeVariable{"HOME", home.path()};
    std::vector<std::vector<Path>> lists;  // what the new list windows were given
    LogCapture log;

    void SetUp() override {
        WindowOpeners::shared() = WindowOpeners{};
        // Captures this fixture, so it has to be taken out again in TearDown.
        WindowOpeners::shared().list = [this](const std::vector<Path>& items) { lists.push_back(items); };
        home.write("notes.txt");
        home.write("Docs/plan.txt");
        home.write("Docs/plan.md");
        home.write(".hidden/secret.txt");
    }
    void TearDown() override {
        // Comes before the reset: a search still winding up could otherwise call an opener while
        // it is being replaced.
        settleBackgroundWork();
        WindowOpeners::shared() = WindowOpeners{};
    }

    // Makes a set because the tests don't rely on the order in which the walk finds items.
    // Duplicates vanish in it, so a test that cares about them has to count as well.
    static std::set<std::string> posixPaths(const std::vector<Path>& items) {
        std::set<std::string> paths;
        for (const Path& item : items) paths.insert(item.posixPath());
        return paths;
    }
};

TEST_F(Searching, AHomeSearchStreamsItsHitsAndOpensANewListWithThemAll) {
    auto recorder = std::make_shared<Recorder>();
    const auto store = makeFindWindowStore({recorder});
    store->dispatch(SearchLocationUpdated(SearchLocation::home()));
    store->dispatch(ExtensionCriterionUpdated(true, "txt", false));
    store->perform(ExecuteSearch());
    // Running before the walk can hand on anything.
    ASSERT_TRUE(store->state().currentSearch);
    ASSERT_TRUE(processEventsUntil([&] { return !store->state().currentSearch; }, 20000));
    settleBackgroundWork();
    // One list opens for the whole search, not one for each batch.
    ASSERT_EQ(lists.size(), 1u);
    // Package contents are skipped by default, invisible items are not.
    EXPECT_EQ(posixPaths(lists[0]), (std::set<std::string>{home.file("notes.txt"), home.file("Docs/plan.txt"),
                                                           home.file(".hidden/secret.txt")}));
    EXPECT_EQ(recorder->events.front(), "started");
    EXPECT_EQ(recorder->events.back(), "completed");
    // Counted from the batches, so an item reported twice would show here though the set above
    // would hide it.
    EXPECT_EQ(recorder->hits, 3u);
    EXPECT_TRUE(log.contains("finished search"));
    EXPECT_TRUE(log.contains("paths found: ["));
}

TEST_F(Searching, NoFolderChosenStartsNothing) {
    auto recorder = std::make_shared<Recorder>();
    const auto store = makeFindWindowStore({recorder});
    // An empty choice of folders gives the search no root, so not even a started event is
    // expected.
    store->dispatch(SearchLocationUpdated(SearchLocation::other({})));
    store->perform(ExecuteSearch());
    settleBackgroundWork();
    EXPECT_FALSE(store->state().currentSearch);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_TRUE(lists.empty());
}

TEST_F(Searching, ChosenFoldersAreSearchedOneAfterTheOtherAsOneSearch) {
    auto recorder = std::make_shared<Recorder>();
    const auto store = makeFindWindowStore({recorder});
    const auto folder = [this](const std::string& name) {
        // The true gives the URL its slash at the end, the form that folders have.
        return Path(FileSystems::defaultFileSystem(), Path::fileUrl(home.file(name), true));
    };
    store->dispatch(SearchLocationUpdated(SearchLocation::other({folder("Docs"), folder(".hidden")})));
    store->dispatch(ExtensionCriterionUpdated(true, "txt", false));
    store->perform(ExecuteSearch());
    ASSERT_TRUE(processEventsUntil([&] { return !store->state().currentSearch; }, 20000));
    settleBackgroundWork();
    ASSERT_EQ(lists.size(), 1u);
    // Docs also holds plan.md and the home folder notes.txt; neither may appear, the first for its
    // extension and the second because it lies outside the chosen folders.
    EXPECT_EQ(posixPaths(lists[0]), (std::set<std::string>{home.file("Docs/plan.txt"), home.file(".hidden/secret.txt")}));
    // Two roots are walked, but the store hears of one completion, after both.
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "completed"), 1);
}

// The local volumes: every local mount point that is a folder, the volume of "/" among them, and no
// network share.
TEST_F(Searching, TheLocalVolumesAreTheLocalMountPoints) {
    const std::vector<Path> roots = searchRoots(SearchLocation::local());
    // Without this an empty list would skip the loop below, and its check for folders would pass
    // unseen.
    ASSERT_FALSE(roots.empty());
    bool hasRoot = false;
    for (const Path& root : roots) {
        // A mount point can also be a plain file; such a one must not become a root.
        EXPECT_TRUE(root.fileSystem()->isDirectory(root)) << root.posixPath();
        hasRoot = hasRoot || root.posixPath() == "/";
    }
    EXPECT_TRUE(hasRoot);
}

TEST_F(Searching, TheRootsOfTheLocations) {
    EXPECT_EQ(searchRoot(SearchLocation::root()), FileSystems::defaultFileSystem()->rootPath());
    const std::optional<Path> homeRoot = searchRoot(SearchLocation::home());
    // The root is optional, and the lines below dereference it.
    ASSERT_TRUE(homeRoot);
    EXPECT_EQ(homeRoot->posixPath(), home.path());
    EXPECT_TRUE(homeRoot->url().path().endsWith('/'));
}

// Two windows search at once, each into its own store.
TEST_F(Searching, TwoWindowsSearchIndependently) {
    const auto texts = makeFindWindowStore();
    const auto notes = makeFindWindowStore();
    for (const auto* store : {&texts, &notes}) (*store)->dispatch(SearchLocationUpdated(SearchLocation::home()));
    texts->dispatch(ExtensionCriterionUpdated(true, "md", false));
    // Of the files in the home folder this matches just notes.txt, while the other window's "md"
    // matches just Docs/plan.md, so a mix-up of the two would show.
    notes->dispatch(NameCriterionUpdated(true, NameSearchOption::StartsWith{{"notes"}}, true, false));
    texts->perform(ExecuteSearch());
    notes->perform(ExecuteSearch());
    // Read before this thread processes events, while both searches are still running; afterwards
    // currentSearch would be empty and could not be dereferenced.
    ASSERT_NE(texts->state().currentSearch->id, notes->state().currentSearch->id);
    ASSERT_TRUE(processEventsUntil([&] { return !texts->state().currentSearch && !notes->state().currentSearch; }, 20000));
    settleBackgroundWork();
    ASSERT_EQ(lists.size(), 2u);
    // Either search may finish first, so the two results are compared as a set of sets.
    std::set<std::set<std::string>> found{posixPaths(lists[0]), posixPaths(lists[1])};
    EXPECT_EQ(found, (std::set<std::set<std::string>>{{home.file("Docs/plan.md")}, {home.file("notes.txt")}}));
}

// A window that closes mid-search takes its store with it; the walk's late events go nowhere.
TEST_F(Searching, EventsForAStoreThatIsGoneAreDropped) {
    auto recorder = std::make_shared<Recorder>();
    auto store = makeFindWindowStore({recorder});
    store->dispatch(SearchLocationUpdated(SearchLocation::home()));
    store->perform(ExecuteSearch());
    // Taken before the store is destroyed, because afterwards there is no state left that could
    // tell when the search ends.
    const auto task = recorder->task;
    ASSERT_TRUE(task);
    store.reset();
    // The walk goes on or stops in its own time; the test needs it to be finished so that late
    // events have had their chance to do harm.
    ASSERT_TRUE(processEventsUntil([&] { return task->isFinished(); }, 20000));
    settleBackgroundWork();
    // The store would have opened the list on completion, so with the store gone no window may
    // appear.
    EXPECT_TRUE(lists.empty());
}

}  // namespace

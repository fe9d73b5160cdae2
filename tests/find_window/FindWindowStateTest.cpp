/*
 * Checks the find window's state as a plain value, then the store around it, then the list of
 * hits. The plain tests pass events to react() and look at the fields; the fixture's tests mostly
 * dispatch events to a store, which also cancels the search's operation and hands results to the
 * window openers. Those openers are shared by the whole process, so the fixture puts recorders in
 * their place that write one text per hand-off. No search runs here: the tests play its part by
 * dispatching batches and completions under its id. Hand-offs may come after dispatch() returns,
 * so background work is settled before they are checked.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowOpeners.h"
#include "files/FileSystems.h"
#include "find_window/FindWindowEvents.h"
#include "find_window/FindWindowState.h"
#include "find_window/FindWindowStore.h"
#include "support/EventLoop.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

// The path need not exist on disk; the tests look at its name alone.
Path item(const std::string& name) { return Path(FileSystems::defaultFileSystem(), Path::fileUrl("/found/" + name)); }

std::vector<Path> items(std::initializer_list<const char*> names) {
    std::vector<Path> made;
    for (const char* name : names) made.push_back(item(name));
    return made;
}

QString names(const std::vector<Path>& paths) {
    QStringList texts;
    for (const Path& path : paths) texts << path.name();
    return texts.join(QLatin1Char(','));
}

// It is not started in these tests. It serves as a handle whose isCancelled() shows what the store
// did with the search.
std::shared_ptr<BlockOperation> idleTask() {
    return std::make_shared<BlockOperation>([](const BlockOperation&) {});
}

// Where the store's hand-offs went, through the application's window openers.
struct HandOffs : ::testing::Test {
    std::unique_ptr<Store<FindWindowState>> store = makeFindWindowStore();
    QStringList opened;
    // Read when the opener is called, so a test can change it between two hand-offs.
    bool listWindowOpen = false;

    void SetUp() override {
        WindowOpeners& openers = WindowOpeners::shared();
        // Starts from empty openers, so that none set elsewhere in the process can be called
        // during the test.
        openers = WindowOpeners{};
        openers.list = [this](const std::vector<Path>& found) { opened << "list:" + names(found); };
        openers.fileInfo = [this](const std::vector<Path>& found) { opened << "info:" + names(found); };
        // Returning false says that no list window took the hits; nothing is recorded then, and
        // the store is expected to open a new list instead.
        openers.addToFrontList = [this](const std::vector<Path>& found) {
            if (listWindowOpen) opened << "front:" + names(found);
            return listWindowOpen;
        };
    }
    void TearDown() override {
        // Work still under way may call the recorders, which point into this fixture, so it has to
        // end before they are removed and the fixture goes.
        settleBackgroundWork();
        WindowOpeners::shared() = WindowOpeners{};
    }

    // The store runs search `id`, which has found these hits.
    void running(uint64_t id, const std::vector<Path>& hits, std::shared_ptr<BlockOperation> task = idleTask()) {
        store->dispatch(SearchStarted(id, std::move(task)));
        // Without hits no batch is sent at all, which leaves a search that has started and found
        // nothing.
        if (!hits.empty()) store->dispatch(SearchResultsUpdated(id, hits));
    }
    // Returns a copy, so a state kept by a test does not follow later events.
    FindWindowState state() const { return store->state(); }
};

TEST(FindWindowState, StartsSearchingTheRootVolumeForEverythingIntoANewList) {
    const FindWindowState state;
    EXPECT_EQ(state.location, SearchLocation::root());
    EXPECT_EQ(state.criteria, SearchDescriptor{});
    EXPECT_FALSE(state.criteria.includePackageContents);
    EXPECT_FALSE(state.currentSearch);
    EXPECT_EQ(state.resultAction, ResultAction::newList);
    EXPECT_EQ(state.maxResults, std::nullopt);
}

// Each criterion, location, action and limit event, and what it leaves in the state.
TEST(FindWindowState, SettingEventsChangeTheirOneField) {
    const NameSearchOption abc = NameSearchOption::Contains{{"abc"}, BooleanOperator::or_};
    // The events are applied in order to a fresh state, then expect looks at the field they
    // concern.
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<StoreEvent>> events;
        std::function<void(const FindWindowState&)> expect;
    };
    // The rows that switch something off switch it on first, so the unset field is the work of the
    // last event and not the default. Where an event takes two flags, the first switches the
    // criterion on and the second is its value: (true, false) sets isPackage to false, while
    // (false, true) leaves it unset.
    const std::vector<Case> cases = {
        {"limit", {std::make_shared<MaxResultsUpdated>(50)}, [](const auto& s) { EXPECT_EQ(s.maxResults, 50); }},
        {"no limit", {std::make_shared<MaxResultsUpdated>(50), std::make_shared<MaxResultsUpdated>(std::nullopt)}, [](const auto& s) { EXPECT_EQ(s.maxResults, std::nullopt); }},
        {"result action", {std::make_shared<ResultActionUpdated>(ResultAction::infoWindow)}, [](const auto& s) { EXPECT_EQ(s.resultAction, ResultAction::infoWindow); }},
        {"location", {std::make_shared<SearchLocationUpdated>(SearchLocation::home())}, [](const auto& s) { EXPECT_EQ(s.location, SearchLocation::home()); }},
        {"name on", {std::make_shared<NameCriterionUpdated>(true, abc, true, true)}, [&](const auto& s) {
             ASSERT_TRUE(s.criteria.name);
             EXPECT_EQ(*s.criteria.name, (SearchDescriptor::Name{true, abc, true}));
         }},
        {"name off whatever the option", {std::make_shared<NameCriterionUpdated>(true, abc, true, true), std::make_shared<NameCriterionUpdated>(false, abc, true, true)}, [](const auto& s) { EXPECT_FALSE(s.criteria.name); }},
        {"name off without an option", {std::make_shared<NameCriterionUpdated>(true, abc, false, false), std::make_shared<NameCriterionUpdated>(false, std::nullopt, false, false)}, [](const auto& s) { EXPECT_FALSE(s.criteria.name); }},
        {"invalid expression keeps the name", {std::make_shared<NameCriterionUpdated>(true, abc, false, false), std::make_shared<InvalidRegexPatternEntered>()}, [&](const auto& s) {
             ASSERT_TRUE(s.criteria.name);
             EXPECT_EQ(s.criteria.name->options, abc);
         }},
        {"extension on", {std::make_shared<ExtensionCriterionUpdated>(true, "txt", true)}, [](const auto& s) { EXPECT_EQ(s.criteria.extension, (SearchDescriptor::Extension{"txt", true})); }},
        {"extension off", {std::make_shared<ExtensionCriterionUpdated>(true, "txt", true), std::make_shared<ExtensionCriterionUpdated>(false, "txt", true)}, [](const auto& s) { EXPECT_FALSE(s.criteria.extension); }},
        {"invisible only", {std::make_shared<VisibilityCriterionUpdated>(true, true)}, [](const auto& s) { EXPECT_EQ(s.criteria.invisible, true); }},
        {"visible only", {std::make_shared<VisibilityCriterionUpdated>(true, false)}, [](const auto& s) { EXPECT_EQ(s.criteria.invisible, false); }},
        {"visibility off", {std::make_shared<VisibilityCriterionUpdated>(true, false), std::make_shared<VisibilityCriterionUpdated>(false, false)}, [](const auto& s) { EXPECT_EQ(s.criteria.invisible, std::nullopt); }},
        {"package contents", {std::make_shared<PackageCriterionUpdated>(true)}, [](const auto& s) { EXPECT_TRUE(s.criteria.includePackageContents); }},
        {"packages required", {std::make_shared<PackageRequirementCriterionUpdated>(true, false)}, [](const auto& s) { EXPECT_EQ(s.criteria.isPackage, false); }},
        {"package requirement off", {std::make_shared<PackageRequirementCriterionUpdated>(true, true), std::make_shared<PackageRequirementCriterionUpdated>(false, true)}, [](const auto& s) { EXPECT_EQ(s.criteria.isPackage, std::nullopt); }},
    };
    for (const Case& c : cases) {
        // Names the row in failures, including those raised inside its lambda.
        SCOPED_TRACE(c.name);
        FindWindowState state;
        for (const auto& event : c.events) state.react(*event);
        c.expect(state);
        // Changing a setting does not start a search.
        EXPECT_FALSE(state.currentSearch);
    }
}

TEST(FindWindowState, ResultActionsComeFromTheirTags) {
    EXPECT_EQ(resultAction(0), ResultAction::newList);
    EXPECT_EQ(resultAction(1), ResultAction::addToFrontList);
    EXPECT_EQ(resultAction(4), ResultAction::infoWindow);
    // Tags between and around the known ones give no action, so a caller has to check the result
    // before using it.
    for (int other : {-1, 2, 3, 5}) EXPECT_EQ(resultAction(other), std::nullopt) << other;
}

TEST_F(HandOffs, BatchesOfTheRunningSearchAreKeptInOrder) {
    running(7, items({"a", "b"}));
    store->dispatch(SearchResultsUpdated(7, items({"c"})));
    // Fatal on failure, because the next line reads through the optional.
    ASSERT_TRUE(state().currentSearch);
    EXPECT_EQ(names(state().currentSearch->results.all()), "a,b,c");
    // Batches are only collected; a hand-off needs the search to end.
    EXPECT_TRUE(opened.isEmpty());
}

// The reducer alone changes its fields and nothing else: it cancels and hands on nothing.
TEST_F(HandOffs, TheReducerHasNoEffects) {
    const auto task = idleTask();
    FindWindowState state;
    state.react(SearchStarted(1, task));
    state.react(SearchResultsUpdated(1, items({"a"})));
    // Copied while the search is still running, so that both endings, terminated and completed,
    // are tried from the same state.
    FindWindowState completed = state;
    state.react(SearchTerminated(true));
    completed.react(SearchCompleted(1));
    // Gives a hand-off made in the background time to arrive; without it the check for none could
    // pass too early.
    settleBackgroundWork();
    EXPECT_FALSE(state.currentSearch);
    EXPECT_FALSE(completed.currentSearch);
    EXPECT_FALSE(task->isCancelled());
    EXPECT_TRUE(opened.isEmpty());
}

// The results ended with Show Results: where they go, and how many of them.
TEST_F(HandOffs, ShowResultsHandsOnUpToTheLimitWhereTheActionSays) {
    struct Case {
        const char* name;
        ResultAction action;
        std::optional<int> limit;
        bool listWindowOpen;
        QStringList expected;
    };
    // The hits are a, b and c in each row. A limit of 2 keeps the first two and a limit of 100
    // changes nothing. In the last row the front list's opener answers false, so the hits go to a
    // new list.
    const std::vector<Case> cases = {
        {"new list, no limit", ResultAction::newList, std::nullopt, false, {"list:a,b,c"}},
        {"limit above the hits", ResultAction::newList, 100, false, {"list:a,b,c"}},
        {"limit below the hits", ResultAction::newList, 2, false, {"list:a,b"}},
        {"info window", ResultAction::infoWindow, std::nullopt, false, {"info:a,b,c"}},
        {"front list", ResultAction::addToFrontList, 1, true, {"front:a"}},
        {"front list, none open", ResultAction::addToFrontList, std::nullopt, false, {"list:a,b,c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One store serves all rows and the recorder keeps adding to its list, so it is emptied
        // for each. The id 1 can be used again because the row before ended its search.
        opened.clear();
        listWindowOpen = c.listWindowOpen;
        const auto task = idleTask();
        running(1, items({"a", "b", "c"}), task);
        // Action and limit are sent after the hits have come, so the values in force at the end of
        // the search decide. Both are sent in each row because the store keeps those of the row
        // before.
        store->dispatch(ResultActionUpdated(c.action));
        store->dispatch(MaxResultsUpdated(c.limit));
        store->dispatch(SearchTerminated(true));
        settleBackgroundWork();
        EXPECT_EQ(opened, c.expected);
        EXPECT_TRUE(task->isCancelled());
        EXPECT_FALSE(state().currentSearch);
    }
}

// The store ends a search once its hits reach the limit, as Show Results would, and only once.
TEST_F(HandOffs, ASearchReachingItsLimitEndsAndHandsOnTheFirstHits) {
    const auto task = idleTask();
    store->dispatch(MaxResultsUpdated(2));
    running(30, items({"a"}), task);
    EXPECT_TRUE(state().currentSearch) << "below the limit";
    // Brings the hits to three against a limit of 2, so c is collected but not handed on.
    store->dispatch(SearchResultsUpdated(30, items({"b", "c"})));
    // A batch already on its way when the limit was reached.
    store->dispatch(SearchResultsUpdated(30, items({"d"})));
    // The store need not end the search within the dispatch that reaches the limit, so the test
    // runs the event loop until it has.
    ASSERT_TRUE(processEventsUntil([&] { return !state().currentSearch; }));
    settleBackgroundWork();
    // A single entry also shows that the late batch did not cause a second hand-off.
    EXPECT_EQ(opened, QStringList{"list:a,b"});
    EXPECT_TRUE(task->isCancelled());
}

// Until a list window module takes them, results for the front list open a new list.
TEST_F(HandOffs, WithoutAFrontListTheResultsOpenANewList) {
    // Leaves the std::function empty. Calling it would throw, so the store has to find that out
    // beforehand and use the list opener.
    WindowOpeners::shared().addToFrontList = nullptr;
    running(2, items({"a", "b"}));
    store->dispatch(ResultActionUpdated(ResultAction::addToFrontList));
    store->dispatch(SearchTerminated(true));
    settleBackgroundWork();
    EXPECT_EQ(opened, QStringList{"list:a,b"});
}

TEST_F(HandOffs, CancelHandsNothingOnAndWhatFollowsFromTheSearchIsDropped) {
    const auto task = idleTask();
    running(3, items({"a"}), task);
    store->dispatch(SearchTerminated(false));
    // Checked without settling: the cancellation has to happen within the dispatch.
    EXPECT_TRUE(task->isCancelled());
    EXPECT_FALSE(state().currentSearch);
    // The batch of the catalog call under way, then the operation's completion.
    store->dispatch(SearchResultsUpdated(3, items({"late"})));
    store->dispatch(SearchCompleted(3));
    // Asking for the results now finds no search to take them from, so the hit a stays dropped.
    store->dispatch(SearchTerminated(true));
    settleBackgroundWork();
    EXPECT_FALSE(state().currentSearch);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HandOffs, ASearchThatEndsByItselfOpensANewListWithAllItsHits) {
    const auto task = idleTask();
    running(4, items({"a", "b", "c"}), task);
    // Neither this action nor the limit below applies when a search completes by itself: all three
    // hits go to a new list. Show Results would have opened an info window with a alone.
    store->dispatch(ResultActionUpdated(ResultAction::infoWindow));
    store->dispatch(MaxResultsUpdated(1));
    store->dispatch(SearchCompleted(4));
    EXPECT_FALSE(state().currentSearch);
    // A search without hits opens nothing when it completes, so the one entry recorded is that of
    // search 4.
    running(5, {});
    store->dispatch(SearchCompleted(5));
    settleBackgroundWork();
    EXPECT_EQ(opened, QStringList{"list:a,b,c"});
    EXPECT_FALSE(state().currentSearch);
    EXPECT_FALSE(task->isCancelled()) << "a search that finished is not cancelled by the next";
}

TEST_F(HandOffs, ABatchOrCompletionOfAnotherSearchNeverLandsInTheRunningOne) {
    const auto first = idleTask();
    const auto second = idleTask();
    running(10, items({"old"}), first);
    // A new search replaces the running one, which stops walking.
    store->dispatch(SearchStarted(11, second));
    EXPECT_TRUE(first->isCancelled());
    EXPECT_FALSE(second->isCancelled());
    // Carries the replaced search's id. Taken by position alone it would land among the hits of
    // search 11, so the id has to decide.
    store->dispatch(SearchResultsUpdated(10, items({"stale"})));
    store->dispatch(SearchCompleted(10));
    ASSERT_TRUE(state().currentSearch);
    EXPECT_EQ(state().currentSearch->id, 11u);
    EXPECT_TRUE(state().currentSearch->results.empty());
    store->dispatch(SearchResultsUpdated(11, items({"new"})));
    store->dispatch(SearchCompleted(11));
    settleBackgroundWork();
    // The hit named old is missing as well: replacing a search drops what it had found instead of
    // handing it on.
    EXPECT_EQ(opened, QStringList{"list:new"});
}

TEST_F(HandOffs, EventsOfASearchWithoutOneRunningChangeNothing) {
    store->dispatch(SearchResultsUpdated(1, items({"a"})));
    store->dispatch(SearchCompleted(1));
    // With no search there are no hits, and an empty list window must not open either.
    store->dispatch(SearchTerminated(true));
    settleBackgroundWork();
    EXPECT_FALSE(state().currentSearch);
    EXPECT_TRUE(opened.isEmpty());
}

// A window's store goes when the window closes; the search it was running stops walking.
TEST_F(HandOffs, TheStoreGoingCancelsItsSearch) {
    const auto task = idleTask();
    running(20, items({"a"}), task);
    // Destroys the store in the middle of the test; state() must not be called after this.
    store.reset();
    settleBackgroundWork();
    EXPECT_TRUE(task->isCancelled());
    EXPECT_TRUE(opened.isEmpty());
}

// Copies of the state share the hits without seeing each other's later ones.
TEST(SearchResults, CopiesKeepTheirOwnHits) {
    // appending() leaves the value it is called on as it was and returns the longer one, so each
    // name below stands for one moment of the list.
    const SearchResults none;
    const SearchResults two = none.appending(items({"a", "b"}));
    const SearchResults three = two.appending(items({"c"}));
    // An older copy that grows takes a list of its own.
    const SearchResults branch = two.appending(items({"x", "y"}));
    // Grows three after branch has grown from two, so it would show if the branch had disturbed
    // the hits that three shares with two.
    const SearchResults four = three.appending(items({"d"}));
    EXPECT_EQ(names(none.all()), "");
    EXPECT_EQ(names(two.all()), "a,b");
    EXPECT_EQ(names(three.all()), "a,b,c");
    EXPECT_EQ(names(branch.all()), "a,b,x,y");
    EXPECT_EQ(names(four.all()), "a,b,c,d");
    EXPECT_EQ(names(four.first(2)), "a,b");
    // Asking for more hits than there are gives those there are.
    EXPECT_EQ(names(two.first(10)), "a,b");
    EXPECT_EQ(three.appending({}).size(), 3u);
}

// A search that hands on one hit at a time leaves a long chain of batches; letting it go must not
// nest a deletion per batch.
TEST(SearchResults, ALongChainOfBatchesIsLetGoWithoutRecursion) {
    const std::vector<Path> one = items({"a"});
    // Held by a pointer so that reset() below decides when the whole chain is released.
    auto results = std::make_unique<SearchResults>();
    // Each round replaces the value with one that is a batch longer, so the chain ends up with
    // 300,000 batches of one hit. A deletion nested per batch would go that many calls deep,
    // enough to overflow an ordinary stack.
    for (int i = 0; i < 300'000; ++i) *results = results->appending(one);
    EXPECT_EQ(results->size(), 300'000u);
    EXPECT_EQ(names(results->first(2)), "a,a");
    results.reset();
    // Waits for any part of the release done in the background, so that a crash there would fall
    // into this test.
    settleBackgroundWork();
}

}  // namespace

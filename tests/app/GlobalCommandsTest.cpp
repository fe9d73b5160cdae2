/*
 * Performs global commands on a Store, either the global one or a window's own, and checks what
 * comes out: windows asked for, panels and alerts shown, files on disk, log lines and dispatched
 * events. The Commands fixture puts fakes into process-wide slots and empties those slots again
 * after each test. Commands finish their work on a background queue and in the event loop, so a
 * test performs a command, calls settle() and only then reads the fakes, the recorder or the disk.
 * Events land in the store that performed the command: WindowState collects a window's,
 * EventRecorder the global store's.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/ApplicationEvents.h"
#include "app/CommandFailure.h"
#include "app/GlobalCommands.h"
#include "app/GlobalState.h"
#include "app/ItemsMoved.h"
#include "app/ItemsTrashed.h"
#include "app/PathListText.h"
#include "app/WindowOpeners.h"
#include "platform/TrashDirectory.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/PathOf.h"
#include "support/TempDir.h"
#include "app/CommandFakes.h"
#include "files/FileSystems.h"

using namespace tavrin;

namespace fs = std::filesystem;

// GoogleTest looks this overload up through the argument's namespace, so it stands in the global
// namespace beside QString and not in the unnamed one below. It makes a failed comparison print
// readable text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A window's state: a selection, and the events that reached it.
struct WindowState : SelectableFileState {
    std::vector<Path> selection;
    std::vector<std::unordered_map<Path, Path>> moved;
    std::vector<ItemsTrashed> trashed;

    // What a command performed on the window's store acts on when it is given std::nullopt instead
    // of a list.
    std::vector<Path> selectedItems() const override { return selection; }
    // The casts yield nothing for other event types, so an unrelated event leaves the state as it
    // was.
    void react(const StoreEvent& event) {
        if (auto m = event.as<ItemsMoved>()) moved.push_back(m->items);
        if (auto t = event.as<ItemsTrashed>()) trashed.push_back(*t);
    }
};

// Sees every event dispatched on the global store.
struct EventRecorder : StoreMiddleware<GlobalState> {
    // Counts events of every type, so a test can demand that nothing at all was dispatched, not
    // merely that no move or trash was.
    int events = 0;
    std::vector<std::unordered_map<Path, Path>> moved;
    std::vector<ItemsTrashed> trashed;
    void process(const StoreEvent& event, const GlobalState&) override {
        ++events;
        if (auto m = event.as<ItemsMoved>()) moved.push_back(m->items);
        if (auto t = event.as<ItemsTrashed>()) trashed.push_back(*t);
    }
};

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists direct children only. The order of a directory_iterator is unspecified, hence the sort; a
// missing folder throws and so fails the test.
QStringList namesIn(const std::string& folder) {
    QStringList found;
    for (const auto& entry : fs::directory_iterator(folder)) found << QString::fromStdString(entry.path().filename());
    found.sort();
    return found;
}

QString names(const std::vector<Path>& items) {
    QStringList texts;
    for (const Path& item : items) texts << item.name();
    return texts.join(QLatin1Char(','));
}

QString names(const QList<QUrl>& urls) {
    QStringList texts;
    for (const QUrl& url : urls) texts << url.adjusted(QUrl::StripTrailingSlash).fileName();
    return texts.join(QLatin1Char(','));
}

// Members are built in declaration order, and two of them depend on it: dataHome points into dir,
// and global takes recorder as its middleware. With XDG_DATA_HOME inside dir, items trashed from
// the same volume land in data/Trash there instead of in the user's own trash.
struct Commands : ::testing::Test {
    TempDir dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", dir.file("data")};
    LogCapture log;
    std::shared_ptr<FakePanels> panels = std::make_shared<FakePanels>();
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    std::shared_ptr<FakeWorkspace> workspace = std::make_shared<FakeWorkspace>();
    std::shared_ptr<EventRecorder> recorder = std::make_shared<EventRecorder>();
    Store<GlobalState> global{GlobalState{}, {recorder}};
    QStringList windows;  // what the window openers were asked for

    void SetUp() override {
        OpenPanels::install(panels);
        Alerts::install(alerts);
        Workspace::install(workspace);
        // Makes an opener that only notes its call: opener("info") given items a and b appends
        // "info:a,b" to windows. The inner parentheses build a QString first, since two character
        // pointers can't be added.
        auto opener = [this](const char* window) {
            // The returned lambda outlives this call, so it copies the window pointer, which
            // refers to a string literal, instead of holding a reference to the parameter.
            return [this, window](const std::vector<Path>& items) { windows << window + (":" + names(items)); };
        };
        // These openers hold the fixture's address, so they must not stay installed after it is
        // gone; TearDown replaces them.
        WindowOpeners::shared() = WindowOpeners{opener("info"), opener("list"), opener("rename"), [this] { windows << "find"; }, [this] { windows << "preferences"; }, {}};
    }
    void TearDown() override {
        // Comes first, so that work still queued meets the fakes and not an emptied slot or the
        // next test's fixture.
        settle();
        OpenPanels::install(nullptr);
        Alerts::install(nullptr);
        Workspace::install(nullptr);
        WindowOpeners::shared() = WindowOpeners{};
    }

    // Lets panel answers, alerts, follow-up copies and dispatched events run to their end.
    static void settle() {
        // Work hops between threads: a panel's answer on the main thread starts a background copy,
        // whose end shows an alert on the main thread again. Each round waits for the pool and
        // then runs what it posted, so a single round could stop halfway. A longer chain of hops
        // would need more rounds.
        for (int i = 0; i < 3; ++i) {
            Dispatch::backgroundQueue().waitForDone();
            processPendingEvents();
        }
    }
};

// Which items a command acts on, and what it does when it has none.
struct ItemsCase {
    const char* name;
    // GlobalCommands is a template on the state type, so a row needs one factory for each of the
    // two stores. Holding factories instead of finished commands lets the test build the same
    // command anew with different items.
    GlobalCommands<WindowState> (*onWindow)(GlobalCommandCase::Items);
    GlobalCommands<GlobalState> (*onGlobal)(GlobalCommandCase::Items);
    QStringList withItems;  // "%1" stands for the names of the items acted on
    QStringList emptyList;  // given an empty list, which is never replaced by the selection
    QStringList fallback;   // on the global store, with no items; the panel chooses "chosen"
};

// Make is a type and not a function because two instantiations are needed from one argument: its
// member template is instantiated here once for each state. The template keyword is required, as
// Make is a dependent name.
template <typename Make>
ItemsCase itemsCase(const char* name, QStringList withItems, QStringList emptyList, QStringList fallback) {
    return {name, Make::template make<WindowState>, Make::template make<GlobalState>, std::move(withItems),
            std::move(emptyList), std::move(fallback)};
}

// Wraps one factory of GlobalCommands in a type that can be passed as a template argument.
// COMMAND_MAKER(copy) declares copyMaker, whose make<S>(items) returns
// GlobalCommands<S>::copy(items).
#define COMMAND_MAKER(Case)                                             \
    struct Case##Maker {                                                \
        template <typename S>                                           \
        static GlobalCommands<S> make(GlobalCommandCase::Items items) { \
            return GlobalCommands<S>::Case(std::move(items));           \
        }                                                               \
    };
// The expansion already ends in a semicolon, so these lines carry none.
COMMAND_MAKER(fileInfo)
COMMAND_MAKER(finderInfo)
COMMAND_MAKER(open)
COMMAND_MAKER(list)
COMMAND_MAKER(copy)
COMMAND_MAKER(move)
COMMAND_MAKER(reveal)
COMMAND_MAKER(trash)

}  // namespace

// Runs each command four ways: with a list, with std::nullopt on a window that has a selection,
// with an empty list, and with std::nullopt on the global store, which has no selection. The
// second and third differ on purpose: std::nullopt means "use the selection", while an empty list
// is a payload of its own.
TEST_F(Commands, EachCommandTakesItsPayloadElseTheSelectionElseItsFallback) {
    // Columns are the effects with items, with an empty list, and on the global store. For move
    // given payload, "arrived:%1" becomes "arrived:payload"; given an empty list it still opens
    // the folder panel, nothing arrives, and an alert says so. An empty last column means no
    // effect at all, not even a panel.
    const std::vector<ItemsCase> cases = {
        itemsCase<fileInfoMaker>("fileInfo", {"info:%1"}, {}, {"info:chosen", "items panel"}),
        itemsCase<finderInfoMaker>("finderInfo", {"properties:%1"}, {}, {"properties:chosen", "items panel"}),
        itemsCase<openMaker>("open", {"open:%1"}, {}, {"error:there is no scenario where we ask which files to open"}),
        itemsCase<listMaker>("list", {"list:%1"}, {"list:"}, {"list:"}),
        itemsCase<copyMaker>("copy", {"folder panel", "arrived:%1"}, {"folder panel", "arrived:"}, {}),
        itemsCase<moveMaker>("move", {"folder panel", "arrived:%1"},
                             {"folder panel", "arrived:", "alert:No items needed to be moved to \"destination\""}, {}),
        itemsCase<revealMaker>("reveal", {"reveal:%1"}, {"reveal:"}, {}),
        itemsCase<trashMaker>("trash", {"trashed:%1"}, {"trashed:"}, {}),
    };
    for (const ItemsCase& c : cases) {
        // A new tree for each command, since move and trash take their files away.
        TempDir tree;
        // Within one case the first run uses up payload, the second selected, and the global run
        // may use chosen, so no file has to be restored between runs.
        const Path payload = pathOf(tree.write("src/payload", "p"));
        const Path selected = pathOf(tree.write("src/selected", "s"));
        const std::string destination = tree.mkdir("destination");
        panels->folder = pathOf(destination);
        panels->items = std::vector<Path>{pathOf(tree.write("src/chosen", "c"))};
        WindowState state;
        state.selection = {selected};
        Store<WindowState> window{state};

        // Everything the command did, in a fixed order, then forgotten.
        size_t trashedSeen = 0;
        auto effects = [&] {
            settle();
            // The order of the blocks below is the order the table's columns must use, whatever
            // order things happened in.
            QStringList seen = windows;
            for (const QUrl& url : workspace->properties) seen << "properties:" + names({url});
            for (const auto& opened : workspace->opened) seen << "open:" + names({opened.first});
            for (const auto& urls : workspace->revealed) seen << "reveal:" + names(urls);
            if (panels->itemPanels > 0) seen << "items panel";
            // Arrivals are noted only when a folder panel was shown, so the other commands need no
            // "arrived:" entry in the table.
            if (panels->folderPanels > 0) seen << "folder panel"
                                               << "arrived:" + namesIn(destination).join(',');
            const auto trashedOnWindow = window.state().trashed;
            // The window's state can't be cleared from here and its list only grows, so
            // trashedSeen marks where the new entries begin.
            for (size_t i = trashedSeen; i < trashedOnWindow.size(); ++i) seen << "trashed:" + names(trashedOnWindow[i].items);
            trashedSeen = trashedOnWindow.size();
            for (const AlertRequest& alert : alerts->shown) seen << "alert:" + alert.message;
            // The window's own events were noted above. Had one reached the global store as well,
            // "trashed:selected" would appear twice and the comparison would fail.
            for (const auto& trashed : recorder->trashed) seen << "trashed:" + names(trashed.items);
            for (const auto& line : log.lines()) {
                // Only errors count as effects; informational lines are left out here and checked
                // separately below.
                if (line.level == spdlog::level::err) seen << QString::fromStdString("error:" + line.message);
            }
            windows.clear();
            workspace->properties.clear();
            workspace->opened.clear();
            workspace->revealed.clear();
            panels->itemPanels = panels->folderPanels = 0;
            recorder->trashed.clear();
            alerts->shown.clear();
            // Emptied so that the next run lists only its own arrivals and meets no name that is
            // already taken.
            for (const auto& entry : fs::directory_iterator(destination)) fs::remove_all(entry.path());
            log.clear();
            return seen;
        };
        auto expected = [](const QStringList& templates, const QString& items) {
            QStringList result;
            // Works on a copy, as replace() changes the string in place. An entry without the
            // marker, such as "folder panel", passes through unchanged.
            for (const QString& t : templates) result << QString(t).replace("%1", items);
            return result;
        };

        window.perform(c.onWindow(std::vector<Path>{payload}));
        EXPECT_EQ(effects(), expected(c.withItems, "payload")) << c.name << " given items";
        window.perform(c.onWindow(std::nullopt));
        EXPECT_EQ(effects(), expected(c.withItems, "selected")) << c.name << " given none";
        // The empty-list column holds no "%1", so it is compared as it stands.
        window.perform(c.onWindow(std::vector<Path>{}));
        EXPECT_EQ(effects(), c.emptyList) << c.name << " given an empty list";
        global.perform(c.onGlobal(std::nullopt));
        settle();
        // Taken before effects(), which clears the log, and after settle(), as background work may
        // still be writing to it.
        const std::vector<std::string> logged = log.messages();
        EXPECT_EQ(effects(), c.fallback) << c.name << " on the global store";
        // Stricter than the comparison above, which sees only errors: a command without a fallback
        // must not log a line of any level.
        if (c.fallback.isEmpty()) {
            EXPECT_TRUE(logged.empty()) << c.name << " logged on the global store";
        }
        // name is a character pointer; turning it into a std::string compares the text and not the
        // address.
        if (c.name == std::string("fileInfo")) {
            ASSERT_FALSE(logged.empty());
            EXPECT_EQ(logged.front(), "executing global command: file info. state=GlobalState(activeWindows: 0)");
        }
    }
    EXPECT_TRUE(panels->onlyFoldersAndFiles) << "the items panels allow both folders and files";
}

TEST_F(Commands, EachPanelSaysWhatItChoosesFor) {
    // Nothing is chosen in any panel: only the panels matter here.
    const std::vector<Path> item{pathOf(dir.write("a", "a"))};
    // Copy and move get an item because without one they would show no panel on the global store.
    // The two info commands get none because with items they would not need to ask.
    for (auto command : {GlobalCommands<GlobalState>::copy(item), GlobalCommands<GlobalState>::move(item),
                         GlobalCommands<GlobalState>::fileInfo(), GlobalCommands<GlobalState>::finderInfo()}) {
        global.perform(command);
    }
    settle();
    EXPECT_EQ(panels->titles, (std::vector<QString>{"Copy to Folder", "Move to Folder", "Choose Items to Get Info On",
                                                    "Choose Items to Show in the File Manager"}));
}

// Each command acts on two items that both fail, and must gather the failures into one alert with
// a line for each.
TEST_F(Commands, AFileManagerThatFailsIsShownWithEveryItemAndTheReason) {
    const Path a = pathOf(dir.write("a", "a"));
    const Path b = pathOf(dir.write("b", "b"));
    workspace->failure = "no file manager is available";
    // The expected log line for properties names only b, the second item: it shows that the
    // failure on a did not stop the command. Reveal logs a single line that names both.
    const struct {
        const char* name;
        GlobalCommands<GlobalState> command;
        const char* message;
        std::string logged;
    } cases[] = {
        {"properties", GlobalCommands<GlobalState>::finderInfo(std::vector<Path>{a, b}),
         "Showing the properties in the file manager failed.",
         "failed to show item properties. path=[" + dir.file("b") + "] error=[no file manager is available]"},
        {"reveal", GlobalCommands<GlobalState>::reveal(std::vector<Path>{a, b}), "Showing the items in the file manager failed.",
         "failed to reveal items. items=[" + dir.file("a") + ", " + dir.file("b") + "] error=[no file manager is available]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes last for the whole test, so without clearing the second case would also count
        // the first one's alert.
        alerts->shown.clear();
        log.clear();
        global.perform(c.command);
        settle();
        ASSERT_EQ(alerts->shown.size(), 1u) << "one alert for all the items";
        EXPECT_EQ(alerts->shown.front().message, c.message);
        EXPECT_EQ(alerts->shown.front().informativeText,
                  "\"a\": no file manager is available\n\"b\": no file manager is available");
        EXPECT_FALSE(alerts->ranOffMain);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

// Thirteen failures go in: twelve named and one without a name. The text holds ten of them, one to
// a line, and a last line for the other 13 - 10 = 3, which makes 11 lines.
TEST(CommandFailureAlert, ShowsTenItemsAndCountsTheRest) {
    std::vector<CommandFailure::Item> failures;
    for (int i = 1; i <= 12; ++i) failures.push_back({QString("item %1").arg(i), "Permission denied"});
    // Comes thirteenth, so its long reason is only counted here; the cut is checked on its own
    // below.
    failures.push_back({QString(), QString(500, 'x')});
    const AlertRequest alert = CommandFailure::alert("Copying to \"there\" failed.", failures);
    const QStringList lines = alert.informativeText.split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.front(), "\"item 1\": Permission denied");
    EXPECT_EQ(lines[9], "\"item 10\": Permission denied");
    EXPECT_EQ(lines.back(), "…and 3 more.");
    EXPECT_EQ(alert.message, "Copying to \"there\" failed.");
    EXPECT_TRUE(alert.buttons.isEmpty());

    // A single reason of 500 characters is cut to 400 in all: 399 characters and the ellipsis,
    // which is one QChar.
    const AlertRequest long_ = CommandFailure::alert("m", {{QString(), QString(500, 'x')}});
    EXPECT_EQ(long_.informativeText.size(), 400);
    EXPECT_TRUE(long_.informativeText.endsWith(QChar(0x2026)));
}

namespace {

struct CopyCase {
    const char* name;
    // The index of the button pressed: 0 is "Continue Copying" and 1 is "Cancel". With -1 no
    // button was pressed, which must count as cancelling.
    int answer;                 // to the over-itself alert
    QStringList expectedThere;  // in the chosen folder afterwards
};

}  // namespace

// The chosen folder already holds a and b, so copying them there would write each onto itself;
// only "copy me" comes from elsewhere. Two such items still raise one question, not two.
TEST_F(Commands, CopyingOverItselfAsksAndCopiesOnlyTheOthersOnContinue) {
    for (const CopyCase& c : {CopyCase{"continue", 0, {"a", "b", "copy me"}}, CopyCase{"cancel", 1, {"a", "b"}},
                              CopyCase{"dismissed", -1, {"a", "b"}}}) {
        // Created anew for each answer, as the "copy me" left by the first case would spoil the
        // listing of the next.
        TempDir tree;
        const Path a = pathOf(tree.write("folder/a", "a"));
        const Path b = pathOf(tree.write("folder/b", "b"));
        const Path other = pathOf(tree.write("elsewhere/copy me", "other"));
        panels->folder = pathOf(tree.file("folder"));
        alerts->answer = c.answer;
        alerts->shown.clear();
        log.clear();

        // The one real copy stands between the two that are skipped, so stopping at the first
        // skipped item would show in the listing.
        global.perform(GlobalCommands<GlobalState>::copy(std::vector<Path>{a, other, b}));
        settle();
        ASSERT_EQ(alerts->shown.size(), 1u) << c.name;
        const AlertRequest& alert = alerts->shown.front();
        EXPECT_EQ(alert.style, AlertRequest::Style::warning);
        EXPECT_EQ(alert.iconName, "TavrinIcon");
        EXPECT_EQ(alert.message, "At least one of the items copied would be copying over itself.");
        EXPECT_EQ(alert.informativeText,
                  "You can skip those items and continue copying the rest, or cancel copying all items.");
        EXPECT_EQ(alert.buttons, (QStringList{"Continue Copying", "Cancel"}));
        EXPECT_FALSE(alerts->ranOffMain);
        EXPECT_EQ(namesIn(tree.file("folder")), c.expectedThere) << c.name;
        EXPECT_EQ(log.count("failed to copy file."), 0u) << c.name << ": an item over itself is skipped, never tried";
        // Never reset in the loop, so this covers the earlier answers too.
        EXPECT_EQ(recorder->events, 0) << "nothing is dispatched after a copy";
    }
}

// Of six entries, the repeated one is copied once and its second mention is no failure. The two
// files called "name" compete for one target, so one of them fails, and "taken" is there already
// and keeps its old content. That leaves two failures and four names in the destination.
TEST_F(Commands, CopyingNeverOverwritesAndGoesOnAfterAFailure) {
    const Path twice = pathOf(dir.write("one/twice", "twice"));
    const Path sameName = pathOf(dir.write("one/name", "first"));
    const Path sameNameElsewhere = pathOf(dir.write("two/name", "second"));
    const Path taken = pathOf(dir.write("one/taken", "new"));
    dir.write("destination/taken", "old");
    const Path folder = pathOf(dir.mkdir("tree"));
    dir.write("tree/inner/file", "inside");
    panels->folder = pathOf(dir.file("destination"));

    global.perform(GlobalCommands<GlobalState>::copy(std::vector<Path>{twice, twice, sameName, sameNameElsewhere, taken, folder}));
    settle();
    // The failures are shown together once the copy is over, each item with its reason.
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front().message, "Copying to \"destination\" failed.");
    EXPECT_EQ(alerts->shown.front().style, AlertRequest::Style::warning);
    QStringList failed = alerts->shown.front().informativeText.split('\n');
    // Sorted because the order in which the items fail is not part of what is promised here.
    failed.sort();
    EXPECT_EQ(failed, (QStringList{"\"name\": File exists", "\"taken\": File exists"}));
    EXPECT_FALSE(alerts->ranOffMain);
    EXPECT_EQ(namesIn(dir.file("destination")), (QStringList{"name", "taken", "tree", "twice"}));
    EXPECT_EQ(readFile(dir.file("destination/taken")), "old");
    EXPECT_EQ(readFile(dir.file("destination/tree/inner/file")), "inside");
    const std::string name = readFile(dir.file("destination/name"));
    // Either file may get there first; what matters is that the content is whole and comes from
    // one of them.
    EXPECT_TRUE(name == "first" || name == "second") << name;
    EXPECT_EQ(log.count("failed to copy file. source="), 2u);  // the second "name" and "taken"
    EXPECT_TRUE(log.contains("failed to copy file. source=" + dir.file("one/taken") + " destination=" +
                             dir.file("destination/taken") + " error=File exists"));
    EXPECT_EQ(readFile(dir.file("one/twice")), "twice");
}

// One impossible item must not stop the others: the folder is refused and logged, while the loose
// file still arrives.
TEST_F(Commands, CopyingOrMovingAFolderIntoItselfFailsThatPairOnly) {
    // A std::string and not a character pointer, so that it can be joined to literals below.
    for (const std::string operation : {"copy", "move"}) {
        TempDir tree;
        const Path folder = pathOf(tree.write("folder/sub/inner", "inside"));
        // This folder contains the destination, so its target would lie inside itself, at
        // folder/sub/folder.
        const Path outer = pathOf(tree.file("folder"));
        const Path loose = pathOf(tree.write("loose", "plain"));
        panels->folder = pathOf(tree.file("folder/sub"));
        log.clear();
        recorder->moved.clear();

        const std::vector<Path> items{outer, loose};
        global.perform(operation == "copy" ? GlobalCommands<GlobalState>::copy(items) : GlobalCommands<GlobalState>::move(items));
        settle();
        // No "folder" in the listing, so the refused item left no partial copy behind.
        EXPECT_EQ(namesIn(tree.file("folder/sub")), (QStringList{"inner", "loose"})) << operation;
        EXPECT_EQ(log.count("failed to " + operation + " file. source=" + tree.file("folder") + " destination=" +
                            tree.file("folder/sub/folder")),
                  1u)
            << operation;
        EXPECT_EQ(fs::exists(tree.file("loose")), operation == "copy");
        if (operation == "move") {
            ASSERT_EQ(recorder->moved.size(), 1u);
            // The event names loose alone; an item whose move failed must not be reported as
            // moved.
            EXPECT_EQ(recorder->moved.front(), (std::unordered_map<Path, Path>{{loose, pathOf(tree.file("folder/sub/loose"))}}));
        }
    }
}

TEST_F(Commands, MovingReportsOnlyTheMovesThatHappenedToThePerformingStore) {
    const Path a = pathOf(dir.write("from/a", "a"));
    const Path taken = pathOf(dir.write("from/taken", "new"));
    // write() returns the path of the file inside, so the text is cut to the length of the
    // folder's own path: ".../from/folder/inside" becomes ".../from/folder".
    const Path folder = pathOf(dir.write("from/folder/inside", "x").substr(0, dir.file("from/folder").size()));
    dir.write("to/taken", "old");
    panels->folder = pathOf(dir.file("to"));
    WindowState state;
    // a is selected twice. It must be moved once, and its second mention must not turn up among
    // the failures as a missing file.
    state.selection = {a, taken, folder, a};
    Store<WindowState> window{state};

    // No list is given, so the items come from the window's selection, and the event has to reach
    // this window's store.
    window.perform(GlobalCommands<WindowState>::move());
    settle();
    ASSERT_EQ(window.state().moved.size(), 1u);
    EXPECT_EQ(window.state().moved.front(), (std::unordered_map<Path, Path>{
                                                {a, pathOf(dir.file("to/a"))},
                                                {folder, pathOf(dir.file("to/folder"))},
                                            }));
    // A name clash leaves both files as they were: the old one at the target and the new one at
    // its source.
    EXPECT_EQ(readFile(dir.file("to/taken")), "old");
    EXPECT_EQ(readFile(dir.file("from/taken")), "new");
    EXPECT_EQ(readFile(dir.file("to/folder/inside")), "x");
    EXPECT_EQ(log.count("failed to move file. source=" + dir.file("from/taken")), 1u);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front().message, "Moving to \"to\" failed.");
    EXPECT_EQ(alerts->shown.front().informativeText, "\"taken\": File exists");
}

// Each item's target is the item itself, so there is nothing to do. Unlike a copy, this asks no
// question: it gives an informational alert without custom buttons and dispatches no event.
TEST_F(Commands, MovingIntoTheFolderThatHoldsEverythingOnlyTellsSo) {
    const Path a = pathOf(dir.write("here/a", "a"));
    const Path b = pathOf(dir.write("here/b", "b"));
    panels->folder = pathOf(dir.file("here"));

    global.perform(GlobalCommands<GlobalState>::move(std::vector<Path>{a, b}));
    settle();
    ASSERT_EQ(alerts->shown.size(), 1u);
    const AlertRequest& alert = alerts->shown.front();
    EXPECT_EQ(alert.style, AlertRequest::Style::informational);
    EXPECT_EQ(alert.iconName, "TavrinIcon");
    EXPECT_EQ(alert.message, "No items needed to be moved to \"here\"");
    EXPECT_TRUE(alert.buttons.isEmpty());
    EXPECT_FALSE(alerts->ranOffMain);
    EXPECT_EQ(recorder->events, 0);
    EXPECT_EQ(namesIn(dir.file("here")), (QStringList{"a", "b"}));
}

TEST_F(Commands, AMoveWaitingForItsFolderKeepsNoClosedWindowAlive) {
    // A QPointer turns null when its object is deleted, which is how the test sees the window go.
    QPointer<QObject> window = new QObject;
    global.dispatch(ApplicationEvents::windowOpened(window));
    // Leaves the panel without an answer, so the move is still pending while the window closes.
    panels->keepFolderPanelOpen = true;

    global.perform(GlobalCommands<GlobalState>::move(std::vector<Path>{pathOf(dir.write("a", "a"))}));
    global.dispatch(ApplicationEvents::windowClosed(window));
    // A closed window is deleted through a deferred delete, which must be run explicitly here
    // because no event loop is spinning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    panels->openFolderPanel = nullptr;
}

TEST_F(Commands, TrashingReportsWhatWentAndTheError) {
    const Path a = pathOf(dir.write("items/a b", "a"));
    // Names a file that is never created, so trashing it has to fail.
    const Path missing = pathOf(dir.file("items/missing"));

    global.perform(GlobalCommands<GlobalState>::trash(std::vector<Path>{a, missing}));
    settle();
    EXPECT_TRUE(log.contains("recycling item. items=[" + dir.file("items/a b") + ", " + dir.file("items/missing") + "]"));
    // One event carries both outcomes: the items that went and the error of the one that did not.
    ASSERT_EQ(recorder->trashed.size(), 1u);
    EXPECT_EQ(recorder->trashed.front().items, std::vector<Path>{a});
    EXPECT_EQ(recorder->trashed.front().error, std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(readFile(dir.file("data/Trash/files/a b")), "a");
    EXPECT_TRUE(global.state().activeWindows.empty());
}

// Items held as they were chosen, whose folder is then swapped for a link to another folder
// holding items of the same names (`mv d d.real; ln -s elsewhere d`): moving, copying and trashing
// them touch neither, and each says why.
TEST_F(Commands, ChosenItemsWhoseFolderWasSwappedForALinkAreRefused) {
    // Held before the folder is swapped. Afterwards the same path text leads through the link to
    // the other report.txt, so the text alone could not tell the two files apart.
    const Path chosen = pathOf(dir.write("d/report.txt", "chosen")).held();
    dir.write("elsewhere/report.txt", "mine");
    ASSERT_EQ(::rename(dir.file("d").c_str(), dir.file("d.real").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("d").c_str()), 0);
    panels->folder = pathOf(dir.mkdir("to"));
    const QString refusal = "has been moved or replaced since it was shown";

    // Settled after each command, because the alerts are told apart below by their position.
    global.perform(GlobalCommands<GlobalState>::move(std::vector<Path>{chosen}));
    settle();
    global.perform(GlobalCommands<GlobalState>::copy(std::vector<Path>{chosen}));
    settle();
    global.perform(GlobalCommands<GlobalState>::trash(std::vector<Path>{chosen}));
    settle();
    ASSERT_EQ(alerts->shown.size(), 3u);
    EXPECT_EQ(alerts->shown[0].informativeText, "\"report.txt\": " + refusal);
    EXPECT_EQ(alerts->shown[1].informativeText, "\"report.txt\": " + refusal);
    // Trashing puts the reason in the alert's message, with curly quotes around the name, while
    // move and copy list it in the informative text.
    EXPECT_EQ(alerts->shown[2].message, "\u201Creport.txt\u201D " + refusal);
    EXPECT_TRUE(namesIn(dir.file("to")).isEmpty());
    EXPECT_EQ(readFile(dir.file("elsewhere/report.txt")), "mine");
    EXPECT_EQ(readFile(dir.file("d.real/report.txt")), "chosen");
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/Trash/files/report.txt")));
}

// Needs two file systems, since the item must not share a volume with the home trash inside dir.
TEST_F(Commands, TrashingAnItemOnAnotherVolumeUsesThatVolumesTrash) {
    struct stat shm {
    }, home{};
    // Equal st_dev values mean one file system, where the item would go to the home trash and the
    // test would prove nothing.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().c_str(), &home) != 0 || shm.st_dev == home.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    TempDir other("/dev/shm");
    const Path far = pathOf(other.write("far item", "far"));

    global.perform(GlobalCommands<GlobalState>::trash(std::vector<Path>{far}));
    settle();
    ASSERT_EQ(recorder->trashed.size(), 1u);
    EXPECT_EQ(recorder->trashed.front().items, std::vector<Path>{far});
    EXPECT_EQ(recorder->trashed.front().error, std::nullopt);
    EXPECT_FALSE(fs::exists(other.file("far item")));
    // The home trash must not even have been created.
    EXPECT_FALSE(fs::exists(dir.file("data/Trash")));
    // The info names the item relative to the volume's top directory.
    const TrashDirectory trash = TrashDirectory::forVolume("/dev/shm", false);
    // Drops the volume's top directory: "/dev/shm/x/far item" becomes "x/far item".
    const std::string relative = other.file("far item").substr(std::string("/dev/shm/").size());
    // The path is percent-encoded with slashes kept, so "far item" is written as "far%20item".
    const std::string pathLine = "Path=" + QUrl::toPercentEncoding(QByteArray::fromStdString(relative), "/").toStdString() + "\n";
    bool found = false;
    // This trash belongs to the volume and may hold entries from elsewhere, so the right one is
    // found by its Path line and not by its name.
    for (const auto& entry : fs::directory_iterator(trash.info())) {
        if (readFile(entry.path()).find(pathLine) == std::string::npos) continue;
        found = true;
        // An info file and the trashed item share a name apart from the info file's extension,
        // which stem() removes.
        const std::string name = entry.path().stem().string();
        EXPECT_EQ(readFile(trash.files() + "/" + name), "far");
        // This trash lies outside the test's temporary folders, so the test deletes its own two
        // files and leaves other entries alone.
        fs::remove(trash.files() + "/" + name);
        fs::remove(entry.path());
    }
    EXPECT_TRUE(found);
}

TEST_F(Commands, WindowCommandsOpenANewWindowPerRequestAndSayWhenTheWindowIsMissing) {
    const Path item = pathOf(dir.write("a.txt"));
    const struct {
        const char* name;
        GlobalCommands<GlobalState> command;
        QString opened;
        std::string missing;  // logged when no window module filled the entry
    } cases[] = {
        {"rename", GlobalCommands<GlobalState>::rename({item}), "rename:a.txt", "window not available: rename dialog. items=["},
        {"showSearch", GlobalCommands<GlobalState>::showSearch(), "find", "window not available: find window"},
        {"showPreferences", GlobalCommands<GlobalState>::showPreferences(), "preferences",
         "window not available: preferences window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        global.perform(c.command);
        // Performed twice to show that a second request is not merged with the first.
        global.perform(c.command);
        settle();
        EXPECT_EQ(windows, (QStringList{c.opened, c.opened}));
        windows.clear();

        // Swaps in empty openers to see what is logged when an entry is not filled, and puts the
        // recording ones back for the next case.
        const WindowOpeners installed = WindowOpeners::shared();
        WindowOpeners::shared() = WindowOpeners{};
        log.clear();
        global.perform(c.command);
        settle();
        WindowOpeners::shared() = installed;
        EXPECT_TRUE(windows.isEmpty());
        EXPECT_EQ(log.count(c.missing), 1u);
    }
}

TEST_F(Commands, OpeningAListNamesTheItemsItOpensWithInTheLog) {
    const Path a = pathOf(dir.write("a")), b = pathOf(dir.write("b"));
    // Its selection is empty, so a list command without items opens an empty list here, just as it
    // does on the global store.
    Store<WindowState> window{WindowState{}, {}};
    window.perform(GlobalCommands<WindowState>::list());
    global.perform(GlobalCommands<GlobalState>::list());
    global.perform(GlobalCommands<GlobalState>::list(std::vector<Path>{a, b}));
    settle();
    EXPECT_EQ(log.count("creating list window. top-level-paths="), 3u);
    EXPECT_TRUE(log.contains("creating list window. top-level-paths=" + pathListText({a, b}).toStdString()));
    // No items still means a window: the first two calls give "list:" with nothing after the
    // colon.
    EXPECT_EQ(windows, (QStringList{"list:", "list:", "list:a,b"}));
}

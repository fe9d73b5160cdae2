/*
 * Runs the list window's commands on real files in temporary folders and checks the events that
 * reached the store, the rows left in its state and what lies on disk. A typical test fills the
 * rows, dispatches a selection, performs a command and then runs the event loop until an event, a
 * row change or an alert shows that the work is done, since much of it ends after perform()
 * returns. Panels and alerts are replaced by fakes that stay installed until nullptr is installed
 * again. The last tests call the row builder, the renaming by rule and the ancestor list directly,
 * without a store.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QThreadPool>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "app/CommandFakes.h"
#include "files/FileSystem.h"
#include "list_window/AddItems.h"
#include "list_window/AncestorEntries.h"
#include "list_window/ChangeCaseFormat.h"
#include "list_window/ClearCodeCommands.h"
#include "list_window/ListTestSupport.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/ListWindowStore.h"
#include "list_window/RemoveSelectedItems.h"
#include "list_window/SelectItemsToAdd.h"
#include "list_window/SimpleRename.h"
#include "platform/HeldItem.h"
#include "support/EventLoop.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/StubFileSystem.h"
#include "rename/BasicRenamingStrategy.h"
#include "rename/RenameByRule.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

namespace fs = std::filesystem;

namespace {

// Every event that reaches the window's store, in order.
struct EventRecorder : StoreMiddleware<ListWindowState> {
    int added = 0;
    std::vector<std::vector<Path>> removed;
    std::vector<ItemsRenamed> renamed;
    int invalidated = 0;

    // Each as<>() gives something only for an event of that type, so other events pass unrecorded.
    // The payloads are copied into the recorder, which lets a test read them after the event is
    // gone.
    void process(const StoreEvent& event, const ListWindowState&) override {
        if (event.as<ItemsAddedEvent>()) ++added;
        if (auto r = event.as<ItemsRemovedEvent>()) removed.push_back(r->items);
        if (auto r = event.as<ItemsRenamed>()) renamed.push_back(*r);
        if (event.as<LoadedDataInvalidated>()) ++invalidated;
    }
};

class ListCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own store, so rows and selection start empty, and the recorder sees
        // events from the first one on.
        store = makeListWindowStore({events});
    }

    // The selection as the window tells it.
    void select(std::vector<Path> items) { store->dispatch(ListWindowSelectionChangedEvent(std::move(items))); }

    std::vector<QString> rowNames() const { return namesOf(*store->state().rows); }

    // Compares the whole list, order and repeats included, and gives false if the rows never come
    // to match.
    bool rowsBecome(const std::vector<QString>& names) {
        return processEventsUntil([&] { return rowNames() == names; });
    }

    // Adds the items and waits for their rows.
    void addRows(const std::vector<Path>& items) {
        // The wait compares the total number of rows with the number of items, so this suits an
        // empty list only: adding three items to two rows would give 5, never 3. An item given
        // twice counts as two rows.
        store->perform(AddItems(items));
        ASSERT_TRUE(processEventsUntil([&] { return store->state().rows->size() == items.size(); }));
    }

    // Shared with the store, so the test reads the same counters the store's events raise.
    std::shared_ptr<EventRecorder> events = std::make_shared<EventRecorder>();
    std::unique_ptr<Store<ListWindowState>> store;
};

// The changes an ItemsRenamed carries, as names: old -> new.
std::map<QString, QString> namesOf(const std::unordered_map<Path, Path>& changes) {
    std::map<QString, QString> names;
    // Only the last part of each path is kept, so two changed items with the same old name in
    // different folders would leave one entry.
    for (const auto& [from, to] : changes) names.emplace(from.name(), to.name());
    return names;
}

}  // namespace

TEST_F(ListCommands, ChangingTheCaseConvertsBaseNamesAndKeepsExtensions) {
    struct Case {
        rename::CaseFormat format;
        std::string name;
        std::string expected;
    };
    // The text after the last dot is the extension and stays as it is: "archive.tar.GZ" converts
    // "archive.tar" and keeps "GZ". A dot at the start, as in ".profile", or at the end, as in
    // "draft.", begins no extension. Upper case can lengthen a name, as "ß" becomes "SS".
    const std::vector<Case> cases = {
        {rename::CaseFormat::lower, "README", "readme"},
        {rename::CaseFormat::lower, "Photo.JPG", "photo.JPG"},
        {rename::CaseFormat::upper, "my notes.txt", "MY NOTES.txt"},
        {rename::CaseFormat::upper, "archive.tar.GZ", "ARCHIVE.TAR.GZ"},
        {rename::CaseFormat::title, "the QUICK fox.md", "The Quick Fox.md"},
        {rename::CaseFormat::upper, ".profile", ".PROFILE"},
        {rename::CaseFormat::upper, "draft.", "DRAFT."},
        {rename::CaseFormat::upper, "straße.txt", "STRASSE.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the names of one case from getting in the way of
        // another.
        TempDir dir;
        const Path item = pathOf(dir.write(c.name, "kept"));
        select({item});
        // The recorder lives through all the cases; without this the wait below would end at once
        // on the previous case's event.
        events->renamed.clear();
        store->perform(ChangeCaseFormat(c.format));
        ASSERT_TRUE(processEventsUntil([&] { return !events->renamed.empty(); }));

        const ItemsRenamed& renamed = events->renamed.front();
        EXPECT_TRUE(renamed.wasSuccessful);
        ASSERT_EQ(renamed.changes.size(), 1u);
        EXPECT_EQ(renamed.changes.at(item).posixPath(), dir.file(c.expected));
        EXPECT_EQ(fileContents(dir.file(c.expected)), "kept");
        // One entry in the folder means the item was moved: a copy under the new name would leave
        // two.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST_F(ListCommands, ACaseChangeNeverReplacesAnItemAndLeavesTheRootOut) {
    TempDir dir;
    const Path upper = pathOf(dir.write("Notes.txt", "upper"));
    const Path lower = pathOf(dir.write("notes.txt", "lower"));
    const Path other = pathOf(dir.write("Other"));
    const Path root = FileSystems::defaultFileSystem()->rootPath();
    // Of the three, "Notes.txt" is blocked by the existing "notes.txt", the root has no name to
    // change, and only "Other" can move.
    select({upper, root, other});
    LogCapture log;

    store->perform(ChangeCaseFormat(rename::CaseFormat::lower));
    ASSERT_TRUE(processEventsUntil([&] { return !events->renamed.empty(); }));

    const ItemsRenamed& renamed = events->renamed.front();
    // A refused item makes the whole change unsuccessful, yet the event still carries the items
    // that did move.
    EXPECT_FALSE(renamed.wasSuccessful);
    EXPECT_EQ(namesOf(renamed.changes), (std::map<QString, QString>{{"Other", "other"}}));
    EXPECT_EQ(fileContents(dir.file("Notes.txt")), "upper");
    EXPECT_EQ(fileContents(dir.file("notes.txt")), "lower");
    // The log gives the new base name without its extension, so it ends in "notes" and not
    // "notes.txt".
    EXPECT_TRUE(log.contains("failed to change item name: " + upper.posixPath() + " -> notes. error="));
    (void)lower;
}

// A name that is not UTF-8 has no text that gives its bytes back: converting it would damage it.
TEST_F(ListCommands, ACaseChangeLeavesANameThatIsNotTextAlone) {
    TempDir dir;
    // In UTF-8 the byte 0xE9 must be followed by continuation bytes, and the dot is not one, so
    // this name does not decode.
    const std::string name = "caf\xe9.txt";
    const Path item = pathOf(dir.write(name, "bytes"));
    select({item});
    LogCapture log;

    store->perform(ChangeCaseFormat(rename::CaseFormat::upper));
    ASSERT_TRUE(processEventsUntil([&] { return !events->renamed.empty(); }));

    // The event comes even when nothing was renamed; it then carries no changes, and the test can
    // wait for it.
    EXPECT_TRUE(events->renamed.front().changes.empty());
    EXPECT_EQ(fs::file_size(dir.file(name)), 5u);  // its name is not text, so QFile cannot open it
    EXPECT_TRUE(log.contains("failed to change item name: "));
}

TEST_F(ListCommands, ChosenItemsAreAddedInThePanelsOrder) {
    TempDir dir;
    const Path b = pathOf(dir.write("b"));
    const Path a = pathOf(dir.write("a"));
    auto panels = std::make_shared<FakePanels>();
    // "b" stands before "a" on purpose: a list sorted by name would not pass.
    panels->items = std::vector<Path>{b, a};
    OpenPanels::install(panels);
    LogCapture log;

    store->perform(SelectItemsToAdd());
    EXPECT_TRUE(rowsBecome({"b", "a"}));
    EXPECT_TRUE(panels->onlyFoldersAndFiles);
    EXPECT_TRUE(log.contains("passing msg to event loop. message=[[" + b.posixPath() + ", " + a.posixPath() + "]]"));
    OpenPanels::install(nullptr);
}

TEST_F(ListCommands, AddingContentsAddsEveryEntryButNotTheFolders) {
    TempDir dir;
    const Path full = pathOf(dir.mkdir("full"));
    dir.write("full/.hidden");
    dir.write("full/shown");
    dir.mkdir("full/inner");
    const Path empty = pathOf(dir.mkdir("empty"));
    const Path file = pathOf(dir.write("plain file"));
    auto panels = std::make_shared<FakePanels>();
    OpenPanels::install(panels);

    // Only "full" has entries to give: a hidden file, a plain file and the folder "inner", which
    // is listed itself and not opened. The plain file has no contents to list and the empty folder
    // has none either, so three rows come.
    panels->items = std::vector<Path>{full, file, empty};
    store->perform(SelectContainersToAdd());
    ASSERT_TRUE(processEventsUntil([&] { return rowNames().size() == 3; }));
    std::vector<QString> names = rowNames();
    // A directory gives its entries in no fixed order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<QString>{".hidden", "inner", "shown"}));
    // The two commands set up the panel differently: SelectItemsToAdd sets this flag and
    // SelectContainersToAdd leaves it false.
    EXPECT_FALSE(panels->onlyFoldersAndFiles);

    // An empty folder adds nothing, but its event still comes, so the window redraws.
    const int before = events->added;
    panels->items = std::vector<Path>{empty};
    store->perform(SelectContainersToAdd());
    // The row count does not change here, so the count of added events is the only thing to wait
    // for.
    EXPECT_TRUE(processEventsUntil([&] { return events->added == before + 1; }));
    EXPECT_EQ(rowNames().size(), 3u);
    OpenPanels::install(nullptr);
}

TEST_F(ListCommands, RemovingWithoutTheTrashLeavesTheItemsOnDisk) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    // "a" is listed twice, so one selected path has to take two rows away.
    addRows({a, b, a});
    select({a});

    store->perform(RemoveSelectedItems(false));
    // Checked without running the event loop: with no Trash involved the rows are gone when
    // perform() returns.
    EXPECT_EQ(rowNames(), std::vector<QString>{"b"});
    EXPECT_TRUE(fs::exists(dir.file("a")));
    EXPECT_TRUE(store->state().selectedItems().empty());
    // The selection is cleared once for the command, not once for each of the two rows it removed.
    EXPECT_EQ(store->state().selectionClears, 1);
}

// Only the rows of items that reached the Trash go; one that could not be trashed stays listed.
TEST_F(ListCommands, TrashingRemovesTheRowsOfWhatReachedTheTrash) {
    TempDir dir;
    // Sends the Trash into the temporary folder, where the test can look under data/Trash/files,
    // and keeps the user's own Trash out of it. The variable is restored before the folder goes,
    // since this is declared after dir.
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.mkdir("data"));
    const Path kept = pathOf(dir.write("kept"));
    const Path trashed = pathOf(dir.write("trashed", "gone"));
    const Path missing = pathOf(dir.file("missing"));
    addRows({kept, trashed, missing});
    // "missing" is selected but was never written, so it is the one that fails; "kept" is on disk
    // but not selected.
    select({trashed, missing});
    LogCapture log;

    store->perform(RemoveSelectedItems(true));
    ASSERT_TRUE(processEventsUntil([&] { return !events->removed.empty(); }));
    // The event names only what was trashed, and the rows follow the event: "missing" was selected
    // too and keeps its row.
    EXPECT_EQ(events->removed.front(), std::vector<Path>{trashed});
    EXPECT_EQ(rowNames(), (std::vector<QString>{"kept", "missing"}));
    EXPECT_FALSE(fs::exists(dir.file("trashed")));
    EXPECT_EQ(fileContents(dir.file("data/Trash/files/trashed")), "gone");
    EXPECT_TRUE(log.contains("failed to recycle items. item=" + missing.posixPath() + " error="));
    EXPECT_TRUE(log.contains("recycled items successfully. items=[" + trashed.posixPath() + "]"));
}

// What is already where a command would put it is no failure: an item listed twice goes to the
// Trash once, and a name already in the case asked for stays as it is.
TEST_F(ListCommands, AnItemAlreadyWhereTheCommandPutsItIsNoFailure) {
    TempDir dir;
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.mkdir("data"));
    const Path twice = pathOf(dir.write("twice", "gone"));
    const Path kept = pathOf(dir.write("kept"));
    addRows({twice, kept, twice});
    // The same path is selected twice. Once the first has moved the file, the second finds nothing
    // at the path, and that must not be logged as a failure.
    select({twice, twice});
    LogCapture log;
    store->perform(RemoveSelectedItems(true));
    // Both rows of the item go although the removal names it once.
    ASSERT_TRUE(rowsBecome({"kept"}));
    EXPECT_EQ(events->removed.front(), std::vector<Path>{twice});
    EXPECT_EQ(fileContents(dir.file("data/Trash/files/twice")), "gone");
    EXPECT_FALSE(log.contains("failed to recycle items."));

    const Path lower = pathOf(dir.write("notes.txt", "lower"));
    const Path upper = pathOf(dir.write("Other.txt"));
    // "notes.txt" is already lower case and "Other.txt" comes twice, so three selected items make
    // a single change.
    select({lower, upper, upper});
    store->perform(ChangeCaseFormat(rename::CaseFormat::lower));
    ASSERT_TRUE(processEventsUntil([&] { return !events->renamed.empty(); }));
    const ItemsRenamed& renamed = events->renamed.front();
    // An item that needed no change counts neither as a failure nor as a change.
    EXPECT_TRUE(renamed.wasSuccessful);
    EXPECT_EQ(namesOf(renamed.changes), (std::map<QString, QString>{{"Other.txt", "other.txt"}}));
    EXPECT_EQ(fileContents(dir.file("notes.txt")), "lower");
    EXPECT_FALSE(log.contains("failed to change item name"));
}

TEST_F(ListCommands, TrashingNothingThatCanBeTrashedRemovesNoRow) {
    TempDir dir;
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.mkdir("data"));
    const Path missing = pathOf(dir.file("missing"));
    addRows({missing});
    select({missing});
    LogCapture log;

    store->perform(RemoveSelectedItems(true));
    // No event follows when nothing was trashed, so the log line is the sign that the command has
    // finished.
    ASSERT_TRUE(processEventsUntil([&] { return log.contains("failed to recycle items."); }));
    // Gives a removal event that should not exist the chance to arrive before its absence is
    // checked.
    processPendingEvents();
    EXPECT_TRUE(events->removed.empty());
    EXPECT_EQ(rowNames(), std::vector<QString>{"missing"});
}

TEST_F(ListCommands, AnInPlaceRenameMovesTheItemOrSaysWhyNot) {
    struct Case {
        const char* what;
        QString newName;
        bool renamed;
        bool alert;
    };
    // The two flags are separate because the same name again does neither: nothing moves and
    // nobody is alerted. Each other refused name raises one alert.
    const std::vector<Case> cases = {
        {"a new name", "renamed.txt", true, false},
        {"the same name", "item.txt", false, false},
        {"the name of another item", "other.txt", false, true},
        {"a name with a separator", "a/b", false, true},
        {"an empty name", "", false, true},
        {"a name of dots", "..", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const Path item = pathOf(dir.write("item.txt", "mine"));
        dir.write("other.txt", "theirs");
        // A new fake for each case starts with no alerts, so the counts below belong to this case
        // alone.
        auto alerts = std::make_shared<FakeAlerts>();
        Alerts::install(alerts);
        events->renamed.clear();
        LogCapture log;

        store->perform(SimpleRename(item, c.newName));
        if (c.renamed) {
            ASSERT_TRUE(processEventsUntil([&] { return !events->renamed.empty(); }));
            EXPECT_EQ(namesOf(events->renamed.front().changes),
                      (std::map<QString, QString>{{"item.txt", c.newName}}));
            EXPECT_EQ(fileContents(dir.file(c.newName.toStdString())), "mine");
        } else if (c.alert) {
            ASSERT_TRUE(processEventsUntil([&] { return !alerts->shown.empty(); }));
            EXPECT_EQ(alerts->shown.front().message, QStringLiteral("Name change failed"));
            EXPECT_EQ(alerts->shown.front().buttons, QStringList{"OK"});
            EXPECT_EQ(alerts->shown.front().style, AlertRequest::Style::warning);
            // The alert has to be shown from the main thread, even if the renaming failed
            // elsewhere.
            EXPECT_FALSE(alerts->ranOffMain);
            EXPECT_TRUE(log.contains("failed to rename file. error="));
        }
        // The case with the same name leaves nothing to wait for, so the background work is
        // drained instead. The order matters: that work may post events, which the next line then
        // delivers.
        Dispatch::backgroundQueue().waitForDone();
        processPendingEvents();
        EXPECT_EQ(events->renamed.size(), c.renamed ? 1u : 0u);
        EXPECT_EQ(alerts->shown.size(), c.alert ? 1u : 0u);
        // Holds for every case, above all for the name already taken: the file that has it is not
        // overwritten.
        EXPECT_EQ(fileContents(dir.file("other.txt")), "theirs");
        if (!c.renamed) {
            EXPECT_EQ(fileContents(dir.file("item.txt")), "mine");
        }
        Alerts::install(nullptr);
    }
}

TEST_F(ListCommands, ClearingACodeZeroesItsBytesAndInvalidatesOnce) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    QByteArray info(32, '\0');
    // The type "TEXT" fills bytes 0 to 3 and the creator "ttxt" bytes 4 to 7; the flags begin at
    // byte 8.
    info.replace(0, 8, "TEXTttxt");
    info[8] = char(0x40);  // invisible: a flag the clearing must keep
    const std::string file = dir.write("coded");
    ASSERT_EQ(::setxattr(file.c_str(), "user.com.apple.FinderInfo", info.constData(), size_t(info.size()), 0), 0);
    const auto finderInfo = [&] {
        // The buffer is twice the expected 32 bytes, so a value that grew would be seen. A failed
        // read gives -1, which becomes an empty array and cannot equal the expected bytes.
        QByteArray value(64, '\0');
        const ssize_t length = ::getxattr(file.c_str(), "user.com.apple.FinderInfo", value.data(), size_t(value.size()));
        return value.left(int(std::max<ssize_t>(length, 0)));
    };
    // The second item does not exist. The command still clears the first one and still ends in a
    // single invalidation.
    select({pathOf(file), pathOf(dir.file("missing"))});

    store->perform(ClearCreatorCommand());
    ASSERT_TRUE(processEventsUntil([&] { return events->invalidated == 1; }));
    QByteArray expected = info;
    // Only "ttxt" turns to zeros: the type, the flag byte 0x40 and the length of 32 must come back
    // unchanged.
    expected.replace(4, 4, QByteArray(4, '\0'));
    EXPECT_EQ(finderInfo(), expected);

    store->perform(ClearTypeCommand());
    ASSERT_TRUE(processEventsUntil([&] { return events->invalidated == 2; }));
    expected.replace(0, 4, QByteArray(4, '\0'));
    EXPECT_EQ(finderInfo(), expected);
    // Drains both sides so that a further invalidation, for example one for each item, would be
    // counted before the check.
    Dispatch::backgroundQueue().waitForDone();
    processPendingEvents();
    EXPECT_EQ(events->invalidated, 2);
    // The version in the state goes up once with each invalidation, two commands making 2.
    EXPECT_EQ(store->state().loadedDataVersion, 2);
}

// An item that takes no write (here an immutable file) fails the clearing, and the user is told
// which item and which code.
TEST_F(ListCommands, AClearingThatCannotBeWrittenAlertsWithTheItemAndTheCode) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    QByteArray info(32, '\0');
    info.replace(0, 8, "TEXTttxt");
    const std::string file = dir.write("coded.txt");
    ASSERT_EQ(::setxattr(file.c_str(), "user.com.apple.FinderInfo", info.constData(), size_t(info.size()), 0), 0);
    // Opened before the file is made immutable and kept open, so the same descriptor can take the
    // flag off again at the end.
    const int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    // The comma expression adds the bit to the flags just read and then writes them back, so the
    // file's other flags are kept. If either call fails the test is skipped, before any alert fake
    // is installed.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
        ::close(fd);
        GTEST_SKIP() << "cannot make a file immutable here (needs CAP_LINUX_IMMUTABLE)";
    }
    auto alerts = std::make_shared<FakeAlerts>();
    Alerts::install(alerts);
    select({pathOf(file)});

    store->perform(ClearTypeCommand());
    // The result is stored and asserted later: an assertion here would leave the test with the
    // file still immutable, the descriptor open and the fake installed.
    const bool alerted = processEventsUntil([&] { return !alerts->shown.empty(); });
    Dispatch::backgroundQueue().waitForDone();
    // Has to happen before dir goes out of scope, because an immutable file cannot be deleted and
    // the temporary folder would stay behind.
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    Alerts::install(nullptr);
    ASSERT_TRUE(alerted);
    EXPECT_EQ(alerts->shown.front().message, QString::fromUtf8("The type code of “coded.txt” could not be changed."));
    EXPECT_FALSE(alerts->shown.front().informativeText.isEmpty());
}

// The folder of a listed item swapped for a link to another folder holding a file of the same
// name (`mv d d.real; ln -s home d`) after its row was read: clearing its codes, renaming it in
// place and trashing it each leave that other file alone and say why.
TEST_F(ListCommands, AnItemWhoseFolderWasSwappedForALinkIsRefusedWithAnAlert) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.mkdir("data"));
    // Eight bytes of codes and 24 zeros make the full 32-byte attribute.
    const QByteArray codes = QByteArray("TEXTttxt") + QByteArray(24, '\0');
    const std::string shown = dir.write("d/report.txt", "shown");
    const std::string mine = dir.write("home/report.txt", "mine");
    // Both files get the same codes, so a clearing that reached either of them would show in the
    // check at the end.
    for (const std::string& file : {shown, mine})
        ASSERT_EQ(::setxattr(file.c_str(), "user.com.apple.FinderInfo", codes.constData(), size_t(codes.size()), 0), 0);
    addRows({pathOf(shown)});
    // Taken from the row before the swap, so it carries the identity of the file that was listed.
    // A path made afterwards from the same text would lead to the other file.
    const Path row = store->state().rows->front()->source();
    ASSERT_TRUE(row.identity()) << "the row holds the item it read";
    EXPECT_EQ(*row.identity(), *pathOf(shown).held().identity()) << "and acts on it while its path leads to it";
    // After these two steps d/report.txt leads to home/report.txt, while the listed file lies in
    // d.real. The path text still works, so only the identity can tell the two apart.
    ASSERT_EQ(::rename(dir.file("d").c_str(), dir.file("d.real").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("home").c_str(), dir.file("d").c_str()), 0);
    select({row});
    auto alerts = std::make_shared<FakeAlerts>();
    Alerts::install(alerts);
    const auto messages = [&] {
        // The messages are copied under the fake's lock, as alerts may be added while the test
        // polls.
        std::lock_guard lock(alerts->mutex);
        QStringList shown;
        for (const AlertRequest& request : alerts->shown) shown << request.message;
        return shown;
    };

    // The four commands start without waiting for each other. None of them may remove the row or
    // change the file, or the next would meet a different situation.
    store->perform(ClearTypeCommand());
    store->perform(ClearCreatorCommand());
    store->perform(SimpleRename(row, QStringLiteral("renamed.txt")));
    store->perform(RemoveSelectedItems(true));
    const QString refusal = "\u201Creport.txt\u201D has been moved or replaced since it was shown";
    // Needs exactly four equal messages, one from each command, so a missing or differently worded
    // alert fails the test.
    EXPECT_TRUE(processEventsUntil([&] { return messages() == QStringList(4, refusal); }))
        << messages().join(" | ").toStdString();
    Alerts::install(nullptr);
    // Looks at both files: the one the link leads to and the listed one in its renamed folder.
    // Neither may have lost its codes.
    for (const std::string& file : {mine, dir.file("d.real/report.txt")}) {
        QByteArray value(32, '\0');
        EXPECT_EQ(::getxattr(file.c_str(), "user.com.apple.FinderInfo", value.data(), size_t(value.size())), 32);
        EXPECT_EQ(value, codes) << file;
    }
    EXPECT_EQ(fileContents(mine), "mine");
    EXPECT_FALSE(fs::exists(dir.file("home/renamed.txt")));
    EXPECT_FALSE(fs::exists(dir.file("data/Trash/files/report.txt")));
    // A refused item keeps its row, even after the attempt to trash it.
    EXPECT_EQ(rowNames(), std::vector<QString>{"report.txt"});
}

TEST(RowBatches, RowsComeInOrderAndInBatches) {
    TempDir dir;
    std::vector<Path> items;
    for (int i = 0; i < 5; ++i) items.push_back(pathOf(dir.write("f" + std::to_string(i))));

    std::vector<std::vector<QString>> batches;
    // The callback writes to local variables that are checked right after the call, which works
    // because every batch is handed over before inBatches returns.
    RowBuilds::inBatches(
        items, [&](std::vector<Path> batch, std::vector<PathListItem::Row> rows) {
            // Each batch brings the paths and their rows side by side, and the same index means
            // the same item in both.
            EXPECT_EQ(batch.size(), rows.size());
            for (size_t i = 0; i < batch.size(); ++i) EXPECT_EQ(rows[i]->source(), batch[i]);
            batches.push_back(namesOf(rows));
            return true;
        },
        0);
    // With 0 as the last argument each row comes in a batch of its own.
    EXPECT_EQ(batches, (std::vector<std::vector<QString>>{{"f0"}, {"f1"}, {"f2"}, {"f3"}, {"f4"}}));

    batches.clear();
    RowBuilds::inBatches(
        items, [&](std::vector<Path>, std::vector<PathListItem::Row> rows) {
            batches.push_back(namesOf(rows));
            return true;
        },
        60'000);
    // With 60'000 all five rows come together in one batch.
    EXPECT_EQ(batches, (std::vector<std::vector<QString>>{{"f0", "f1", "f2", "f3", "f4"}}));

    int calls = 0;
    // Returning false stops the building: the first call gives 1 < 2 and goes on, the second gives
    // 2 < 2 and ends it, with three items never handed over.
    RowBuilds::inBatches(
        items, [&](std::vector<Path>, std::vector<PathListItem::Row>) { return ++calls < 2; }, 0);
    EXPECT_EQ(calls, 2);

    // A long list is built by several threads; its rows still come in the items' order.
    auto stub = std::make_shared<StubFileSystem>();
    std::vector<Path> many;
    for (int i = 0; i < 5000; ++i) many.push_back(stub->path(QStringLiteral("/stub/%1").arg(i)));
    std::vector<Path> handedOver;
    RowBuilds::inBatches(
        many, [&](std::vector<Path> batch, std::vector<PathListItem::Row> rows) {
            for (size_t i = 0; i < batch.size(); ++i) {
                EXPECT_EQ(rows[i]->source(), batch[i]);
                handedOver.push_back(batch[i]);
            }
            return true;
        },
        0);
    // Joining the batches must give back the input exactly, with no item lost, repeated or out of
    // place; how they were cut is not checked.
    EXPECT_EQ(handedOver, many);

    calls = 0;
    // An empty list still makes one call, with empty vectors, so a caller that acts on a batch
    // hears about it.
    RowBuilds::inBatches({}, [&](std::vector<Path> batch, std::vector<PathListItem::Row> rows) {
        EXPECT_TRUE(batch.empty() && rows.empty());
        ++calls;
        return true;
    });
    EXPECT_EQ(calls, 1);
}

namespace {

// The tests dereference the returned pointer inside the call that uses it. The temporary lives
// until that call ends, so the rule must not be kept by reference any longer.
std::shared_ptr<rename::BasicRenamingStrategy> prefixRule(const QString& prefix) {
    auto rule = std::make_shared<rename::BasicRenamingStrategy>();
    rule->setPrefix(prefix);
    return rule;
}

// The renaming the list window's sheet does: each item on its own.
std::unordered_map<Path, Path> renameByRule(const std::vector<Path>& items, const rename::RenamingStrategy& rule) {
    // An item that fails is absent from the moves, while the others are still renamed.
    return rename::renameByRule(items, rule, rename::BatchFailure::skipsTheItem).moves;
}

}  // namespace

// A folder and an item inside it, both selected: the item moves first, and its new place is told
// inside the folder's new place.
TEST(ListRenameByRule, ItemsInsideARenamedFolderEndWhereTheyAreNow) {
    TempDir dir;
    const Path folder = pathOf(dir.mkdir("folder"));
    const Path inner = pathOf(dir.write("folder/inner.txt", "in"));
    const auto moves = renameByRule({folder, inner}, *prefixRule("x-"));

    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves.at(folder).posixPath(), dir.file("x-folder"));
    // The file first becomes folder/x-inner.txt and lands in x-folder when its parent is renamed.
    // With the folder first, the path of the inner item would lead nowhere by the time its turn
    // came.
    EXPECT_EQ(moves.at(inner).posixPath(), dir.file("x-folder/x-inner.txt"));
    EXPECT_EQ(fileContents(moves.at(inner).posixPath()), "in");
    // The new path still knows that it is a folder, which its URL shows by the closing slash.
    EXPECT_TRUE(moves.at(folder).url().path().endsWith('/'));
}

TEST(ListRenameByRule, AnItemThatCannotMoveIsLoggedAndTheOthersGoOn) {
    TempDir dir;
    const Path a = pathOf(dir.write("a", "a"));
    const Path b = pathOf(dir.write("b", "b"));
    dir.write("x-a", "taken");
    const Path unchanged = pathOf(dir.write("x-same", "same"));
    LogCapture log;

    // "x-a" is taken, so "a" stays; the root has no folder to be renamed in.
    const auto moves = renameByRule({a, FileSystems::defaultFileSystem()->rootPath(), b}, *prefixRule("x-"));
    EXPECT_EQ(namesOf(moves), (std::map<QString, QString>{{"b", "x-b"}}));
    EXPECT_EQ(fileContents(dir.file("x-a")), "taken");
    EXPECT_EQ(fileContents(dir.file("a")), "a");
    EXPECT_TRUE(log.contains("failed to rename item: " + a.posixPath() + ". error="));

    // A name the rule leaves as it is does not move at all.
    EXPECT_TRUE(renameByRule({unchanged}, *prefixRule("")).empty());
    EXPECT_EQ(fileContents(dir.file("x-same")), "same");
}

TEST(AncestorEntries, TheItemComesFirstThenEachFolderUpToTheVolume) {
    auto fileSystem = std::make_shared<StubFileSystem>();
    // The path exists only in the stub, so the entries depend on no folder of the machine that
    // runs the test.
    const auto entries = ancestorEntries(fileSystem->path(QStringLiteral("/Users/ann/Documents/a.txt")));
    std::vector<QString> titles;
    std::vector<QString> paths;
    for (const AncestorEntry& entry : entries) {
        titles.push_back(entry.title);
        paths.push_back(entry.path.description());
    }
    // The root closes the list under the title "Unknown", while its path below is "/". The other
    // titles are the names of their paths.
    EXPECT_EQ(titles, (std::vector<QString>{"a.txt", "Documents", "ann", "Users", "Unknown"}));
    EXPECT_EQ(paths, (std::vector<QString>{"/Users/ann/Documents/a.txt", "/Users/ann/Documents", "/Users/ann", "/Users", "/"}));
    // Each step up has to stay in the file system the item came from; the root must not be taken
    // from the default one.
    EXPECT_EQ(entries.back().path.fileSystem(), fileSystem);
}

/*
 * Puts a recording presenter in place of the file panels and checks what each Dialogs operation
 * asks for and what it does with the answer. An operation adds an entry to shown; the test then
 * calls that entry's completion as the user's choice would, lets background work settle and looks
 * at what a Received has recorded. The single-file chooser answers on the main thread inside the
 * completion, while the folder and multiple choosers answer on another thread, so results are read
 * after settle(). Requests from other threads need the main thread's events to be processed before
 * a panel is shown.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "utilities/Dispatch.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"
#include "files/FileSystems.h"
#include "files/ui/Dialogs.h"

using namespace tavrin;

namespace {

// Stands in for the real panels: keeps what each panel was asked for, to be answered by the test.
class Panels : public ::testing::Test {
protected:
    struct Shown {
        OpenPanelOptions options;
        // Kept so that the test can answer the panel, more than once if it likes.
        OpenPanelCompletion completion;
        bool onMainThread;
    };

    void SetUp() override {
        // The presenter captures this fixture, so TearDown has to take it out before the fixture
        // is destroyed.
        Dialogs::setPresenter([this](const OpenPanelOptions& options, OpenPanelCompletion completion) {
            shown.push_back({options, std::move(completion), Dispatch::isMainThread()});
        });
    }
    void TearDown() override {
        Dialogs::setPresenter(nullptr);
        // Callbacks may still be queued, and they refer to objects of the test.
        settle();
    }
    // Lets the callbacks that were handed to the background queue run.
    static void settle() {
        // The order matters: the background work is finished first, then the events it may have
        // posted to the main thread are processed.
        Dispatch::backgroundQueue().waitForDone();
        processPendingEvents();
    }
    static QUrl urlOf(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

    std::vector<Shown> shown;
};

// What a callback saw: the paths and whether it ran on the main thread.
struct Received {
    // Callbacks arrive on the main thread or on a background one, so both lists are changed under
    // this lock. The two stay in step: onMain[i] belongs to calls[i].
    std::mutex lock;
    std::vector<std::vector<Path>> calls;
    std::vector<bool> onMain;
    void record(std::vector<Path> paths) {
        std::lock_guard guard(lock);
        calls.push_back(std::move(paths));
        onMain.push_back(Dispatch::isMainThread());
    }
};

using Open = std::function<void(Received&)>;
struct Operation {
    const char* name;
    Open open;
    OpenPanelOptions expected;
};

// Tests pick operations by index: 0 is chooseFile, 2 is chooseDirectory and 3 is chooseFiles with
// both kinds. A new entry therefore belongs at the end.
const std::vector<Operation> operations{
    {"chooseFile", [](Received& r) { Dialogs::chooseFile(false, [&r](const Path& p) { r.record({p}); }); }, {.allowsMultipleSelection = false, .canChooseDirectories = false, .canChooseFiles = true, .title = "Choose an Item"}},
    {"chooseFile with folders", [](Received& r) { Dialogs::chooseFile(true, [&r](const Path& p) { r.record({p}); }); }, {.allowsMultipleSelection = false, .canChooseDirectories = true, .canChooseFiles = true, .title = "Choose an Item"}},
    {"chooseDirectory", [](Received& r) { Dialogs::chooseDirectory([&r](const Path& p) { r.record({p}); }); }, {.allowsMultipleSelection = false, .canChooseDirectories = true, .canChooseFiles = false, .title = "Choose a Folder"}},
    {"chooseFiles", [](Received& r) { Dialogs::chooseFiles(true, true, [&r](const std::vector<Path>& p) { r.record(p); }); }, {.allowsMultipleSelection = true, .canChooseDirectories = true, .canChooseFiles = true, .title = "Choose Items"}},
    {"chooseFiles folders only",
     [](Received& r) { Dialogs::chooseFiles(true, false, [&r](const std::vector<Path>& p) { r.record(p); }); },
     {.allowsMultipleSelection = true, .canChooseDirectories = true, .canChooseFiles = false, .title = "Choose Items"}},
};

}  // namespace

TEST_F(Panels, EachOperationAsksForItsKindOfItemsWithHiddenFilesShown) {
    for (const auto& operation : operations) {
        Received received;
        // Drops the panel of the operation before, whose completion refers to a Received that no
        // longer exists.
        shown.clear();
        operation.open(received);
        ASSERT_EQ(shown.size(), 1u) << operation.name;
        EXPECT_EQ(shown[0].options, operation.expected) << operation.name;
        // The expected options leave this field at its default, so the comparison above alone
        // would not show that it is true.
        EXPECT_TRUE(shown[0].options.showsHiddenFiles) << operation.name;
    }
}

TEST_F(Panels, APanelIsTitledWithWhatItChoosesForAsItsCallerSays) {
    Dialogs::chooseDirectory([](const Path&) {}, "Move to Folder");
    Dialogs::chooseFiles(
        true, true, [](const std::vector<Path>&) {}, "Choose Items to Get Info On");
    Dialogs::chooseFile(
        true, [](const Path&) {}, "Choose an Item to Copy From");
    settle();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].options.title, "Move to Folder");
    EXPECT_EQ(shown[1].options.title, "Choose Items to Get Info On");
    EXPECT_EQ(shown[2].options.title, "Choose an Item to Copy From");
}

TEST_F(Panels, CancellingOrConfirmingNothingCallsNothing) {
    TempDir dir;
    const QUrl file = urlOf(dir.write("file"));
    for (const auto& operation : operations) {
        Received received;
        shown.clear();
        operation.open(received);
        ASSERT_EQ(shown.size(), 1u);
        // A cancelled panel may still carry a selection, which must be ignored; the next line is
        // the reverse, a confirmed panel with nothing selected.
        shown[0].completion(ModalResponse::cancel, {file});
        shown[0].completion(ModalResponse::ok, {});
        settle();
        EXPECT_TRUE(received.calls.empty()) << operation.name;
    }
}

TEST_F(Panels, TheChoiceArrivesAsDefaultPathsOnEachOperationsThread) {
    TempDir dir;
    const std::string a = dir.write("a"), folder = dir.mkdir("folder"), hidden = dir.write(".hidden");
    // The order is not alphabetical, so the results show whether the order of the choice is kept.
    const QList<QUrl> choice{urlOf(hidden), urlOf(folder), urlOf(a)};
    struct Case {
        size_t operation;
        std::vector<std::string> expected;
        bool onMain;
    };
    // The operations for a single item take the first URL, here the hidden file, and
    // chooseDirectory hands it on although it is no folder: the kind is left to the panel.
    // chooseFiles hands on all three in order.
    for (const Case& c : {Case{0, {hidden}, true}, Case{2, {hidden}, false}, Case{3, {hidden, folder, a}, false}}) {
        const auto& operation = operations[c.operation];
        Received received;
        shown.clear();
        operation.open(received);
        ASSERT_EQ(shown.size(), 1u);
        shown[0].completion(ModalResponse::ok, choice);
        // Checked before settle() just for the main-thread case. For the others the background
        // callback may or may not have run by now, so nothing can be said yet.
        if (c.onMain) {
            EXPECT_EQ(received.calls.size(), 1u) << operation.name << ": called inside the completion";
        }
        settle();
        ASSERT_EQ(received.calls.size(), 1u) << operation.name;
        EXPECT_EQ(received.onMain[0], c.onMain) << operation.name;
        std::vector<std::string> got;
        for (const Path& path : received.calls[0]) {
            EXPECT_EQ(path.fileSystem(), FileSystems::defaultFileSystem());
            // The URLs of the choice have no slash at the end, even the folder's, so it is the
            // operation that has to add it.
            EXPECT_EQ(path.url(), Path::fileUrlForItem(path.posixPath())) << "a folder's URL ends in /";
            // Chosen items are held as they were chosen, for the commands that act on them later.
            if (!c.onMain) { EXPECT_TRUE(path.identity()) << operation.name; }
            got.push_back(path.posixPath());
        }
        EXPECT_EQ(got, c.expected) << operation.name;
    }
}

// A URL whose path holds a NUL names another item to every system call: it is not chosen.
TEST_F(Panels, AChosenUrlHoldingANulIsLeftOut) {
    TempDir dir;
    const std::string a = dir.write("a");
    Received received;
    operations[3].open(received);
    ASSERT_EQ(shown.size(), 1u);
    // The URL with the NUL comes first, so leaving it out must not end the handling of the good
    // one after it.
    shown[0].completion(ModalResponse::ok, {QUrl(urlOf(a).toString() + "%00.txt"), urlOf(a)});
    settle();
    ASSERT_EQ(received.calls.size(), 1u);
    ASSERT_EQ(received.calls[0].size(), 1u);
    EXPECT_EQ(received.calls[0][0].posixPath(), a);
}

TEST_F(Panels, APanelAskedForFromABackgroundThreadIsShownOnTheMainThread) {
    Received received;
    std::thread asker([&] { operations[2].open(received); });
    // The thread ends before the main thread processes events, so asking for a panel must not wait
    // for it to be shown; if it did, this join would hang.
    asker.join();
    ASSERT_TRUE(processEventsUntil([&] { return !shown.empty(); }));
    EXPECT_TRUE(shown[0].onMainThread);
}

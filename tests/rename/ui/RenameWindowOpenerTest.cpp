/*
 * Drives real rename dialogs through their widgets and checks what reaches the disk, the alerts
 * and the global store. The fixture opens a dialog over its own store, types a suffix rule and
 * presses the execute button; the renames run in the background, so the tests then pump the event
 * loop until the state they wait for appears. Two tests rename files in a temporary folder, one
 * holds the moves back to look at the window meanwhile, and the last goes through the installed
 * opener and the shared store.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "app/GlobalStore.h"
#include "app/WindowOpeners.h"
#include "app/commands/WindowOpening.h"
#include "rename/ui/RenameDialog.h"
#include "rename/ui/RenameWindowOpener.h"
#include "support/EventLoop.h"
#include "support/FakeAlerts.h"
#include "support/FileContents.h"
#include "support/PathOf.h"
#include "support/StubFileSystem.h"
#include "support/TempDir.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

// Moves that wait until the test lets them go, and say on which thread they ran.
class HeldMoves : public StubFileSystem {
public:
    // Shared, because every move waits on the same release. It has to be set before the first
    // move, as waiting on an empty future is undefined.
    std::shared_future<void> released;
    std::atomic<int> moves{0};
    std::atomic<bool> onMain{false};

    MoveResult move(const Path&, const Path&) override {
        onMain = onMain || Dispatch::isMainThread();
        released.wait_for(std::chrono::seconds(5));  // a move made on the main thread would never be let go
        ++moves;
        return MoveResult::success();
    }
};

struct RenameWindowTest : ::testing::Test {
    TempDir dir;
    Store<GlobalState> globalStore{GlobalState{}};
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();

    void SetUp() override { Alerts::install(alerts); }
    // Jobs are waited for first, while the fake alerts are still installed and the folder still
    // exists; the openers are then reset so that what one test registers does not reach the next.
    void TearDown() override {
        Dispatch::backgroundQueue().waitForDone();
        Alerts::install(nullptr);
        WindowOpeners::shared() = WindowOpeners{};
    }

    // The pointer turns null when the dialog is deleted, so a test may go on holding it after the
    // window has closed.
    QPointer<RenameDialog> open(const std::vector<Path>& items) {
        auto* dialog = new RenameDialog(items, renameInBackground(), &globalStore);
        dialog->show();
        EXPECT_TRUE(processEventsUntil([&] { return dialog->store().state().items.kindsKnown(); }));
        processPendingEvents();  // the controls drawn from that state
        return dialog;
    }

    // The rule of this test: "-2" added to each name, before its extension.
    static void addSuffix(RenameDialog* dialog) {
        auto* mode = dialog->findChild<QComboBox*>("nameModificationType");
        mode->setCurrentIndex(5);
        // Setting the index in code does not emit `activated`, which Qt keeps for a choice by the
        // user, so it is sent by hand.
        Q_EMIT mode->activated(5);
        QTest::keyClicks(dialog->findChild<QLineEdit*>("suffixField"), "-2");
        processPendingEvents();
    }
    static void execute(RenameDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("executeButton"), Qt::LeftButton);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
};

}  // namespace

TEST_F(RenameWindowTest, ExecuteRenamesTheItemsAndTheWindowClosesOnSuccess) {
    const std::vector<Path> items = {pathOf(dir.write("a.txt", "a")), pathOf(dir.write("b.txt", "b"))};
    QPointer<RenameDialog> dialog = open(items);
    addSuffix(dialog);
    execute(dialog);
    ASSERT_TRUE(processEventsUntil([&] { return !globalStore.state().isActive(dialog); }));
    EXPECT_TRUE(exists("a-2.txt"));
    EXPECT_TRUE(exists("b-2.txt"));
    EXPECT_FALSE(exists("a.txt"));
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(RenameWindowTest, AMoveThatWouldReplaceStopsTheBatchAndTheDialogSaysSo) {
    const std::vector<Path> items = {pathOf(dir.write("a.txt", "a")), pathOf(dir.write("b.txt", "b")),
                                     pathOf(dir.write("c.txt", "c"))};
    // The target of the second item is taken, so the batch has one move before the failure, the
    // failing one, and one after it.
    dir.write("b-2.txt", "someone else's");
    QPointer<RenameDialog> dialog = open(items);
    addSuffix(dialog);
    execute(dialog);
    ASSERT_TRUE(processEventsUntil([&] { return !alerts->shown.empty(); }));
    const AlertRequest& alert = alerts->shown[0];
    EXPECT_TRUE(alert.message.contains("b.txt") && alert.message.contains("b-2.txt")) << alert.message.toStdString();
    EXPECT_TRUE(alert.informativeText.contains(
        QString::fromStdString(std::make_error_code(std::errc::file_exists).message())))
        << alert.informativeText.toStdString();
    EXPECT_TRUE(exists("a-2.txt")) << "renamed before the failure, it stays renamed";
    EXPECT_EQ(fileContents(dir.file("b-2.txt")), "someone else's") << "nothing is replaced";
    EXPECT_TRUE(exists("b.txt"));
    EXPECT_TRUE(exists("c.txt")) << "after the failure nothing is touched";
    EXPECT_FALSE(exists("c-2.txt"));
    // a.txt is done and leaves the list; the item that failed and the one never reached stay, in
    // their order.
    EXPECT_EQ(dialog->store().state().items.paths(), (std::vector<Path>{items[1], items[2]}));
    EXPECT_TRUE(globalStore.state().isActive(dialog));
    // The window is still open after a failure and was given the fixture's store, so it has to go
    // before that store does.
    delete dialog;
}

TEST_F(RenameWindowTest, TheMovesRunOffTheMainThreadAndExecuteWaitsForThem) {
    auto fileSystem = std::make_shared<HeldMoves>();
    std::promise<void> release;
    fileSystem->released = release.get_future().share();
    const std::vector<Path> items = {fileSystem->path("/folder/a.txt"), fileSystem->path("/folder/b.txt")};
    QPointer<RenameDialog> dialog = open(items);
    addSuffix(dialog);

    execute(dialog);  // returns while the moves wait
    processPendingEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->findChild<QPushButton*>("executeButton")->isEnabled());
    execute(dialog);  // a second press while renaming does nothing
    // One release frees both moves. Two items give a count of 2; a batch started by the second
    // press would add to it.
    release.set_value();
    ASSERT_TRUE(processEventsUntil([&] { return !globalStore.state().isActive(dialog); }));
    EXPECT_EQ(fileSystem->moves, 2);
    EXPECT_FALSE(fileSystem->onMain);
}

TEST_F(RenameWindowTest, TheOpenerShowsANewDialogForEachRequest) {
    installRenameWindowOpener();
    const std::vector<Path> items = {pathOf(dir.write("a.txt"))};
    WindowOpening::rename(items);
    WindowOpening::rename(items);
    std::vector<QPointer<RenameDialog>> dialogs;
    ASSERT_TRUE(processEventsUntil([&] {
        // The search runs again on each poll, so the list starts empty or the first dialog would
        // be counted twice.
        dialogs.clear();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<RenameDialog*>(widget); dialog && dialog->isVisible())
                dialogs.emplace_back(dialog);
        }
        return dialogs.size() == 2;
    }));
    for (const auto& dialog : dialogs) {
        EXPECT_FALSE(dialog->isSheet());
        EXPECT_EQ(dialog->store().state().items.paths(), items);
        EXPECT_TRUE(GlobalStore::shared().state().isActive(dialog));
        // No events are processed between closing and the check, so the window has to leave the
        // shared store within `close` itself.
        dialog->close();
        EXPECT_FALSE(GlobalStore::shared().state().isActive(dialog));
    }
}

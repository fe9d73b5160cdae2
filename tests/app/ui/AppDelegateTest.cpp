/*
 * Drives an AppDelegate through launch, file drops, bus activation, menu commands and emptying the
 * trash, with its outside effects replaced by recorders. The fixture points the data home,
 * settings and logs into a temporary directory, and installs window openers that write a line to
 * opened instead of showing a window. makeDelegate then builds a delegate on fake keys, modifiers,
 * file manager and trashes. Settings, openers and alerts are shared by the whole process, so
 * table-driven tests set or remove a setting for each case and TearDown takes the shared hooks
 * away. Much of the work is queued, which is why tests run pending events before they compare.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QMenuBar>
#include <QThreadPool>
#include <QTimer>

#include <filesystem>
#include <tuple>

#include "app/AppPreferences.h"
#include "app/ApplicationEvents.h"
#include "app/WindowOpeners.h"
#include "app/ui/AppDelegate.h"
#include "main_menu/MenuWindow.h"
#include "main_menu/MainMenu.h"
#include "platform/Alerts.h"
#include "utilities/Dispatch.h"
#include "app/DropKeys.h"
#include "platform/FileManagerControl.h"
#include "platform/Log.h"
#include "platform/TrashDirectory.h"
#include "platform/UserDefaults.h"
#include "support/EventLoop.h"
#include "support/FakeAlerts.h"
#include "support/FakeKeySource.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/ScopedEnv.h"

using namespace tavrin;

namespace {

// Stands in for the desktop's file manager. It notes the relaunch flag of each request and calls
// done before quit returns, with nullopt for success or the text in failure as the reason.
class RecordingFileManager : public FileManagerControl {
public:
    std::vector<bool> relaunches;
    std::optional<QString> failure;
    void quit(bool relaunch, Completion done) override {
        relaunches.push_back(relaunch);
        done(failure);
    }
};

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The home trash is looked up under XDG_DATA_HOME, so this must be in place before a test
        // empties the trash; otherwise the real one would be emptied.
        dataHome_.emplace("XDG_DATA_HOME", dir.mkdir("data"));
        UserDefaults::setStandardPath(QString::fromStdString(dir.file("Tavrin.conf")));
        // Builds an opener that logs its window and the item names: two items a and b given to
        // fileInfo become "info:a,b", and an empty list window becomes "list:".
        auto record = [this](const char* window) {
            return [this, window](const std::vector<Path>& items) {
                QStringList names;
                for (const auto& item : items) names << item.name();
                opened.push_back(QString("%1:%2").arg(window, names.join(",")));
            };
        };
        WindowOpeners& openers = WindowOpeners::shared();
        openers.fileInfo = record("info");
        openers.list = record("list");
        openers.rename = record("rename");
        openers.showSearch = [this] { opened.push_back("find"); };
        openers.showPreferences = [this] { opened.push_back("preferences"); };
        // -1 is a dismissed alert, so a test that sets no answer of its own confirms nothing.
        alerts->answer = -1;
        Alerts::install(alerts);
    }
    void TearDown() override {
        // The openers hold a pointer to this fixture, so they must not outlive it in the shared
        // object.
        WindowOpeners::shared() = WindowOpeners{};
        Alerts::install(nullptr);
        // Log destinations opened by a launch write below the temporary directory and would
        // otherwise stay open into the next test.
        Log::removeAllDestinations();
        dataHome_.reset();
    }

    // held maps key codes to the characters they type. Both arguments are copied into the
    // services, so a delegate sees the same keys each time it asks. The trashes service instead
    // reads unansweredVolumes through the fixture when it is called, so a test may change that
    // list after the delegate is made, but the delegate must not outlive the fixture.
    std::unique_ptr<AppDelegate> makeDelegate(std::map<int, std::optional<QString>> held = {},
                                              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        AppDelegate::Services services;
        services.keys = [held] {
            auto keys = std::make_unique<FakeKeySource>();
            keys->typing = held;
            return keys;
        };
        services.modifiers = [modifiers] { return modifiers; };
        services.fileManager = fileManager;
        services.trashes = [this] { return TrashDirectory::Existing{{TrashDirectory::home()}, unansweredVolumes}; };
        services.logFolder = dir.file("logs");
        return std::make_unique<AppDelegate>(std::make_unique<MenuWindow>(), services);
    }

    static QStringList namesOf(const std::vector<Path>& paths) {
        QStringList names;
        for (const auto& path : paths) names << path.name();
        return names;
    }

    TempDir dir;
    std::vector<std::string> unansweredVolumes;  // mount points the trashes' lookup reports as not answering
    std::vector<QString> opened;
    std::shared_ptr<RecordingFileManager> fileManager = std::make_shared<RecordingFileManager>();
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();

private:
    std::optional<ScopedEnv> dataHome_;
};

TEST_F(AppDelegateTest, IsTheSharedDelegateWhileItLives) {
    EXPECT_EQ(AppDelegate::shared(), nullptr);
    {
        // The inner scope ends the delegate's life, so the last check sees the shared pointer
        // cleared by its destruction.
        auto delegate = makeDelegate();
        EXPECT_EQ(AppDelegate::shared(), delegate.get());
        EXPECT_EQ(delegate->dropLaunch(), std::nullopt);
    }
    EXPECT_EQ(AppDelegate::shared(), nullptr);
}

TEST_F(AppDelegateTest, OpenFilesRecordsTheItemsInOrderWithTheChosenAction) {
    // Held characters come first, then the setting, then info. Key 50 types nothing and key 58
    // types "m", so together they read as "m" and give move. Shift with "l" matches no action, so
    // the stored "rename" decides. "Info" differs in case from the raw value and falls through to
    // info.
    const struct {
        const char* name;
        std::map<int, std::optional<QString>> held;
        Qt::KeyboardModifiers modifiers;
        std::optional<QString> dropActionSetting;
        DropAction expected;
    } cases[] = {
        {"no key held", {}, Qt::NoModifier, std::nullopt, DropAction::info},
        {"l held", {{46, "l"}}, Qt::NoModifier, std::nullopt, DropAction::list},
        {"a modifier key alone adds no characters", {{50, ""}, {58, "m"}}, Qt::NoModifier, std::nullopt, DropAction::move},
        {"shift-L binds nothing: the setting", {{46, "l"}}, Qt::ShiftModifier, "rename", DropAction::rename},
        {"an unknown setting", {}, Qt::NoModifier, "Info", DropAction::info},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings file outlives the loop body, so a case without a setting has to remove what
        // an earlier one stored, or "rename" would leak into it.
        if (c.dropActionSetting) UserDefaults::standard().setValue(AppPreferences::dropAction, *c.dropActionSetting);
        else UserDefaults::standard().remove(AppPreferences::dropAction);
        auto delegate = makeDelegate(c.held, c.modifiers);
        delegate->openFiles({dir.file("b.txt"), dir.file("a.txt")});
        ASSERT_TRUE(delegate->dropLaunch());
        EXPECT_EQ(delegate->dropLaunch()->first, c.expected);
        // The order is the caller's, not sorted: b.txt stays ahead of a.txt.
        EXPECT_EQ(namesOf(delegate->dropLaunch()->second), QStringList({"b.txt", "a.txt"}));
        EXPECT_TRUE(opened.empty()) << "a request runs nothing";
    }
}

TEST_F(AppDelegateTest, ASecondRequestReplacesTheFirst) {
    auto delegate = makeDelegate({{54, "c"}});
    delegate->openFiles({dir.file("first")});
    // The requests are not merged: "first" is gone, and the action is worked out again from the
    // key still held.
    delegate->openFiles({dir.file("second"), dir.file("third")});
    EXPECT_EQ(delegate->dropLaunch()->first, DropAction::copy);
    EXPECT_EQ(namesOf(delegate->dropLaunch()->second), QStringList({"second", "third"}));
}

TEST_F(AppDelegateTest, LaunchRunsTheDropActionOrTheStartupActionNeverBoth) {
    // A start-up action is matched exactly, so "newlist" opens nothing while "newList" opens a
    // list without items, recorded as "list:". With a drop, the stored newList must leave no
    // "list:" behind "info:x.txt".
    const struct {
        const char* name;
        bool dropped;
        std::optional<QString> startupAction;
        std::vector<QString> expected;
    } cases[] = {
        {"a drop wins over the start-up action", true, "newList", {"info:x.txt"}},
        {"newList", false, "newList", {"list:"}},
        {"find", false, "find", {"find"}},
        {"none", false, "none", {}},
        {"absent", false, std::nullopt, {}},
        {"not a raw value", false, "newlist", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        if (c.startupAction) UserDefaults::standard().setValue(AppPreferences::startupAction, *c.startupAction);
        else UserDefaults::standard().remove(AppPreferences::startupAction);
        auto delegate = makeDelegate();
        // The capture begins before openFiles, so the drop launch line is caught whichever of the
        // two following calls writes it.
        LogCapture log;
        if (c.dropped) delegate->openFiles({dir.file("x.txt")});
        delegate->applicationDidFinishLaunching();
        processPendingEvents();
        EXPECT_EQ(opened, c.expected);
        EXPECT_TRUE(log.contains("Application startup complete"));
        // Comparing with dropped checks both directions: the line is there after a drop and absent
        // without one.
        EXPECT_EQ(log.contains("drop launch detected. action=info paths="), c.dropped);
    }
}

// While running, files dropped on the menu window or handed over by a second process are a drop
// launch at once: the keys the sender found held choose the action, else the keys held now.
TEST_F(AppDelegateTest, FilesHandedOverWhileRunningAreADropLaunch) {
    UserDefaults::standard().setValue(AppPreferences::startupAction, QString("newList"));
    auto delegate = makeDelegate({{46, "l"}});
    delegate->applicationDidFinishLaunching();
    processPendingEvents();
    // Launching has already run the start-up action and recorded its list window; clearing leaves
    // just what the handed files open.
    opened.clear();

    // Key "l" is down in this process throughout. The sent "R" gives rename, and sent keys that
    // are empty give info, so neither falls back to "l". Without a keys argument the local "l" is
    // read and gives list. An empty path list opens nothing.
    delegate->openHandedFiles({dir.file("sent.txt")}, DropKeys{QString("R"), ModifierKeys()});
    delegate->openHandedFiles({dir.file("plain.txt")}, DropKeys{std::nullopt, ModifierKeys()});
    delegate->openHandedFiles({dir.file("now.txt")});
    delegate->openHandedFiles({});
    auto* menuWindow = qobject_cast<MenuWindow*>(delegate->mainMenu()->window());
    ASSERT_NE(menuWindow, nullptr);
    // As the application joins them.
    menuWindow->filesDropped = [&](const std::vector<std::string>& paths) { delegate->openHandedFiles(paths); };
    // The drop mixes a local file with a web address. It is still accepted, and the expected
    // "list:dropped.txt" shows that the web address is left out.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("dropped.txt"))),
                  QUrl("https://example.org/page.txt")});
    // The events go straight to the hint label, since that is the widget the user aims at, and the
    // enter event comes first as in a real drag.
    QWidget* target = menuWindow->findChild<QLabel*>("dropHint");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    processPendingEvents();
    EXPECT_EQ(opened, (std::vector<QString>{"rename:sent.txt", "info:plain.txt", "list:now.txt", "list:dropped.txt"}));
}

// Started by the session bus, the start-up action waits for the bus's Activate; files handed over
// instead are all that opens.
TEST_F(AppDelegateTest, StartedByTheBusTheStartupActionWaitsForActivation) {
    UserDefaults::standard().setValue(AppPreferences::startupAction, QString("newList"));
    for (const bool handed : {false, true}) {
        SCOPED_TRACE(handed ? "files handed over" : "activated");
        opened.clear();
        auto delegate = makeDelegate();
        // This has to come before launching finishes, because that is the step that would
        // otherwise run the start-up action.
        delegate->awaitActivation();
        delegate->applicationDidFinishLaunching();
        processPendingEvents();
        EXPECT_TRUE(opened.empty());
        if (handed) delegate->openHandedFiles({dir.file("x.txt")}, DropKeys{std::nullopt, ModifierKeys()});
        // Activating twice must give one "list:" at most. After a handover, even the first
        // activation adds nothing, so "info:x.txt" stands alone.
        delegate->activate();
        delegate->activate();
        processPendingEvents();
        EXPECT_EQ(opened, handed ? std::vector<QString>{"info:x.txt"} : std::vector<QString>{"list:"});
    }
}

TEST_F(AppDelegateTest, LogFoldersFollowTheDebugLogsSetting) {
    const struct {
        const char* name;
        std::optional<bool> debugLogs;
        bool full;
    } cases[] = {{"absent", std::nullopt, false}, {"false", false, false}, {"true", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Folders left by the previous case would make the exists checks pass or fail for the
        // wrong reason, above all the full folder, which is expected just for a true setting.
        std::filesystem::remove_all(dir.file("logs"));
        if (c.debugLogs) UserDefaults::standard().setValue(AppPreferences::debugLogs, *c.debugLogs);
        else UserDefaults::standard().remove(AppPreferences::debugLogs);
        auto delegate = makeDelegate();
        delegate->openFiles({dir.file("x")});
        delegate->applicationDidFinishLaunching();
        EXPECT_TRUE(QDir(QString::fromStdString(dir.file("logs/error"))).exists());
        EXPECT_EQ(QDir(QString::fromStdString(dir.file("logs/full"))).exists(), c.full);
        // Closes this case's log files before the next round deletes their folder.
        Log::removeAllDestinations();
    }
}

// None of the stubs declares Q_OBJECT, so Qt's meta-object calls each of them a QWidget. Telling
// ListStub from its subclass therefore needs the C++ type, and a dynamic_cast would not do, as it
// accepts the subclass too.
class ListStub : public QWidget {};
class ListStubSubclass : public ListStub {};
class FindStub : public QWidget {};

// Once launched, the delegate shows its menu window on its next store update; let that happen before
// activating others, or it takes the activation.
void settle(AppDelegate& delegate) {
    delegate.applicationDidFinishLaunching();
    processEventsUntil([&] { return delegate.mainMenu()->window()->isVisible(); });
}

// The outcome of the wait is not checked here. Callers compare the active window themselves and
// skip the test where the platform does not activate windows.
void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    processEventsUntil([&] { return QApplication::activeWindow() == &window; });
}

TEST_F(AppDelegateTest, FrontControllerIsTheLastActivatedWindowOfExactlyThatClass) {
    auto delegate = makeDelegate();
    settle(*delegate);
    EXPECT_EQ(delegate->frontController<ListStub>(), nullptr);

    // Activation runs back, front, subclass, find. The front ListStub is then front: subclass was
    // activated later but is of another class, and find does not count for this type.
    ListStub back, front;
    ListStubSubclass subclass;
    FindStub find;
    activate(back);
    activate(front);
    activate(subclass);
    activate(find);
    if (QApplication::activeWindow() != &find) GTEST_SKIP() << "this platform does not activate windows";

    EXPECT_EQ(delegate->frontController<ListStub>(), &front);
    EXPECT_EQ(delegate->frontController<ListStubSubclass>(), &subclass);
    EXPECT_EQ(delegate->frontController<FindStub>(), &find);
    activate(back);
    EXPECT_EQ(delegate->frontController<ListStub>(), &back);
    // Hidden windows no longer qualify. The subclass window is still visible here, yet it does not
    // stand in for its base class.
    back.hide();
    front.hide();
    EXPECT_EQ(delegate->frontController<ListStub>(), nullptr);
}

TEST_F(AppDelegateTest, TheQuitItemOnlyQuitsTheFileManagerAnyOtherRelaunchesIt) {
    auto delegate = makeDelegate();
    // The choice rests on the exact object name of the sender. "QuitFileManager" with a capital,
    // and a null sender, both count as a relaunch.
    QAction quitItem, restartItem, capitalised;
    quitItem.setObjectName("quitFileManager");
    restartItem.setObjectName("restartFileManager");
    capitalised.setObjectName("QuitFileManager");
    delegate->killFinder(&quitItem);
    delegate->killFinder(&restartItem);
    delegate->killFinder(&capitalised);
    delegate->killFinder(nullptr);
    EXPECT_EQ(fileManager->relaunches, std::vector<bool>({false, true, true, true}));
}

TEST_F(AppDelegateTest, AFileManagerThatCannotBeQuitOrRestartedIsReportedByEachCommand) {
    auto delegate = makeDelegate();
    QAction quitItem, restartItem;
    quitItem.setObjectName("quitFileManager");
    restartItem.setObjectName("restartFileManager");
    const QString reason = "no file manager owns org.freedesktop.FileManager1 on the session bus";
    fileManager->failure = reason;
    // The same reason goes to two places: appended to the log line, and as the informative text of
    // an alert whose message depends on the command.
    for (const auto& [item, line, message] : {
             std::tuple{&quitItem, "failed to quit finder. ", "Quitting the file manager failed."},
             std::tuple{&restartItem, "failed to restart finder. ", "Restarting the file manager failed."},
         }) {
        SCOPED_TRACE(message);
        LogCapture log;
        // The fake alerts are shared by both rounds, so the count of one below needs an empty
        // list.
        alerts->shown.clear();
        delegate->killFinder(item);
        processPendingEvents();
        EXPECT_EQ(log.messages(), std::vector<std::string>{line + reason.toStdString()});
        ASSERT_EQ(alerts->shown.size(), 1u);
        EXPECT_EQ(alerts->shown.front().message, message);
        EXPECT_EQ(alerts->shown.front().informativeText, reason);
        EXPECT_EQ(alerts->shown.front().style, AlertRequest::Style::warning);
    }
}

TEST_F(AppDelegateTest, EmptyingTheTrash) {
    const QString confirmation = "Are you sure you want to remove the items in the Trash permanently?";
    // answer is the index of the button pressed: 0 is Empty Trash, 1 is Abort, and -1 is
    // dismissed. Failures are made by writing a plain file where a folder belongs: at Trash/files
    // the count cannot be read, and at Trash/info the item is still removed but emptying ends with
    // a warning. A null logged means no failure may be logged.
    const struct {
        const char* name;
        std::vector<std::string> files;  // under the data home's Trash
        int answer;
        std::vector<QString> alerts;
        bool itemRemains;  // Trash/files/item is there afterwards
        const char* logged;
        std::vector<std::string> unanswered = {};
    } cases[] = {
        {"a count that cannot be read", {"Trash/files"}, 0, {"Counting the items in the Trash failed."}, false, "failed to count items in trash: "},
        {"already empty", {}, 0, {"Trash Can is already empty."}, false, nullptr},
        {"abort", {"Trash/files/item"}, 1, {confirmation}, true, nullptr},
        {"dismissed", {"Trash/files/item"}, -1, {confirmation}, true, nullptr},
        {"empty", {"Trash/files/item", "Trash/info/item.trashinfo"}, 0, {confirmation}, false, nullptr},
        {"an error while emptying", {"Trash/files/item", "Trash/info"}, 0, {confirmation, "Emptying the Trash failed for some items."}, false, "failed to empty trash with warning: "},
        {"a volume that does not answer", {"Trash/files/item"}, 0, {confirmation}, false, nullptr, {"/mnt/dead"}},
        {"empty but for a volume that does not answer", {}, 0, {"Trash Can is already empty."}, false, nullptr, {"/mnt/dead", "/mnt/gone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.file("data/Trash"));
        for (const auto& file : c.files) dir.write("data/" + file, "x");
        alerts->answer = c.answer;
        alerts->shown.clear();
        // Must be set before emptyTrash, whose lookup of the trashes reads this list.
        unansweredVolumes = c.unanswered;
        auto delegate = makeDelegate();
        LogCapture log;

        // The trashes are found and counted in the background: nothing is asked before that ends.
        delegate->emptyTrash();
        // No events have run since the call, so an alert here would mean the count was made on the
        // main thread.
        EXPECT_TRUE(alerts->shown.empty());
        // Counting, the confirmation on the main thread, emptying, and a failure's alert queued to it.
        for (int hop = 0; hop < 3; ++hop) {
            // Background work is waited for first, because its end may queue the main-thread step
            // that the event run then performs; that step may in turn start the next background
            // job. Three rounds cover the longest path, where emptying fails and an alert follows.
            Dispatch::backgroundQueue().waitForDone();
            processPendingEvents();
        }

        std::vector<QString> shown;
        for (const auto& alert : alerts->shown) shown.push_back(alert.message);
        EXPECT_EQ(shown, c.alerts);
        // Volumes that did not answer are named, their trashes left out.
        const QString leftOut = c.unanswered.size() == 2
                                    ? "The trashes of volumes that do not answer are left out: \u201C/mnt/dead\u201D, "
                                      "\u201C/mnt/gone\u201D."
                                    : "The trashes of volumes that do not answer are left out: \u201C/mnt/dead\u201D.";
        // EXPECT_EQ above does not stop the test, so an empty list has to be ruled out before
        // front is read.
        if (!alerts->shown.empty() && c.alerts.front() == confirmation) {
            EXPECT_EQ(alerts->shown.front().informativeText,
                      c.unanswered.empty() ? "You cannot undo this action." : "You cannot undo this action.\n\n" + leftOut);
            EXPECT_EQ(alerts->shown.front().buttons, QStringList({"Empty Trash", "Abort"}));
            EXPECT_EQ(alerts->shown.front().style, AlertRequest::Style::critical);
        } else if (!alerts->shown.empty() && c.alerts.front() == "Trash Can is already empty.") {
            EXPECT_EQ(alerts->shown.front().buttons, QStringList({"OK"}));
            EXPECT_EQ(alerts->shown.front().informativeText, c.unanswered.empty() ? QString() : leftOut);
        }
        if (!c.alerts.empty() && c.alerts.back().contains("failed")) {
            // The failure names the folder and the reason.
            EXPECT_TRUE(alerts->shown.back().informativeText.contains(QString::fromStdString(dir.file("data/Trash")) + "/"))
                << alerts->shown.back().informativeText.toStdString();
        }
        // In the first case Trash/files is a plain file; exists then answers false for a path
        // below it instead of throwing.
        EXPECT_EQ(std::filesystem::exists(dir.file("data/Trash/files/item")), c.itemRemains);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            EXPECT_FALSE(log.contains("failed to"));
        }
    }
    unansweredVolumes.clear();
}

// The menu window's visibility follows the delegate's store: hidden before launch, shown after it,
// hidden when a window is reported open and shown again when that one closes.
TEST_F(AppDelegateTest, TheMenuWindowStandsInWhileNoOtherWindowIsOpen) {
    auto delegate = makeDelegate();
    QWidget* menuWindow = delegate->mainMenu()->window();
    EXPECT_FALSE(menuWindow->isVisible());
    // It stands in for the icon too: big enough to aim a drop at, and saying so.
    EXPECT_GE(menuWindow->width(), 360);
    EXPECT_GE(menuWindow->height(), 120);
    auto* hint = menuWindow->findChild<QLabel*>("dropHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->acceptDrops());
    EXPECT_EQ(hint->text(), "Drop files here to open them in Tavrin.");
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(processEventsUntil([&] { return menuWindow->isVisible(); }));

    // A bare QObject is enough, as the store is told of a window by its controller's pointer;
    // closing must name the same pointer that was opened.
    auto controller = std::make_shared<QObject>();
    delegate->store.dispatch(ApplicationEvents::windowOpened(controller.get()));
    EXPECT_TRUE(processEventsUntil([&] { return !menuWindow->isVisible(); }));
    delegate->store.dispatch(ApplicationEvents::windowClosed(controller.get()));
    EXPECT_TRUE(processEventsUntil([&] { return menuWindow->isVisible(); }));
}

TEST_F(AppDelegateTest, MenuItemsAreFoundByObjectName) {
    auto delegate = makeDelegate();
    for (const auto& [menu, item] : std::vector<std::pair<QString, QString>>{{"menuApplication", "actionPreferences"},
                                                                             {"menuApplication", "actionQuit"},
                                                                             {"menuFile", "actionShowInfo"},
                                                                             {"menuFile", "actionShowFinderInfo"},
                                                                             {"menuFile", "actionClose"},
                                                                             {"menuFind", "actionFind"},
                                                                             {"menuCleaning", "actionEmptyTrash"},
                                                                             {"menuCleaning", "restartFileManager"},
                                                                             {"menuCleaning", "quitFileManager"}}) {
        EXPECT_NE(MainMenu::findItem(delegate->mainMenu(), menu, item), nullptr) << menu.toStdString() << " " << item.toStdString();
    }
    // An unknown item name gives null, so callers that trigger the result directly depend on the
    // names listed above.
    EXPECT_EQ(MainMenu::findItem(delegate->mainMenu(), "menuFile", "missing"), nullptr);

    // Triggering the items tests the wiring behind them: two reach the shared openers, and the
    // third passes itself to the file manager command, where its object name turns into a relaunch
    // flag of false.
    MainMenu::findItem(delegate->mainMenu(), "menuFind", "actionFind")->trigger();
    MainMenu::findItem(delegate->mainMenu(), "menuApplication", "actionPreferences")->trigger();
    MainMenu::findItem(delegate->mainMenu(), "menuCleaning", "quitFileManager")->trigger();
    processPendingEvents();
    EXPECT_EQ(opened, std::vector<QString>({"find", "preferences"}));
    EXPECT_EQ(fileManager->relaunches, std::vector<bool>{false});
}

TEST_F(AppDelegateTest, QuitEndsTheApplication) {
    auto delegate = makeDelegate();
    // The zero timer fires once exec is running, so the quit request meets a live event loop.
    QTimer::singleShot(0, [&] { MainMenu::findItem(delegate->mainMenu(), "menuApplication", "actionQuit")->trigger(); });
    QTimer quitDidNothing;
    // If the item does nothing, exit code 1 after ten seconds fails the test instead of leaving it
    // hanging.
    quitDidNothing.callOnTimeout([] { QCoreApplication::exit(1); });
    quitDidNothing.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(AppDelegateTest, CloseClosesTheActiveWindowButNeverTheMenuWindow) {
    auto delegate = makeDelegate();
    // The menu window has to be shown first, or it would appear later and take the activation from
    // the test's window.
    settle(*delegate);
    QWidget window;
    activate(window);
    if (QApplication::activeWindow() != &window) GTEST_SKIP() << "this platform does not activate windows";
    MainMenu::findItem(delegate->mainMenu(), "menuFile", "actionClose")->trigger();
    EXPECT_FALSE(window.isVisible());

    QWidget* menuWindow = delegate->mainMenu()->window();
    // With the menu window itself active, the same command must leave it visible.
    activate(*menuWindow);
    MainMenu::findItem(delegate->mainMenu(), "menuFile", "actionClose")->trigger();
    EXPECT_TRUE(menuWindow->isVisible());
}

}  // namespace

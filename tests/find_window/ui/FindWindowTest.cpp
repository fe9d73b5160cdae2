/*
 * Drives the find window's controls and checks the state they leave in its store, the sheet over a
 * running search and what is handed on at its end. Most searches here walk no disk: the tests
 * dispatch the events of a walk themselves, so they choose the order of batches and end. Changes
 * travel through the event loop, so the helpers process pending events after each action. The
 * shared window openers are replaced by ones that note a text such as "list:25", which must be
 * read after background work has settled.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStorageInfo>
#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

#include "app/ApplicationEvents.h"
#include "app/GlobalState.h"
#include "app/WindowOpeners.h"
#include "files/FileSystems.h"
#include "files/ui/Dialogs.h"
#include "find_window/FindWindowEvents.h"
#include "find_window/NameHistory.h"
#include "find_window/ui/FindWindow.h"
#include "find_window/ui/MultiLineComboBox.h"
#include "find_window/ui/NameRow.h"
#include "find_window/ui/RestrictiveIntegerFormatter.h"
#include "find_window/ui/SegmentedControl.h"
#include "platform/UserDefaults.h"
#include "platform/VolumeName.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/HungFuseMount.h"
#include "support/LogCapture.h"
#include "support/PrivateMounts.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

// A controller of the list window's class name, as the global state holds one.
class ListWindow : public QObject {};

// Counts the times a widget is shown.
struct ShowCounter : QObject {
    int shown = 0;
    // Returning false lets the event go on to the widget, so counting does not change how it is
    // shown.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        return false;
    }
};

// The tests only pass these paths on, so no such files are made.
Path item(const std::string& name) { return Path(FileSystems::defaultFileSystem(), Path::fileUrl("/found/" + name)); }

std::vector<Path> items(int count) {
    std::vector<Path> made;
    // Each call starts again at hit0, so two batches hold the same names.
    for (int i = 0; i < count; ++i) made.push_back(item("hit" + std::to_string(i)));
    return made;
}

// The window gets pointers to the defaults and the store, so they are declared before it and
// outlive it. HOME points into the same temporary folder that holds the settings file.
struct FindWindowTest : ::testing::Test {
    TempDir dir;
    ScopedEnv home{"HOME", dir.path()};
    UserDefaults defaults{QString::fromStdString(dir.file("Tavrin.conf"))};
    Store<GlobalState> globalStore{GlobalState{}};
    QStringList opened;  // the windows the hand-offs asked for, with their item counts
    std::unique_ptr<FindWindow> window;
    // How often the store has reported its state; zero after an action shows that the action
    // dispatched no change.
    int notifications = 0;

    void SetUp() override {
        WindowOpeners::shared() = WindowOpeners{};
        WindowOpeners::shared().list = [this](const std::vector<Path>& found) { opened << QString("list:%1").arg(found.size()); };
        WindowOpeners::shared().fileInfo = [this](const std::vector<Path>& found) { opened << QString("info:%1").arg(found.size()); };
        window = std::make_unique<FindWindow>(&globalStore, &defaults);
        window->show();
        window->store().subscribe([this](const FindWindowState&) { ++notifications; }, window.get());
        // Opening the window may report states of its own. They are let through here and then
        // dropped from the count.
        processPendingEvents();
        notifications = 0;
    }
    void TearDown() override {
        // The same order in reverse: first the window, then the work it left behind, and last the
        // openers, whose lambdas write to this fixture.
        window.reset();
        settleBackgroundWork();
        WindowOpeners::shared() = WindowOpeners{};
    }

    template <typename T>
    T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void choose(const char* popup, int index) const {
        auto* combo = control<QComboBox>(popup);
        // Setting the index in code emits no activated signal, so it is sent by hand after the
        // index is in place.
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);  // as a user's choice would
        processPendingEvents();
    }
    void choose(const char* popup, const QString& title) const { choose(popup, control<QComboBox>(popup)->findText(title)); }
    void click(const char* button) const {
        QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
        processPendingEvents();
    }
    QPlainTextEdit* nameField() const { return control<MultiLineComboBox>("valueComboBox")->editor(); }
    void typeName(const QString& text) const {
        QTest::keyClicks(nameField(), text);
        processPendingEvents();
    }
    // The last part of HOME's path, which is how the window labels the home segment and names the
    // location in the sheet.
    QString homeName() const { return QDir(QString::fromStdString(dir.path())).dirName(); }
    // What the hand-offs opened, once they have run.
    QStringList handedOn() const {
        // The hand-offs may run after the search has ended; read too early, the list could still
        // be empty.
        settleBackgroundWork();
        return opened;
    }
    // The pause after typing, without waiting for it.
    void flushName() const {
        window->flushPendingEdits();
        processPendingEvents();
    }
    FindWindowState state() const { return window->store().state(); }
    QString sheetText(const char* label) const { return window->progressSheetWindow()->findChild<QLabel*>(label)->text(); }

    // A search as the command starts one, driven by the test: its batches, then its end.
    uint64_t start(std::shared_ptr<BlockOperation> task = std::make_shared<BlockOperation>([](const BlockOperation&) {})) {
        // Static, so the ids go on growing from 1001 through all the tests and no two driven
        // searches share one.
        static uint64_t next = 1000;
        const uint64_t id = ++next;
        // The task is what the window cancels. The default one does nothing, since the test itself
        // sends the events of the walk.
        window->store().dispatch(SearchStarted(id, std::move(task)));
        processPendingEvents();
        return id;
    }
    void found(uint64_t id, int count) {
        window->store().dispatch(SearchResultsUpdated(id, items(count)));
        processPendingEvents();
    }
};

TEST_F(FindWindowTest, SegmentsChooseTheLocationAndACancelledFolderPanelChangesNothing) {
    // The last segment asks for a folder; the panel is cancelled here.
    Dialogs::setPresenter([](const OpenPanelOptions&, OpenPanelCompletion completion) { completion(ModalResponse::cancel, {}); });
    auto* segments = control<SegmentedControl>("searchLocationSegmentedButton");
    EXPECT_EQ(segments->selectedSegment(), int(FindWindow::Segment::root)) << "shows the initial location";
    EXPECT_EQ(segments->label(2), homeName()) << "the home folder's name";
    struct Case {
        int segment;
        SearchLocation expected;
    };
    // The last row expects root again because segment 3 asks for a folder and the panel is
    // cancelled. Root is clicked just before it, so the location and the selected segment both
    // have to fall back to segment 1.
    for (const Case& c : std::vector<Case>{{2, SearchLocation::home()}, {0, SearchLocation::local()}, {1, SearchLocation::root()}, {3, SearchLocation::root()}}) {
        SCOPED_TRACE(c.segment);
        QTest::mouseClick(segments->segment(c.segment), Qt::LeftButton);
        processPendingEvents();
        EXPECT_EQ(state().location, c.expected);
        EXPECT_EQ(segments->selectedSegment(), c.segment == 3 ? 1 : c.segment);
    }
    // Checked once more after the background work, in case something arrives late and moves the
    // location.
    settleBackgroundWork();
    EXPECT_EQ(state().location, SearchLocation::root());
    // The presenter is shared by the process, and this fixture's TearDown does not reset it.
    Dialogs::setPresenter({});
}

// Naming the root segment asks the mounted volumes, and a mount may not answer (its FUSE daemon
// stopped): the window opens at once and names the segment once the volumes have answered.
TEST(FindWindowVolumes, TheWindowOpensWhileAMountDoesNotAnswer) {
    // The mount that does not answer must stay out of the rest of the machine, so it lives in a
    // mount namespace of the test's own; where that cannot be had, the test is skipped.
    PrivateMounts mounts;
    if (!mounts.usable()) GTEST_SKIP() << "no mount namespace of our own here (needs CAP_SYS_ADMIN, one thread)";
    TempDir dir;
    ScopedEnv home{"HOME", dir.path()};
    UserDefaults defaults{QString::fromStdString(dir.file("Tavrin.conf"))};
    Store<GlobalState> globalStore{GlobalState{}};
    // Worked out before the hanging mount is made, so that the test cannot get stuck on it itself.
    const QString rootName = volumeName(QStorageInfo::root().name(), QStorageInfo::root().rootPath());
    HungFuseMount hung(dir.mkdir("hung"));
    if (!hung.usable()) GTEST_SKIP() << hung.reason();
    // A limit for the failing case: if the window did wait on the mount, the watchdog would end it
    // after 30 seconds, and the check after the constructor would report that instead of the test
    // hanging.
    hung.endAfter(std::chrono::seconds(30));

    auto window = std::make_unique<FindWindow>(&globalStore, &defaults);
    EXPECT_FALSE(hung.endedByWatchdog()) << "the window waited on a mount that does not answer";
    auto* segments = window->findChild<SegmentedControl*>("searchLocationSegmentedButton");
    ASSERT_NE(segments, nullptr);
    // The name comes in through the event loop after the window has been made, so it is awaited.
    EXPECT_TRUE(processEventsUntil([&] { return segments->label(int(FindWindow::Segment::root)) == rootName; }));
    window.reset();
    // Settled here, while the mounts, the defaults and the store still exist; they are destroyed
    // at the end of the scope.
    settleBackgroundWork();
}

TEST_F(FindWindowTest, ResultActionAndLimitItemsGiveTheirTags) {
    struct Case {
        int index;
        ResultAction action;
    };
    // Index 1, adding to the front list, is left out: its entry is disabled while no list window
    // is open.
    for (const Case& c : std::vector<Case>{{2, ResultAction::infoWindow}, {0, ResultAction::newList}}) {
        choose("resultActionPopup", c.index);
        EXPECT_EQ(state().resultAction, c.action) << c.index;
    }
    // A tag that names no action dispatches nothing.
    auto* popup = control<QComboBox>("resultActionPopup");
    // The choice is looked up in this property by the entry's index and not by its title. Index 2
    // now carries the tag 7.
    popup->setProperty("itemTags", QStringList{"0", "1", "7"});
    notifications = 0;
    choose("resultActionPopup", 2);
    EXPECT_EQ(state().resultAction, ResultAction::newList);
    EXPECT_EQ(notifications, 0);

    choose("resultLimitPopup", "50 items");
    EXPECT_EQ(state().maxResults, 50);
    choose("resultLimitPopup", "No limit");
    // No limit is an empty optional, not a number such as 0.
    EXPECT_EQ(state().maxResults, std::nullopt);
}

// The sheet over a search the test drives: up with the first running state, counting, and gone
// when the search ends by itself.
TEST_F(FindWindowTest, TheSheetShowsTheRunningSearchUntilItEnds) {
    // Segment 2 is the home folder, whose name the sheet shows below.
    QTest::mouseClick(control<SegmentedControl>("searchLocationSegmentedButton")->segment(2), Qt::LeftButton);
    const uint64_t id = start();
    ASSERT_TRUE(window->progressShowing());
    EXPECT_TRUE(window->progressSheetWindow()->isVisible());
    EXPECT_TRUE(window->progressSheetWindow()->isModal());
    EXPECT_EQ(sheetText("progressSearchLocation"), "Searching \"" + homeName() + "\"");
    EXPECT_EQ(sheetText("progressItemsFoundLabel"), "Found: 0");
    // Two batches, to show that the label gives the sum, 20 + 5 = 25, and not the size of the last
    // one.
    found(id, 20);
    found(id, 5);
    EXPECT_EQ(sheetText("progressItemsFoundLabel"), "Found: 25");
    window->store().dispatch(SearchCompleted(id));
    processPendingEvents();
    EXPECT_FALSE(window->progressShowing());
    EXPECT_FALSE(window->progressSheetWindow()->isVisible());
    EXPECT_EQ(handedOn(), QStringList{"list:25"});
}

TEST_F(FindWindowTest, TheSheetsButtonsShowTheResultsOrCancel) {
    struct Case {
        const char* button;
        QStringList expected;
    };
    // Both buttons end the search and cancel its task. They differ in what is handed on: Show
    // Results passes the 20 hits to the chosen info window, and Cancel passes nothing.
    for (const Case& c : std::vector<Case>{{"showResultsButton", {"info:20"}}, {"cancelButton", {}}}) {
        SCOPED_TRACE(c.button);
        // One window serves both rounds, so what the first handed on is forgotten here.
        opened.clear();
        choose("resultActionPopup", 2);
        // Kept by the test, so that it can ask afterwards whether the button cancelled it.
        auto task = std::make_shared<BlockOperation>([](const BlockOperation&) {});
        const uint64_t id = start(task);
        found(id, 20);
        QTest::mouseClick(window->progressSheetWindow()->findChild<QPushButton*>(c.button), Qt::LeftButton);
        processPendingEvents();
        EXPECT_FALSE(window->progressSheetWindow()->isVisible());
        EXPECT_FALSE(state().currentSearch);
        EXPECT_TRUE(task->isCancelled());
        // What the walk still sends afterwards changes nothing.
        found(id, 3);
        window->store().dispatch(SearchCompleted(id));
        processPendingEvents();
        // Still 20 and not 23: the search had ended, so the late batch was not added and the late
        // end opened no second window.
        EXPECT_EQ(handedOn(), c.expected);
        EXPECT_FALSE(window->progressSheetWindow()->isVisible());
    }
}

TEST_F(FindWindowTest, EscapeOnTheSheetCancels) {
    const uint64_t id = start();
    found(id, 2);
    // Escape does what Cancel does, not what Show Results does: two hits are there and none is
    // handed on.
    QTest::keyClick(window->progressSheetWindow(), Qt::Key_Escape);
    processPendingEvents();
    EXPECT_FALSE(state().currentSearch);
    EXPECT_FALSE(window->progressSheetWindow()->isVisible());
    EXPECT_TRUE(handedOn().isEmpty());
}

// At the limit the window ends the search, and the hits queued behind it never bring the sheet back.
TEST_F(FindWindowTest, TheLimitEndsTheSearchAndHandsOnTheFirstHits) {
    choose("resultLimitPopup", "50 items");
    ShowCounter sheetShown;
    // Installed before the search starts, so the one rightful showing is counted too and the total
    // has to be exactly 1.
    window->progressSheetWindow()->installEventFilter(&sheetShown);
    const uint64_t id = start();
    // 30 hits are below the limit of 50, so the search goes on and the sheet stays up.
    found(id, 30);
    EXPECT_TRUE(window->progressShowing());
    // Both batches are dispatched before events are processed, so the second is already waiting
    // when the window reacts to the first. The first brings the total to 60, past the limit, and
    // the list is cut to 50.
    window->store().dispatch(SearchResultsUpdated(id, items(30)));
    window->store().dispatch(SearchResultsUpdated(id, items(30)));
    processPendingEvents();
    EXPECT_FALSE(state().currentSearch);
    EXPECT_FALSE(window->progressShowing());
    EXPECT_FALSE(window->progressSheetWindow()->isVisible());
    EXPECT_EQ(handedOn(), QStringList{"list:50"});
    EXPECT_EQ(sheetShown.shown, 1);
}

// A walk that ends before the window has ended it at the limit: the hits still go where Show
// Results sends them, as many as the limit lets through.
TEST_F(FindWindowTest, ASearchEndingJustAfterItsLimitStillEndsThere) {
    choose("resultActionPopup", 2);
    choose("resultLimitPopup", "50 items");
    const uint64_t id = start();
    // 60 hits and the end of the walk arrive with no events processed between them, so the walk is
    // over before the window can react to the limit. The result has to be the same as if it had
    // reacted: 50 hits, in the info window.
    window->store().dispatch(SearchResultsUpdated(id, items(30)));
    window->store().dispatch(SearchResultsUpdated(id, items(30)));
    window->store().dispatch(SearchCompleted(id));
    processPendingEvents();
    EXPECT_FALSE(state().currentSearch);
    EXPECT_FALSE(window->progressShowing());
    EXPECT_EQ(handedOn(), QStringList{"info:50"});
}

TEST_F(FindWindowTest, TheWatcherFollowsTheListWindows) {
    auto* popup = control<QComboBox>("resultActionPopup");
    // A single entry of a combo box is enabled or disabled through its model's item, hence the
    // cast.
    auto* model = qobject_cast<QStandardItemModel*>(popup->model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(1)->isEnabled()) << "no list window is open";

    auto* list = new ListWindow();
    globalStore.dispatch(ApplicationEvents::windowOpened(list));
    processPendingEvents();
    EXPECT_TRUE(model->item(1)->isEnabled());
    choose("resultActionPopup", 1);
    EXPECT_EQ(state().resultAction, ResultAction::addToFrontList);

    // Another window closing leaves the choice alone.
    auto* other = new QObject();
    // Opened and closed in one go, while the list window stays open: the chosen entry must remain
    // valid.
    globalStore.dispatch(ApplicationEvents::windowOpened(other));
    globalStore.dispatch(ApplicationEvents::windowClosed(other));
    processPendingEvents();
    EXPECT_EQ(popup->currentIndex(), 1);

    globalStore.dispatch(ApplicationEvents::windowClosed(list));
    processPendingEvents();
    // With the last list window gone, the chosen action can no longer be carried out, so the
    // pop-up falls back to its first entry.
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_FALSE(model->item(1)->isEnabled());
    EXPECT_EQ(state().resultAction, ResultAction::newList) << "the store follows the pop-up";
}

TEST_F(FindWindowTest, TheWatchersSubscriptionEndsWithItsWindow) {
    ASSERT_EQ(globalStore.subscriptionCount(), 1u) << "the watcher";
    window.reset();
    EXPECT_EQ(globalStore.subscriptionCount(), 0u);
    auto* list = new ListWindow();
    // The two events that the watcher reacts to in the test above, sent when its window no longer
    // exists.
    globalStore.dispatch(ApplicationEvents::windowOpened(list));
    globalStore.dispatch(ApplicationEvents::windowClosed(list));
    processPendingEvents();  // would reach a destroyed pop-up
}

TEST_F(FindWindowTest, ClosingAnnouncesItAndCancelsTheSearch) {
    // The announcement reaches the global store through the event loop, so it is let through
    // before the store is asked.
    processPendingEvents();
    ASSERT_TRUE(globalStore.state().isActive(window.get())) << "announced when loaded";
    auto task = std::make_shared<BlockOperation>([](const BlockOperation&) {});
    const uint64_t id = start(task);
    found(id, 4);
    // Closing counts as cancelling and not as showing the results: four hits are there and none is
    // handed on.
    window->close();
    processPendingEvents();
    EXPECT_TRUE(task->isCancelled());
    EXPECT_FALSE(globalStore.state().isActive(window.get()));
    EXPECT_TRUE(handedOn().isEmpty());
    // The global state let go of it; the test still owns it.
    window.release();
}

TEST_F(FindWindowTest, CarriesTheMainMenu) {
    ASSERT_NE(window->menuBar(), nullptr);
    EXPECT_NE(window->menuBar()->findChild<QMenu*>("menuFind"), nullptr);
}

// --- the criteria rows

TEST_F(FindWindowTest, TypingIsReadOneSecondAfterTheLastKey) {
    click("nameEnabledCheckbox");
    // Turning the box on may report a state of its own, so the count starts after it.
    notifications = 0;
    QElapsedTimer typing;
    typing.start();
    typeName("abc");
    // typeName has already processed the pending events, so zero means that the keys are held back
    // and not merely queued.
    EXPECT_EQ(notifications, 0);
    ASSERT_TRUE(processEventsUntil([&] { return notifications > 0; }, 3000));
    // Somewhat less than a second is allowed, since a coarse Qt timer may fire up to 5% early,
    // here at 950 ms.
    EXPECT_GE(typing.elapsed(), 900);
    // The condition never holds, so this waits the full 300 ms, to see that three keys made one
    // report and not three.
    processEventsUntil([] { return false; }, 300);
    EXPECT_EQ(notifications, 1);
    ASSERT_TRUE(state().criteria.name);
    // No operator is given here; its default is the one that "contains" chooses.
    EXPECT_EQ(state().criteria.name->options, NameSearchOption(NameSearchOption::Contains{{"abc"}}));
}

TEST_F(FindWindowTest, TheNameRowReadsItsControls) {
    click("nameEnabledCheckbox");
    choose("searchTypePopup", "doesn't start with");
    typeName("ab");
    // Return begins a new line, so "ab" and "cd" become two values and not the one value "abcd".
    QTest::keyClick(nameField(), Qt::Key_Return);
    typeName("cd");
    // A click on the box reads the whole row at once: the state checked next holds the typed
    // lines, although the pause after typing has not passed.
    click("caseSensitiveCheckbox");
    ASSERT_TRUE(state().criteria.name);
    EXPECT_EQ(*state().criteria.name,
              (SearchDescriptor::Name{true, NameSearchOption::StartsWith{{"ab", "cd"}}, true}));
    // A new title changes the test, its operator and its negation, while the typed lines stay.
    choose("searchTypePopup", "contains one or more of");
    EXPECT_EQ(state().criteria.name->options,
              NameSearchOption(NameSearchOption::Contains{{"ab", "cd"}, BooleanOperator::or_}));
}

TEST_F(FindWindowTest, TheLengthTestTakesDigitsOnly) {
    click("nameEnabledCheckbox");
    typeName("abc");
    flushName();
    const auto before = state().criteria;
    auto* caseBox = control<QCheckBox>("caseSensitiveCheckbox");

    ASSERT_TRUE(before.name);
    // Entering the length test empties the field and disables the case box, which has no bearing
    // on a length.
    choose("searchTypePopup", "length at least");
    EXPECT_TRUE(window->nameRow().isCheckingLength());
    EXPECT_EQ(nameField()->toPlainText(), "");
    EXPECT_FALSE(caseBox->isEnabled());
    EXPECT_FALSE(state().criteria.name) << "the emptied field holds no length: the criterion is off, not the old text";

    typeName("1x2");  // the letter is refused
    EXPECT_EQ(nameField()->toPlainText(), "12");
    flushName();
    EXPECT_EQ(state().criteria.name->options, NameSearchOption(NameSearchOption::Length{12}));

    choose("searchTypePopup", "is");
    EXPECT_EQ(nameField()->toPlainText(), "") << "leaving length mode empties the field";
    EXPECT_TRUE(caseBox->isEnabled());
    // Neither "is" nor "ends with" is a length test, so the change between them must leave this
    // text alone.
    typeName("x");
    choose("searchTypePopup", "ends with");
    EXPECT_EQ(nameField()->toPlainText(), "x") << "emptied once only";
    EXPECT_EQ(state().criteria.name->options, NameSearchOption(NameSearchOption::EndsWith{{"x"}}));
}

TEST_F(FindWindowTest, AnInvalidExpressionKeepsTheCriterionOnlyWhileItsBoxIsOn) {
    click("nameEnabledCheckbox");
    typeName("abc");
    flushName();
    // The text "abc" is also a valid expression, so this choice gives a compiled criterion at
    // once, against which the invalid text is compared below.
    choose("searchTypePopup", "matches pattern");
    ASSERT_TRUE(state().criteria.name);
    const NameSearchOption valid = state().criteria.name->options;
    // Typing over the selection replaces the old text; without it the keys would be added to
    // "abc".
    nameField()->selectAll();
    typeName("[ab");
    flushName();
    EXPECT_EQ(state().criteria.name->options, valid) << "the earlier expression stays";
    click("nameEnabledCheckbox");
    EXPECT_FALSE(state().criteria.name) << "turned off, the invalid expression keeps nothing alive";
}

TEST_F(FindWindowTest, TextTypedJustBeforeSearchIsSearchedFor) {
    // Search is really clicked below; with home chosen, it walks the temporary folder and not the
    // root.
    QTest::mouseClick(control<SegmentedControl>("searchLocationSegmentedButton")->segment(2), Qt::LeftButton);
    click("nameEnabledCheckbox");
    click("extensionEnabledCheckbox");
    typeName("rep");
    QTest::keyClicks(control<QLineEdit>("valueField"), "txt");
    // Clicked right after the last key, so Search has to read the pending text of both fields
    // itself before it starts.
    click("searchButton");
    ASSERT_TRUE(state().criteria.name);
    EXPECT_EQ(state().criteria.name->options, NameSearchOption(NameSearchOption::Contains{{"rep"}}));
    EXPECT_EQ(state().criteria.extension, (SearchDescriptor::Extension{"txt", false}));
}

TEST_F(FindWindowTest, TheOtherRowsDispatchTheirCriteria) {
    click("extensionEnabledCheckbox");
    choose("typePopup", 1);
    QTest::keyClicks(control<QLineEdit>("valueField"), "txt");
    // This field is read after a pause too. The criterion may exist before its text has been read,
    // so the wait is for the value and not just for a criterion.
    ASSERT_TRUE(processEventsUntil([&] { return state().criteria.extension && state().criteria.extension->value == "txt"; }, 3000));
    // The second member follows the pop-up: entry 1 gives true here, and the untouched pop-up gave
    // false in the test above.
    EXPECT_EQ(state().criteria.extension, (SearchDescriptor::Extension{"txt", true}));

    // In these rows a box takes effect at once with the entry its pop-up shows, the first one to
    // begin with, and choosing entry 1 then switches to the other value.
    click("visibilityEnabledCheckbox");
    EXPECT_EQ(state().criteria.invisible, true);
    choose("visibilityPopup", 1);
    EXPECT_EQ(state().criteria.invisible, false);
    click("packageEnabledCheckbox");
    EXPECT_TRUE(state().criteria.includePackageContents);
    click("packageRequirementEnabledCheckbox");
    EXPECT_EQ(state().criteria.isPackage, true);
    choose("packageRequirementPopup", 1);
    EXPECT_EQ(state().criteria.isPackage, false);
    click("itemTypeEnabledCheckbox");
    EXPECT_EQ(state().criteria.itemKind, ItemKind::files);
    choose("itemTypePopup", 1);
    EXPECT_EQ(state().criteria.itemKind, ItemKind::folders);
    click("itemTypeEnabledCheckbox");
    // Turned off, the row leaves an empty optional, so neither kind is filtered out.
    EXPECT_EQ(state().criteria.itemKind, std::nullopt);
}

TEST_F(FindWindowTest, SearchedNamesGoInTheHistoryAndCompleteWhatIsTyped) {
    click("nameEnabledCheckbox");
    // "abc" comes twice: the second time it moves to the front, so the list has two entries and
    // not three.
    for (const char* name : {"abc", "xyz", "abc"}) {
        nameField()->clear();
        typeName(name);
        // This event alone makes the row record its text, so the id 0 and a null task are enough.
        // The text is recorded although the pause after typing has not passed.
        window->store().dispatch(SearchStarted(0, nullptr));
    }
    EXPECT_EQ(window->nameRow().history().entries(), (QStringList{"abc", "xyz"}));
    EXPECT_EQ(NameHistory(defaults).entries(), (QStringList{"abc", "xyz"})) << "saved";
    click("nameEnabledCheckbox");
    nameField()->clear();
    typeName("new");
    window->store().dispatch(SearchStarted(0, nullptr));
    EXPECT_EQ(window->nameRow().history().entries(), (QStringList{"abc", "xyz"})) << "the criterion was off";

    nameField()->clear();
    typeName("ab");
    EXPECT_EQ(nameField()->toPlainText(), "abc");
    EXPECT_EQ(nameField()->textCursor().selectedText(), "c") << "typing on replaces the completion";
    // With the completed "c" selected, the key replaces it: "abc" becomes "abx", which begins no
    // entry and is left as typed.
    typeName("x");
    EXPECT_EQ(nameField()->toPlainText(), "abx");

    QMenu* menu = control<MultiLineComboBox>("valueComboBox")->historyMenu();
    // Sent by hand in place of opening the menu. Its two actions then stand for the entries in
    // their order, so the one at index 1 puts "xyz" in the field.
    Q_EMIT menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions()[1]->trigger();
    EXPECT_EQ(nameField()->toPlainText(), "xyz");
}

TEST(RestrictiveIntegerFormatter, AdmitsOnlyUnsignedDecimalNumbers) {
    // The largest number admitted is 2^64 - 1, and one more is refused, so what passes fits in a
    // uint64_t. Signs, spaces and the digits of other scripts are refused too. The empty text
    // passes, or the field could not be emptied.
    const std::vector<std::pair<QString, bool>> cases = {
        {"", true},
        {"0", true},
        {"12", true},
        {"18446744073709551615", true},
        {"18446744073709551616", false},
        {"-1", false},
        {"+1", false},
        {" 1", false},
        {"1a", false},
        {"١٢", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(RestrictiveIntegerFormatter::isPartialStringValid(text), valid) << text.toStdString();
        // validate takes its text and position by reference and may change them, so it gets a
        // copy. For these texts it answers as the static check does, with Acceptable or Invalid
        // and without the Intermediate that a validator may also give.
        QString input = text;
        int position = 0;
        EXPECT_EQ(RestrictiveIntegerFormatter().validate(input, position),
                  valid ? QValidator::Acceptable : QValidator::Invalid);
    }
}

}  // namespace

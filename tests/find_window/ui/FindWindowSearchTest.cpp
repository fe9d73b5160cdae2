// The find window driven as a user drives it, through its controls, searching a small tree in the
// home folder for real: what Search hands on to the new list window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>
#include <set>
#include <string>

#include "app/GlobalState.h"
#include "app/WindowOpeners.h"
#include "files/ui/Dialogs.h"
#include "find_window/NameHistory.h"
#include "find_window/ui/FindWindow.h"
#include "find_window/ui/MultiLineComboBox.h"
#include "find_window/ui/SegmentedControl.h"
#include "platform/UserDefaults.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

using Names = std::set<std::string>;

// Gives each test a window over a home folder of its own and notes the lists it hands on. The
// order of the members matters: the folder is made before HOME points to it, and the defaults and
// the store, to which the window gets pointers, are made before it and destroyed after it.
struct FindWindowSearchTest : ::testing::Test {
    TempDir home;
    ScopedEnv homeVariable{"HOME", home.path()};
    TempDir settings;
    UserDefaults defaults{QString::fromStdString(settings.file("Tavrin.conf"))};
    Store<GlobalState> globalStore{GlobalState{}};
    std::vector<std::vector<Path>> lists;  // what each new list window was given
    std::unique_ptr<FindWindow> window;

    void SetUp() override {
        // The openers are shared by the whole process, so whatever an earlier test left there is
        // dropped first.
        WindowOpeners::shared() = WindowOpeners{};
        WindowOpeners::shared().list = [this](const std::vector<Path>& items) { lists.push_back(items); };
        for (const char* name : {"report.txt", "notes.txt", "abcdef.txt", "a-rather-long-name.txt", "Docs/plan.txt",
                                 "Tool.app/Contents/inner.txt"}) {
            home.write(name);
        }
        home.mkdir("Photos");
        window = std::make_unique<FindWindow>(&globalStore, &defaults);
        window->show();
        processPendingEvents();
        // Moves away from the initial location, so that a search walks the small tree made above.
        segment(FindWindow::Segment::home);
    }
    void TearDown() override {
        // The window goes first, then the work it left behind is settled. The openers are reset
        // last because their lambda writes to this fixture.
        window.reset();
        settleBackgroundWork();
        Dialogs::setPresenter({});
        WindowOpeners::shared() = WindowOpeners{};
    }

    template <typename T>
    T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void segment(FindWindow::Segment which) const {
        QTest::mouseClick(control<SegmentedControl>("searchLocationSegmentedButton")->segment(int(which)), Qt::LeftButton);
        processPendingEvents();
    }
    void click(const char* button) const {
        QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
        processPendingEvents();
    }
    void choose(const char* popup, const QString& title) const {
        auto* combo = control<QComboBox>(popup);
        // findText gives -1 for a title that the pop-up lacks. setCurrentIndex alone does not emit
        // activated, which Qt keeps for a user's choice, so the signal is sent by hand below.
        const int index = combo->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);  // as a user's choice would
        processPendingEvents();
    }
    QPlainTextEdit* nameField() const { return control<MultiLineComboBox>("valueComboBox")->editor(); }
    void type(const QString& text) const {
        // Sends real key events, which completion and Return depend on; setting the text would
        // pass them by.
        QTest::keyClicks(nameField(), text);
        processPendingEvents();
    }
    void pressReturn() const {
        QTest::keyClick(nameField(), Qt::Key_Return);
        processPendingEvents();
    }
    // Waits for the search under way to end by itself; the names of what it handed on (none when
    // it found nothing).
    Names searched() { return searched(lists.size()); }
    // The count has to come from before the search began. A short search may end while the click's
    // events are processed, and a count taken afterwards would make its list look like no result.
    Names searched(size_t before) {
        EXPECT_TRUE(processEventsUntil([&] { return !window->store().state().currentSearch; }, 20000));
        // The end of the search does not mean that the list is open yet; the hand-off is
        // background work.
        settleBackgroundWork();
        if (lists.size() == before) return {};
        // A set of last path components: the order of the walk does not matter, and two hits of
        // one name count once.
        Names names;
        for (const Path& item : lists.back()) {
            if (item.posixPath() != home.path()) names.insert(item.name().toStdString());  // the home folder itself
        }
        return names;
    }
    Names search() {
        const size_t before = lists.size();
        click("searchButton");
        return searched(before);
    }
};

TEST_F(FindWindowSearchTest, ReturnInTheNameFieldNeverAddsAnEmptyValue) {
    click("nameEnabledCheckbox");
    for (const char* test : {"contains", "starts with one or more of"}) {
        SCOPED_TRACE(test);
        choose("searchTypePopup", test);
        nameField()->clear();
        type("report.txt");
        pressReturn();
        // The text now ends in an empty line. Taken as a value it would spoil both tests:
        // "contains" would find nothing, as the empty text is contained nowhere, and "starts with
        // one or more of" would find everything.
        EXPECT_EQ(nameField()->toPlainText(), "report.txt\n") << "a test of several values begins another line";
        EXPECT_EQ(search(), (Names{"report.txt"}));
    }
}

TEST_F(FindWindowSearchTest, ReturnKeepsTheCompletionAndInAOneValueTestSearches) {
    NameHistory(defaults).setEntries({"abcdef"});
    window = std::make_unique<FindWindow>(&globalStore, &defaults);  // reads the history
    window->show();
    // The new window starts with its own initial location and its name box off, so both are set
    // again.
    segment(FindWindow::Segment::home);
    click("nameEnabledCheckbox");

    type("ab");
    // The history supplied "cdef" behind the two typed letters.
    ASSERT_EQ(nameField()->toPlainText(), "abcdef");
    pressReturn();
    EXPECT_EQ(nameField()->toPlainText(), "abcdef\n") << "the completion is kept";
    EXPECT_FALSE(window->store().state().currentSearch);

    choose("searchTypePopup", "matches pattern");
    nameField()->clear();
    type("ab");
    ASSERT_EQ(nameField()->toPlainText(), "abcdef");
    // Taken by hand, since Return starts this search and not search().
    const size_t before = lists.size();
    pressReturn();  // the search starts with the completed expression
    EXPECT_EQ(nameField()->toPlainText(), "abcdef");
    EXPECT_EQ(searched(before), (Names{"abcdef.txt"})) << "Return started no search";
}

TEST_F(FindWindowSearchTest, ChoosingTheLengthTestDropsTheEarlierText) {
    click("nameEnabledCheckbox");
    type("abc");
    choose("searchTypePopup", "length at least");
    // The field is empty: no name criterion, so everything in the home folder is found.
    const Names everything = search();
    EXPECT_TRUE(everything.count("report.txt") && everything.count("Photos")) << "it searched the old text";
    type("20");
    // This name has 22 characters; the next longest in the tree have 10.
    EXPECT_EQ(search(), (Names{"a-rather-long-name.txt"}));
}

TEST_F(FindWindowSearchTest, TwoWindowsSavingTheHistoryKeepEachOthersNames) {
    // Made while the history is still empty, so this window does not know "notes" when it saves
    // "plan".
    FindWindow other(&globalStore, &defaults);
    other.show();
    processPendingEvents();
    click("nameEnabledCheckbox");
    type("notes");
    search();
    // The fixture's helpers act on its own window, so this one's controls are looked up directly.
    QTest::mouseClick(other.findChild<QCheckBox*>("nameEnabledCheckbox"), Qt::LeftButton);
    QTest::keyClicks(other.findChild<MultiLineComboBox*>("valueComboBox")->editor(), "plan");
    QTest::mouseClick(other.findChild<QAbstractButton*>("searchButton"), Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&] { return !other.store().state().currentSearch; }, 20000));
    settleBackgroundWork();
    EXPECT_EQ(NameHistory(defaults).entries(), (QStringList{"plan", "notes"}));
}

TEST_F(FindWindowSearchTest, LocalSearchesTheLocalVolumesWithOneProgressSheet) {
    click("nameEnabledCheckbox");
    type("a name that no file on this machine has 7f3c");
    segment(FindWindow::Segment::local);
    EXPECT_TRUE(window->store().state().location == SearchLocation::local());
    // Clicked without search(), which would wait for the walk of the real volumes to end; here it
    // only has to begin and then be cancelled.
    click("searchButton");
    ASSERT_TRUE(window->store().state().currentSearch) << "Search did nothing";
    EXPECT_TRUE(processEventsUntil([&] { return window->progressShowing(); }));
    click("cancelButton");
    EXPECT_FALSE(window->store().state().currentSearch);
}

TEST_F(FindWindowSearchTest, OtherSearchesTheChosenFolderTitledWithItsName) {
    const std::string docs = home.file("Docs");
    int panels = 0;
    // Answers at once in place of a panel and counts the calls, so that one click is seen to ask
    // once.
    Dialogs::setPresenter([&](const OpenPanelOptions& options, OpenPanelCompletion completion) {
        ++panels;
        EXPECT_TRUE(options.canChooseDirectories);
        completion(ModalResponse::ok, {QUrl::fromLocalFile(QString::fromStdString(docs))});
    });
    auto* segments = control<SegmentedControl>("searchLocationSegmentedButton");
    segment(FindWindow::Segment::other);
    // The label is awaited, as it may change only after the click has been handled.
    ASSERT_TRUE(processEventsUntil([&] { return segments->label(int(FindWindow::Segment::other)) == "Docs"; }));
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(segments->selectedSegment(), int(FindWindow::Segment::other));
    click("extensionEnabledCheckbox");
    QTest::keyClicks(control<QWidget>("valueField"), "txt");
    // Of the six text files in the tree only this one lies in Docs, so both the folder and the
    // extension took effect.
    EXPECT_EQ(search(), (Names{"plan.txt"}));

    // Cancelling the panel leaves the search where it was.
    Dialogs::setPresenter([](const OpenPanelOptions&, OpenPanelCompletion completion) { completion(ModalResponse::cancel, {}); });
    // Home is chosen first, to have a location other than Docs that the cancelled panel must leave
    // in place.
    segment(FindWindow::Segment::home);
    segment(FindWindow::Segment::other);
    settleBackgroundWork();
    EXPECT_TRUE(window->store().state().location == SearchLocation::home());
    EXPECT_EQ(segments->selectedSegment(), int(FindWindow::Segment::home));
}

TEST_F(FindWindowSearchTest, TheKindAndPackageRowsFilterTheHits) {
    click("nameEnabledCheckbox");
    // Without this box "^[A-Z]" would match small letters too, and every item made in SetUp begins
    // with a letter.
    click("caseSensitiveCheckbox");
    choose("searchTypePopup", "matches pattern");
    type("^[A-Z]");
    click("packageEnabledCheckbox");  // inside packages too
    EXPECT_EQ(search(), (Names{"Docs", "Photos", "Tool.app", "Contents"}));

    click("itemTypeEnabledCheckbox");
    choose("itemTypePopup", "folders");
    nameField()->clear();
    // The expression "." fits any name that is not empty, which leaves the kind row as the only
    // filter.
    type(".");
    EXPECT_EQ(search(), (Names{"Docs", "Photos", "Tool.app", "Contents"}));
    // The tree splits into four folders and six files with no overlap; a package such as Tool.app
    // counts as a folder.
    choose("itemTypePopup", "files");
    EXPECT_EQ(search(), (Names{"report.txt", "notes.txt", "abcdef.txt", "a-rather-long-name.txt", "plan.txt",
                               "inner.txt"}));

    // The kind row still says files, which Tool.app, a folder, could not pass together with the
    // package row.
    click("itemTypeEnabledCheckbox");
    click("packageRequirementEnabledCheckbox");
    choose("packageRequirementPopup", "packages only");
    EXPECT_EQ(search(), (Names{"Tool.app"}));
    choose("packageRequirementPopup", "no packages");
    const Names noPackages = search();
    EXPECT_FALSE(noPackages.count("Tool.app"));
    // "no packages" leaves out the package itself but not what it holds: inner.txt lies in
    // Tool.app and is still found, as the box for package contents is on.
    EXPECT_TRUE(noPackages.count("Docs") && noPackages.count("inner.txt"));
}

}  // namespace

/*
 * These tests drive a rename dialog through its real widgets: they find controls by object name,
 * send keys, clicks and pop-up choices, then read the dialog's store, labels and preview model. In
 * window form the dialog takes a callback, which the fixture wraps so that the calls are recorded.
 * In sheet form it takes a parent window instead, ends with a result code, and the caller reads
 * the final rule and items and then dispatches the closing to the global store. Whether an item is
 * a file or a folder is read in the background, so a test must let the event loop run until the
 * kinds are known before it uses the controls.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThreadPool>

#include "app/ApplicationEvents.h"
#include "app/GlobalState.h"
#include "platform/Alerts.h"
#include "rename/RenameDialogEvents.h"
#include "rename/ui/RenameDialog.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/FakeAlerts.h"
#include "support/LogCapture.h"
#include "support/PathOf.h"
#include "support/StubFileSystem.h"
#include "support/TempDir.h"
#include "files/FileSystems.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

// One call of the window's callback. The rule is kept as its effect on a fixed sample name, so a
// test compares plain text and need not hold on to the rule.
struct Call {
    QString renamedA;  // what the rule made of "a.txt"
    // In the dialog's own order; after a partial failure the next call carries fewer items than
    // the first.
    std::vector<Path> items;
};

// Members are destroyed in reverse order, so the folder goes last, after the store and the paths
// that point into it.
struct RenameDialogTest : ::testing::Test {
    TempDir dir;
    // Each dialog is given a pointer to this store and registers itself as active there, which is
    // how a test sees a dialog open and close from outside.
    Store<GlobalState> globalStore{GlobalState{}};
    // Shared, because the test reads `shown` while the same object is installed in Alerts.
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    std::vector<Path> items;
    std::vector<Call> calls;

    // The fake must be installed before a dialog can raise an alert. The files are written in a
    // fixed order that the tests rely on: items[0] is "a.txt" and items[1] is "b.txt".
    void SetUp() override {
        Alerts::install(alerts);
        for (const char* name : {"a.txt", "b.txt"}) items.emplace_back(FileSystems::defaultFileSystem(), Path::fileUrlForItem(dir.write(name)));
    }
    // Takes the fake out again, so that it does not stay installed for the next test.
    void TearDown() override { Alerts::install(nullptr); }

    // A window-form dialog whose callback records each call and answers `outcome`.
    QPointer<RenameDialog> windowDialog(std::function<RenameOutcome(const std::vector<Path>&)> outcome) {
        // Uses both of the fixture's files; the overload below does the work.
        return windowDialog(items, std::move(outcome));
    }
    // Builds the dialog, shows it and returns it only when its controls can be used. The result is
    // a QPointer because a dialog that closes is deleted later by itself: the pointer then turns
    // null instead of dangling, and a `delete` on it does no harm.
    QPointer<RenameDialog> windowDialog(const std::vector<Path>& over,
                                        std::function<RenameOutcome(const std::vector<Path>&)> outcome) {
        // The callback keeps `this` to reach `calls`, so the dialog must not run it after the
        // fixture is gone. `outcome` is copied in, since the parameter ends with this function
        // while the dialog lives on.
        auto* dialog = new RenameDialog(
            over, [this, outcome](const RenamingStrategyPtr& rule, const std::vector<Path>& current) {
                // Recorded before the outcome is asked for, so a call that is answered with a
                // failure counts too. The sample "a.txt" is used whatever the items are.
                calls.push_back({rule->apply("a.txt").name(), current});
                return outcome(current);
            },
            &globalStore);
        dialog->show();
        // EXPECT, not ASSERT: an ASSERT returns without a value, which a function with a result
        // cannot do. The same holds in `control`.
        EXPECT_TRUE(processEventsUntil([&] { return dialog->store().state().items.kindsKnown(); }));
        processPendingEvents();  // the controls drawn from that state
        return dialog;
    }

    // Finds a child by object name and type together. A base type will do, so `click` asks for
    // QAbstractButton and gets push buttons and check boxes alike. A missing control fails the
    // test with its name.
    template <typename T>
    static T* control(QWidget* dialog, const char* name) {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Replaces the whole text of a field with key events, because setText would not emit
    // textEdited as typing does. The dialog sees one change per key, so "12" arrives as "1" and
    // then "12".
    static void type(QWidget* dialog, const char* field, const QString& text) {
        auto* edit = control<QLineEdit>(dialog, field);
        edit->selectAll();
        // keyClicks with an empty text sends no key at all, so the selected text is deleted with
        // Backspace.
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        else QTest::keyClicks(edit, text);
        processPendingEvents();
    }

    // Qt emits `activated` only for a choice made by the user, so setCurrentIndex alone would not
    // send it. The index is set first, so that a slot that reads the pop-up finds the new choice.
    static void choose(QWidget* dialog, const char* popup, int index) {
        auto* combo = control<QComboBox>(dialog, popup);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);  // as a user's choice would
        processPendingEvents();
    }

    // Clicks and lets what the click started run out: Execute checks the new names in the
    // background before it goes on.
    // What the preview shows in a column, row by row.
    static QStringList previewColumn(QWidget* dialog, int column) {
        // Reads the model, not the painted cells, so scrolling and column widths play no part.
        // Column 0 holds the present names and column 2 the new ones.
        const QAbstractItemModel* preview = control<QTableView>(dialog, "previewTable")->model();
        QStringList texts;
        for (int row = 0; row < preview->rowCount(); ++row) texts << preview->index(row, column).data().toString();
        return texts;
    }

    // Gives an empty text while the area is hidden, so that words left in the label do not pass
    // for a warning on show. isVisibleTo asks about the area within the dialog, whether or not the
    // dialog itself is on screen.
    static QString warning(QWidget* dialog) {
        if (!control<QWidget>(dialog, "warningTextContainer")->isVisibleTo(dialog)) return {};
        return control<QLabel>(dialog, "warningText")->text();
    }

    // A disabled button takes no mouse click, so clicking one is also how the tests show that
    // nothing happens.
    static void click(QWidget* dialog, const char* button) {
        QTest::mouseClick(control<QAbstractButton>(dialog, button), Qt::LeftButton);
        // One round waits for the background work and then delivers what it posted to this thread.
        // That delivery may start more work, so the round is repeated; with a single round a check
        // could run halfway through an Execute.
        for (int round = 0; round < 3; ++round) {
            Dispatch::backgroundQueue().waitForDone();
            processPendingEvents();
        }
    }
};

}  // namespace

// Closing has two stages: the store first stops counting the dialog as active, and the object is
// deleted in a later turn of the event loop, which the QPointer shows by turning null.
TEST_F(RenameDialogTest, WindowAnnouncesItsOpeningOnLoadAndItsClosing) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    EXPECT_TRUE(globalStore.state().isActive(dialog));
    dialog->close();
    processPendingEvents();
    EXPECT_FALSE(globalStore.state().isActive(dialog));
    EXPECT_TRUE(processEventsUntil([&] { return dialog.isNull(); }));  // the global state let it go
}

// Opened as a window it carries the main menu, as every window does; as a sheet it does not.
TEST_F(RenameDialogTest, TheWindowCarriesTheMainMenuAndTheSheetDoesNot) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    const auto* menuBar = dialog->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    EXPECT_NE(menuBar->findChild<QMenu*>("menuFile"), nullptr);
    EXPECT_TRUE(menuBar->isVisible());
    delete dialog;

    QWidget window;
    window.show();
    // A parent window in place of a callback selects the sheet form.
    auto* sheet = new RenameDialog(items, &window, &globalStore);
    sheet->open();
    processPendingEvents();
    EXPECT_EQ(sheet->findChild<QMenuBar*>(), nullptr);
    delete sheet;
}

TEST_F(RenameDialogTest, TheUpdatersDriveTheFormsOwnControls) {
    // Must exist before the dialog is built, or warnings logged while the form is set up would be
    // missed.
    LogCapture log;
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    // (The main menu it carries logs its validation of items, below warnings.)
    const auto lines = log.lines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const auto& line) { return line.level >= spdlog::level::warn; }))
        << "the form and the controller's table of text fields disagree";

    EXPECT_EQ(control<QLabel>(dialog, "applicableCountLabel")->text(), "Items to rename: 2");
    // The model stays the same object while the state changes, so this pointer can be read again
    // after the typing below.
    const QAbstractItemModel* preview = control<QTableView>(dialog, "previewTable")->model();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->rowCount(), 2);
    EXPECT_EQ(preview->index(0, 0).data().toString(), "a.txt");
    // Keeping the case has a meaning only when single characters are replaced, so the box is off
    // in the starting mode and comes on once that mode is chosen.
    EXPECT_FALSE(control<QCheckBox>(dialog, "maintainCaseCheckbox")->isEnabled());

    choose(dialog, "nameModificationType", 2);  // replace characters
    type(dialog, "nameValue", "a");
    type(dialog, "replacementValue", "z");
    // In the character modes this area is on show even when Rename can run, so its being visible
    // does not mean that something is missing.
    EXPECT_TRUE(control<QWidget>(dialog, "warningTextContainer")->isVisibleTo(dialog));
    EXPECT_FALSE(control<QWidget>(dialog, "occurrencesAndLocationsContainer")->isVisibleTo(dialog));
    EXPECT_TRUE(control<QCheckBox>(dialog, "maintainCaseCheckbox")->isEnabled());
    // The controls follow the state at once, but new names are worked out in the background and
    // have to be waited for. Here "a" becomes "z", so row 0 reads "z.txt".
    EXPECT_TRUE(processEventsUntil([&] { return preview->index(0, 2).data().toString() == "z.txt"; }));
    EXPECT_TRUE(control<QPushButton>(dialog, "executeButton")->isEnabled());
    delete dialog;
}

// A click sends the opposite of what the box shows. If a box were drawn unchecked while its state
// was true, the first click would send true and change nothing.
TEST_F(RenameDialogTest, ControlsStartAsTheStateSoTheFirstToggleSendsTheRightValue) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    EXPECT_TRUE(control<QCheckBox>(dialog, "caseSensitiveCheckbox")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "preserveExtensionsCheckbox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dialog, "shortenNamesCheckbox")->isChecked());
    // Index 0 means on for both of these pop-ups, and 1 means off.
    EXPECT_EQ(control<QComboBox>(dialog, "prefixEnabled")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(dialog, "suffixEnabled")->currentIndex(), 0);

    // The starting values are true, true and false, so after one click each they must be false,
    // false and true; a click that sent the old value would show up.
    click(dialog, "caseSensitiveCheckbox");
    click(dialog, "preserveExtensionsCheckbox");
    click(dialog, "shortenNamesCheckbox");
    const RenameDialogState state = dialog->store().state();
    EXPECT_FALSE(state.caseSensitive);
    EXPECT_FALSE(state.preserveExtensions);
    EXPECT_TRUE(state.trimLength);
    delete dialog;
}

TEST_F(RenameDialogTest, ControlsSendTheirEvents) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    type(dialog, "nameValue", "a");
    type(dialog, "replacementValue", "x");
    // Index 2 picks a different meaning in each pop-up: all occurrences, matches at the end, and
    // upper case.
    choose(dialog, "replacementOccurrences", 2);
    choose(dialog, "matchLocations", 2);
    choose(dialog, "caseTransformPopup", 2);
    type(dialog, "suffixField", "-s");
    // The text is typed while the prefix is on and switched off afterwards, so the state goes from
    // "p-" to none.
    type(dialog, "prefixField", "p-");
    choose(dialog, "prefixEnabled", 1);
    RenameDialogState state = dialog->store().state();
    EXPECT_EQ(state.pattern, "a");
    EXPECT_EQ(state.replacement, QString("x"));
    EXPECT_EQ(state.replacementMode, ReplacementMode::all);
    EXPECT_EQ(state.locations, MatchLocation::end);
    EXPECT_EQ(state.caseFormat, CaseFormat::upper);
    EXPECT_EQ(state.suffix, QString("-s"));
    EXPECT_EQ(state.prefix, std::nullopt);  // switched off: hidden, its text kept
    EXPECT_TRUE(control<QLineEdit>(dialog, "prefixField")->isHidden());
    choose(dialog, "prefixEnabled", 0);
    // Switching back on sends the text still held by the hidden field, with no typing needed.
    EXPECT_EQ(dialog->store().state().prefix, QString("p-"));
    EXPECT_FALSE(control<QLineEdit>(dialog, "prefixField")->isHidden());

    // The first entry stands for leaving the case alone, which the state holds as no value.
    choose(dialog, "caseTransformPopup", 0);
    EXPECT_EQ(dialog->store().state().caseFormat, std::nullopt);

    // A cleared replacement is none, not empty; a cleared length turns trimming off; a length that
    // is not a number is 0.
    type(dialog, "replacementValue", "");
    EXPECT_EQ(dialog->store().state().replacement, std::nullopt);
    // The digits at the front count and the letters after them do not, so "12abc" gives 12. Typing
    // a length also turns trimming on, with no click on its check box.
    type(dialog, "maxNameLengthField", "12abc");
    EXPECT_EQ(dialog->store().state().maxNameLength, 12);
    EXPECT_TRUE(dialog->store().state().trimLength);
    type(dialog, "maxNameLengthField", "");
    EXPECT_FALSE(dialog->store().state().trimLength);
    type(dialog, "maxNameLengthField", "abc");
    EXPECT_EQ(dialog->store().state().maxNameLength, 0);
    EXPECT_EQ(dialog->store().state().strategy(), nullptr);
    delete dialog;
}

// The dialog finds the mode through the tag listed for the chosen row, not through the row's text.
TEST_F(RenameDialogTest, ModePopupByTagAndATagAboveFiveChangesNothing) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    choose(dialog, "nameModificationType", 4);
    EXPECT_EQ(dialog->store().state().mode, ChangeMode::regex());

    auto* popup = control<QComboBox>(dialog, "nameModificationType");
    popup->addItem("Unknown");
    // One tag per row: the added row, index 6, gets tag 6. The choice therefore gets as far as the
    // lookup with a tag that stands for no mode, and the regex mode chosen before must survive it.
    popup->setProperty("itemTags", QStringList{"0", "1", "2", "3", "4", "5", "6"});
    choose(dialog, "nameModificationType", 6);
    EXPECT_EQ(dialog->store().state().mode, ChangeMode::regex());
    delete dialog;
}

TEST_F(RenameDialogTest, ExecuteInTheWindowCallsBackAndClosesOnSuccess) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    // With nothing typed there is no text to find, so Rename starts disabled.
    EXPECT_FALSE(control<QPushButton>(dialog, "executeButton")->isEnabled());
    type(dialog, "nameValue", "a");
    type(dialog, "replacementValue", "z");
    ASSERT_TRUE(control<QPushButton>(dialog, "executeButton")->isEnabled());
    click(dialog, "executeButton");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].renamedA, "z.txt");
    // Both items are handed over, although the rule changes only "a.txt": "b.txt" has no "a" in
    // it.
    EXPECT_EQ(calls[0].items, items);
    // Success closes the dialog, so this test has no `delete` at its end.
    EXPECT_FALSE(globalStore.state().isActive(dialog));
    EXPECT_TRUE(alerts->shown.empty());
}

// The callback reports an error together with the items it had renamed by then. Those have new
// names on disk, so the dialog must drop them or a second attempt would work with paths that are
// out of date.
TEST_F(RenameDialogTest, AFailedCallbackAlertsKeepsTheDialogAndDropsWhatWasRenamed) {
    QPointer<RenameDialog> dialog = windowDialog([](const std::vector<Path>& current) {
        return RenameOutcome::failure(std::make_error_code(std::errc::file_exists), {current.front()});
    });
    // This mode asks for no text to find, so Rename can run straight away.
    choose(dialog, "nameModificationType", 5);
    click(dialog, "executeButton");
    ASSERT_EQ(alerts->shown.size(), 1u);
    // The outcome names no failed item, so the error's own text is the main message. When an item
    // is named, that text moves to the informative part.
    EXPECT_EQ(alerts->shown[0].message.toStdString(), std::make_error_code(std::errc::file_exists).message());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(globalStore.state().isActive(dialog));
    // The callback gave back its first item, "a.txt", as renamed, which leaves only "b.txt".
    EXPECT_EQ(dialog->store().state().items.paths(), std::vector<Path>{items[1]});

    // The rule is built anew from the state at each Execute: the suffix goes in front of the
    // extension, which turns "a.txt" into "a-2.txt".
    type(dialog, "suffixField", "-2");
    click(dialog, "executeButton");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].renamedA, "a-2.txt");  // a fresh rule
    EXPECT_EQ(calls[1].items, std::vector<Path>{items[1]});
    delete dialog;
}

TEST_F(RenameDialogTest, TheFailureAlertNamesTheItemAndTheNewNameThatFailed) {
    const std::error_code exists = std::make_error_code(std::errc::file_exists);
    // A failure carries the error, the items already renamed, the item that failed and the new
    // name meant for it. Without a new name the message drops its "to" part; with renamed items
    // the informative text gains a line with their count.
    const struct {
        const char* label;
        RenameOutcome outcome;
        QString message;
        QString informativeText;
    } cases[] = {
        {"an item and its new name", RenameOutcome::failure(exists, {}, items[1], "a.txt"),
         QString::fromUtf8("\u201Cb.txt\u201D could not be renamed to \u201Ca.txt\u201D."),
         QString::fromStdString(exists.message())},
        {"after a renamed item", RenameOutcome::failure(exists, {items[0]}, items[1], "a.txt"),
         QString::fromUtf8("\u201Cb.txt\u201D could not be renamed to \u201Ca.txt\u201D."),
         QString::fromStdString(exists.message()) + "\nItems renamed before the error: 1. They have left this dialog."},
        {"an item the rule gave no name", RenameOutcome::failure(exists, {}, items[0]),
         QString::fromUtf8("\u201Ca.txt\u201D could not be renamed."), QString::fromStdString(exists.message())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one fake, so the alert of the case before has to go before the count is
        // checked.
        alerts->shown.clear();
        // The lambda holds `c` by reference, which is enough because the dialog is deleted before
        // the loop moves on.
        QPointer<RenameDialog> dialog = windowDialog([&](auto&) { return c.outcome; });
        choose(dialog, "nameModificationType", 5);
        click(dialog, "executeButton");
        ASSERT_EQ(alerts->shown.size(), 1u);
        EXPECT_EQ(alerts->shown[0].message, c.message);
        EXPECT_EQ(alerts->shown[0].informativeText, c.informativeText);
        delete dialog;
    }
}

TEST_F(RenameDialogTest, ExecuteWithoutARuleOrCancelCallsNothing) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    choose(dialog, "nameModificationType", 5);
    type(dialog, "maxNameLengthField", "5");  // valid, but too short for a rule
    EXPECT_FALSE(control<QPushButton>(dialog, "executeButton")->isEnabled());
    click(dialog, "executeButton");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->finalStrategy(), nullptr);

    click(dialog, "cancelButton");
    EXPECT_TRUE(calls.empty());
    // Either answer is right: the closed dialog may still wait for its deletion or may already be
    // gone.
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_FALSE(globalStore.state().isActive(dialog));
}

TEST_F(RenameDialogTest, SheetEndsWithOneOnExecuteAndZeroOnCancel) {
    const struct {
        const char* label;
        const char* length;
        const char* button;
        int code;
        // Whether the sheet holds a rule for its caller afterwards; after a cancel it must not.
        bool rule;
    } cases[] = {
        {"execute", "", "executeButton", 1, true},
        {"cancel", "", "cancelButton", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget window;
        window.show();
        auto* sheet = new RenameDialog(items, &window, &globalStore);
        // A sheet counts as active from its construction, before it is opened.
        EXPECT_TRUE(globalStore.state().isActive(sheet));
        // Connected before the sheet opens, so that no end can be missed. The count is checked as
        // well as the code: a sheet must finish exactly once.
        QSignalSpy finished(sheet, &QDialog::finished);
        sheet->open();
        ASSERT_TRUE(processEventsUntil([&] { return sheet->store().state().items.kindsKnown(); }));
        processPendingEvents();
        EXPECT_TRUE(sheet->isSheet());
        choose(sheet, "nameModificationType", 5);
        if (*c.length) type(sheet, "maxNameLengthField", c.length);
        click(sheet, c.button);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished[0][0].toInt(), c.code);
        EXPECT_EQ(sheet->finalStrategy() != nullptr, c.rule);
        EXPECT_TRUE(globalStore.state().isActive(sheet));  // the caller announces the closing
        // Comes last because the result and the rule are read from the sheet itself, and the
        // closing tells the store to let it go.
        globalStore.dispatch(ApplicationEvents::windowClosed(sheet));
    }
}

TEST_F(RenameDialogTest, MaintainCaseGivesEachReplacedCharacterTheCaseOfTheOneItReplaces) {
    // The three names cover a capital at the front, capitals throughout and no capitals.
    const std::vector<Path> named = {pathOf(dir.write("Apple.txt")), pathOf(dir.write("BANANA.txt")),
                                     pathOf(dir.write("banana.txt"))};
    QPointer<RenameDialog> dialog = windowDialog(named, [](auto&) { return RenameOutcome::success(); });
    choose(dialog, "nameModificationType", 2);  // replace characters
    type(dialog, "nameValue", "a");
    type(dialog, "replacementValue", "e");
    // The search is case-sensitive at the start, so "a" misses "Apple" and "BANANA" and only
    // "banana" changes, to "benene".
    EXPECT_TRUE(processEventsUntil([&] {
        return previewColumn(dialog, 2) == QStringList{"Apple.txt", "BANANA.txt", "benene.txt"};
    })) << previewColumn(dialog, 2).join(", ").toStdString();

    auto* maintainCase = control<QCheckBox>(dialog, "maintainCaseCheckbox");
    ASSERT_TRUE(maintainCase->isEnabled());
    click(dialog, "maintainCaseCheckbox");
    EXPECT_TRUE(dialog->store().state().maintainCase);
    // Now capitals are matched as well and each replacement takes the case of what it replaces:
    // "A" gives "E" and "a" gives "e", so "BANANA" becomes "BENENE".
    EXPECT_TRUE(processEventsUntil([&] {
        return previewColumn(dialog, 2) == QStringList{"Epple.txt", "BENENE.txt", "benene.txt"};
    })) << previewColumn(dialog, 2).join(", ").toStdString();
    click(dialog, "executeButton");
    ASSERT_EQ(calls.size(), 1u);
    // The recorded name is the fixed sample "a.txt" put through the rule, not one of the three
    // items.
    EXPECT_EQ(calls[0].renamedA, "e.txt");

    // The other controls of that row: "Check new names" says what Execute always does and cannot
    // be switched off; "Rename:" chooses the kinds of item.
    QPointer<RenameDialog> other = windowDialog([](auto&) { return RenameOutcome::success(); });
    auto* check = control<QCheckBox>(other, "enableValidationCheckbox");
    EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(check->isEnabled());
    auto* kinds = control<QComboBox>(other, "applicableItemsPopup");
    EXPECT_TRUE(kinds->isEnabled());
    EXPECT_EQ(kinds->count(), 3);
    delete other;
}

TEST_F(RenameDialogTest, TheCountThePreviewAndTheRenamedItemsAreTheSameItems) {
    // The folder stands between the two files, so the last case also shows that the given order is
    // kept and the kinds are not grouped.
    const std::vector<Path> mixed = {items[0], pathOf(dir.mkdir("folder")), items[1]};
    const struct {
        int kinds;  // the "Rename:" pop-up's item
        std::vector<Path> renamed;
        QStringList names;
    } cases[] = {
        {0, {items[0], items[1]}, {"a.txt", "b.txt"}},
        {1, {mixed[1]}, {"folder"}},
        {2, mixed, {"a.txt", "folder", "b.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        // `calls` belongs to the fixture and would otherwise still hold the call of the case
        // before.
        calls.clear();
        QPointer<RenameDialog> dialog = windowDialog(mixed, [](auto&) { return RenameOutcome::success(); });
        choose(dialog, "applicableItemsPopup", c.kinds);
        choose(dialog, "nameModificationType", 5);
        EXPECT_EQ(control<QLabel>(dialog, "applicableCountLabel")->text(),
                  QString("Items to rename: %1").arg(c.renamed.size()));
        EXPECT_EQ(previewColumn(dialog, 0), c.names);
        click(dialog, "executeButton");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].items, c.renamed);
        delete dialog;

        // The sheet hands the same items back to its caller.
        QWidget window;
        window.show();
        auto* sheet = new RenameDialog(mixed, &window, &globalStore);
        sheet->open();
        ASSERT_TRUE(processEventsUntil([&] { return sheet->store().state().items.kindsKnown(); }));
        processPendingEvents();
        choose(sheet, "applicableItemsPopup", c.kinds);
        choose(sheet, "nameModificationType", 5);
        click(sheet, "executeButton");
        // The result, like the final items, is read before the closing is dispatched.
        EXPECT_EQ(sheet->result(), 1);
        EXPECT_EQ(sheet->finalItems(), c.renamed);
        globalStore.dispatch(ApplicationEvents::windowClosed(sheet));
    }
}

TEST_F(RenameDialogTest, WhileRenameIsDisabledTheWarningSaysWhatIsMissing) {
    // A single file, so that choosing folders in the last case leaves nothing to rename.
    const std::vector<Path> files = {items[0]};
    const struct {
        const char* label;
        std::function<void(QWidget*)> set;
        // A part of the warning, not all of it, so the words around it may change.
        const char* says;
    } cases[] = {
        {"a prefix alone in replace text", [](QWidget* d) { type(d, "prefixField", "x-"); }, "Type the text to find"},
        {"no replacement", [](QWidget* d) { type(d, "nameValue", "a"); }, "Type the replacement text"},
        {"characters of two lengths",
         [](QWidget* d) {
             // Characters are replaced one for one, so both texts need the same length; "abc"
             // against "xy" is 3 to 2.
             choose(d, "nameModificationType", 2);
             type(d, "nameValue", "abc");
             type(d, "replacementValue", "xy");
         },
         "(3 to replace, 2 given)"},
        {"nothing to delete", [](QWidget* d) { choose(d, "nameModificationType", 3); }, "Type the characters to delete"},
        {"an expression that does not compile",
         [](QWidget* d) {
             choose(d, "nameModificationType", 4);
             // A group that is opened and never closed, which no expression may contain.
             type(d, "nameValue", "(");
             type(d, "replacementValue", "x");
         },
         "The regular expression is not valid"},
        {"too short a length",
         [](QWidget* d) {
             choose(d, "nameModificationType", 5);
             type(d, "maxNameLengthField", "5");
         },
         "fewer than 8 characters"},
        {"no item of the kind chosen",
         [](QWidget* d) {
             choose(d, "nameModificationType", 5);
             choose(d, "applicableItemsPopup", 1);
         },
         "None of the items is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new dialog for each case, since `set` counts on the starting mode and on empty fields.
        QPointer<RenameDialog> dialog = windowDialog(files, [](auto&) { return RenameOutcome::success(); });
        c.set(dialog);
        EXPECT_FALSE(control<QPushButton>(dialog, "executeButton")->isEnabled());
        EXPECT_TRUE(warning(dialog).contains(QString::fromUtf8(c.says))) << warning(dialog).toStdString();
        delete dialog;
    }

    // Once Rename can run, the warning area goes (outside the character modes).
    QPointer<RenameDialog> dialog = windowDialog(files, [](auto&) { return RenameOutcome::success(); });
    type(dialog, "nameValue", "a");
    type(dialog, "replacementValue", "z");
    EXPECT_TRUE(control<QPushButton>(dialog, "executeButton")->isEnabled());
    EXPECT_EQ(warning(dialog), QString());
    delete dialog;
}

// A name is checked when Execute is clicked, not while typing, so the button is enabled even for a
// rule that will be refused.
TEST_F(RenameDialogTest, ARefusedNewNameKeepsTheDialogOpenSaysWhichAndWhyAndMovesNothing) {
    const struct {
        const char* label;
        const char* pattern;
        const char* replacement;
        // The second case needs the extension to be open to change: the pattern takes in all of
        // "a.txt" and leaves "..", which it could not do if ".txt" were set aside.
        bool keepExtensions;
        const char* why;
    } cases[] = {
        {"a slash", "a", "x/y", true, "cannot contain \u201C/\u201D"},
        {"two dots", "a\\.txt", "..", false, "cannot be \u201C.\u201D or \u201C..\u201D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget window;
        window.show();
        auto* sheet = new RenameDialog(items, &window, &globalStore);
        QSignalSpy finished(sheet, &QDialog::finished);
        sheet->open();
        ASSERT_TRUE(processEventsUntil([&] { return sheet->store().state().items.kindsKnown(); }));
        processPendingEvents();
        type(sheet, "nameValue", c.pattern);
        type(sheet, "replacementValue", c.replacement);
        if (!c.keepExtensions) click(sheet, "preserveExtensionsCheckbox");
        ASSERT_TRUE(control<QPushButton>(sheet, "executeButton")->isEnabled());
        click(sheet, "executeButton");
        // The refusal comes before the sheet ends, so its caller hears nothing and the user can
        // correct the rule in place.
        EXPECT_EQ(finished.count(), 0) << "the sheet stays open";
        EXPECT_EQ(sheet->finalStrategy(), nullptr) << "nothing is handed on";
        EXPECT_TRUE(warning(sheet).contains(QString::fromUtf8("\u201Ca.txt\u201D"))) << warning(sheet).toStdString();
        EXPECT_TRUE(warning(sheet).contains(QString::fromUtf8(c.why))) << warning(sheet).toStdString();
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file("a.txt"))));

        // A rule that gives a name the item can take clears the warning and goes through.
        type(sheet, "replacementValue", "z");
        // The warning belongs to the refused rule, so it goes as soon as the replacement changes,
        // before the next Execute.
        EXPECT_FALSE(warning(sheet).contains(QString::fromUtf8(c.why)));
        click(sheet, "executeButton");
        EXPECT_EQ(finished.count(), 1);
        globalStore.dispatch(ApplicationEvents::windowClosed(sheet));
    }

    // The window form does not call its callback with a refused name either.
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    type(dialog, "nameValue", "a");
    type(dialog, "replacementValue", "x/y");
    click(dialog, "executeButton");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(warning(dialog).contains("a.txt"));
    delete dialog;
}

namespace {

// Items that say whether they are folders, and count where they were asked.
class CountedKinds : public StubFileSystem {
public:
    // Atomic because the questions may come from a background thread while the test reads the
    // count, and mutable because isDirectory is const.
    mutable std::atomic<int> asked{0};
    mutable std::atomic<int> askedOnMain{0};
    // Every path is called a file, so the dialog's starting choice of kinds takes in all of them.
    bool isDirectory(const Path&) const override {
        ++asked;
        if (Dispatch::isMainThread()) ++askedOnMain;
        return false;
    }
};

}  // namespace

TEST_F(RenameDialogTest, KindsAreReadOnceOffTheMainThreadAndTypingReadsNothing) {
    auto fileSystem = std::make_shared<CountedKinds>();
    std::vector<Path> many;
    // These paths exist only in the stub, so the disk has no part in the answers.
    for (int i = 0; i < 200; ++i) many.push_back(fileSystem->path(QString("/folder/item%1.txt").arg(i)));
    QPointer<RenameDialog> dialog = windowDialog(many, [](auto&) { return RenameOutcome::success(); });
    // Two fields are typed key by key and a mode is chosen. If each change read the kinds again,
    // the count would rise far above 200.
    type(dialog, "nameValue", "item");
    type(dialog, "replacementValue", "entry");
    choose(dialog, "nameModificationType", 5);
    EXPECT_EQ(control<QLabel>(dialog, "applicableCountLabel")->text(), "Items to rename: 200");
    EXPECT_EQ(fileSystem->asked, 200) << "each item once";
    // A question on the main thread would hold up the window while a slow disk answers.
    EXPECT_EQ(fileSystem->askedOnMain, 0);
    delete dialog;
}

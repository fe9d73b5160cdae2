#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "app/ApplicationEvents.h"
#include "app/GlobalState.h"
#include "platform/Alerts.h"
#include "rename/RenameDialogEvents.h"
#include "rename/ui/RenameDialog.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/FakeAlerts.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "files/FileSystems.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

struct Call {
    QString renamedA;  // what the rule made of "a.txt"
    std::vector<Path> items;
};

struct RenameDialogTest : ::testing::Test {
    TempDir dir;
    Store<GlobalState> globalStore{GlobalState{}};
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    std::vector<Path> items;
    std::vector<Call> calls;

    void SetUp() override {
        Alerts::install(alerts);
        for (const char* name : {"a.txt", "b.txt"}) items.emplace_back(FileSystems::defaultFileSystem(), Path::fileUrlForItem(dir.write(name)));
    }
    void TearDown() override { Alerts::install(nullptr); }

    // A window-form dialog whose callback records each call and answers `outcome`.
    QPointer<RenameDialog> windowDialog(std::function<RenameOutcome(const std::vector<Path>&)> outcome) {
        auto* dialog = new RenameDialog(items, [this, outcome](const RenamingStrategyPtr& rule, const std::vector<Path>& current) {
            calls.push_back({rule->apply("a.txt").name(), current});
            return outcome(current);
        }, &globalStore);
        dialog->show();
        processPendingEvents();
        return dialog;
    }

    template <typename T>
    static T* control(QWidget* dialog, const char* name) {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void type(QWidget* dialog, const char* field, const QString& text) {
        auto* edit = control<QLineEdit>(dialog, field);
        edit->selectAll();
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        else QTest::keyClicks(edit, text);
        processPendingEvents();
    }

    static void choose(QWidget* dialog, const char* popup, int index) {
        auto* combo = control<QComboBox>(dialog, popup);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);  // as a user's choice would
        processPendingEvents();
    }

    static void click(QWidget* dialog, const char* button) {
        QTest::mouseClick(control<QAbstractButton>(dialog, button), Qt::LeftButton);
        processPendingEvents();
    }
};

}  // namespace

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
    auto* sheet = new RenameDialog(items, &window, &globalStore);
    sheet->open();
    processPendingEvents();
    EXPECT_EQ(sheet->findChild<QMenuBar*>(), nullptr);
    delete sheet;
}

TEST_F(RenameDialogTest, TheUpdatersDriveTheFormsOwnControls) {
    LogCapture log;
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    // (The main menu it carries logs its validation of items, below warnings.)
    const auto lines = log.lines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const auto& line) { return line.level >= spdlog::level::warn; }))
        << "the form and the controller's table of text fields disagree";

    EXPECT_EQ(control<QLabel>(dialog, "applicableCountLabel")->text(), "Items to rename: 2");
    const QAbstractItemModel* preview = control<QTableView>(dialog, "previewTable")->model();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->rowCount(), 2);
    EXPECT_EQ(preview->index(0, 0).data().toString(), "a.txt");
    EXPECT_FALSE(control<QWidget>(dialog, "warningTextContainer")->isVisibleTo(dialog));
    EXPECT_FALSE(control<QCheckBox>(dialog, "maintainCaseCheckbox")->isEnabled());

    choose(dialog, "nameModificationType", 2);  // replace characters
    type(dialog, "nameValue", "a");
    type(dialog, "replacementValue", "z");
    EXPECT_TRUE(control<QWidget>(dialog, "warningTextContainer")->isVisibleTo(dialog));
    EXPECT_FALSE(control<QWidget>(dialog, "occurancesAndLocationsContainer")->isVisibleTo(dialog));
    EXPECT_TRUE(control<QCheckBox>(dialog, "maintainCaseCheckbox")->isEnabled());
    EXPECT_TRUE(processEventsUntil([&] { return preview->index(0, 2).data().toString() == "z.txt"; }));
    EXPECT_TRUE(control<QPushButton>(dialog, "executeButton")->isEnabled());
    delete dialog;
}

TEST_F(RenameDialogTest, ControlsStartAsTheStateSoTheFirstToggleSendsTheRightValue) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    EXPECT_TRUE(control<QCheckBox>(dialog, "caseSensitiveCheckbox")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "preserveExtensionsCheckbox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dialog, "shortenNamesCheckbox")->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, "prefixEnabled")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(dialog, "suffixEnabled")->currentIndex(), 0);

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
    choose(dialog, "replacementOccurances", 2);
    choose(dialog, "matchLocations", 2);
    choose(dialog, "caseTransformPopup", 2);
    type(dialog, "suffixField", "-s");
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
    EXPECT_EQ(dialog->store().state().prefix, QString("p-"));
    EXPECT_FALSE(control<QLineEdit>(dialog, "prefixField")->isHidden());

    choose(dialog, "caseTransformPopup", 0);
    EXPECT_EQ(dialog->store().state().caseFormat, std::nullopt);

    // A cleared replacement is none, not empty; a cleared length turns trimming off; a length that
    // is not a number is 0.
    type(dialog, "replacementValue", "");
    EXPECT_EQ(dialog->store().state().replacement, std::nullopt);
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

TEST_F(RenameDialogTest, ModePopupByTagAndATagAboveFiveChangesNothing) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    choose(dialog, "nameModificationType", 4);
    EXPECT_EQ(dialog->store().state().mode, ChangeMode::regex());

    auto* popup = control<QComboBox>(dialog, "nameModificationType");
    popup->addItem("Unknown");
    popup->setProperty("itemTags", QStringList{"0", "1", "2", "3", "4", "5", "6"});
    choose(dialog, "nameModificationType", 6);
    EXPECT_EQ(dialog->store().state().mode, ChangeMode::regex());
    delete dialog;
}

TEST_F(RenameDialogTest, ExecuteInTheWindowCallsBackAndClosesOnSuccess) {
    QPointer<RenameDialog> dialog = windowDialog([](auto&) { return RenameOutcome::success(); });
    EXPECT_FALSE(control<QPushButton>(dialog, "executeButton")->isEnabled());
    type(dialog, "nameValue", "a");
    type(dialog, "replacementValue", "z");
    ASSERT_TRUE(control<QPushButton>(dialog, "executeButton")->isEnabled());
    click(dialog, "executeButton");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].renamedA, "z.txt");
    EXPECT_EQ(calls[0].items, items);
    EXPECT_FALSE(globalStore.state().isActive(dialog));
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(RenameDialogTest, AFailedCallbackAlertsKeepsTheDialogAndDropsWhatWasRenamed) {
    QPointer<RenameDialog> dialog = windowDialog([](const std::vector<Path>& current) {
        return RenameOutcome::failure(std::make_error_code(std::errc::file_exists), {current.front()});
    });
    choose(dialog, "nameModificationType", 5);
    click(dialog, "executeButton");
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].message.toStdString(), std::make_error_code(std::errc::file_exists).message());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(globalStore.state().isActive(dialog));
    EXPECT_EQ(dialog->store().state().items, std::vector<Path>{items[1]});

    type(dialog, "suffixField", "-2");
    click(dialog, "executeButton");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].renamedA, "a-2.txt");  // a fresh rule
    EXPECT_EQ(calls[1].items, std::vector<Path>{items[1]});
    delete dialog;
}

TEST_F(RenameDialogTest, TheFailureAlertNamesTheItemAndTheNewNameThatFailed) {
    const std::error_code exists = std::make_error_code(std::errc::file_exists);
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
        alerts->shown.clear();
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
    click(dialog, "executeButton");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->finalStrategy(), nullptr);

    click(dialog, "cancelButton");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_FALSE(globalStore.state().isActive(dialog));
}

TEST_F(RenameDialogTest, SheetEndsWithOneOnExecuteAndZeroOnCancel) {
    const struct {
        const char* label;
        const char* length;
        const char* button;
        int code;
        bool rule;
    } cases[] = {
        {"execute", "", "executeButton", 1, true},
        {"execute without a rule", "5", "executeButton", 1, false},
        {"cancel", "", "cancelButton", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget window;
        window.show();
        auto* sheet = new RenameDialog(items, &window, &globalStore);
        EXPECT_TRUE(globalStore.state().isActive(sheet));
        QSignalSpy finished(sheet, &QDialog::finished);
        sheet->open();
        processPendingEvents();
        EXPECT_TRUE(sheet->isSheet());
        choose(sheet, "nameModificationType", 5);
        if (*c.length) type(sheet, "maxNameLengthField", c.length);
        click(sheet, c.button);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished[0][0].toInt(), c.code);
        EXPECT_EQ(sheet->finalStrategy() != nullptr, c.rule);
        EXPECT_TRUE(globalStore.state().isActive(sheet));  // the caller announces the closing
        globalStore.dispatch(ApplicationEvents::windowClosed(sheet));
    }
}

/*
 * Drives the real recording sheet with simulated keyboard and mouse input and checks what it
 * shows, answers and logs. The fixture opens the sheet on one window, while a second window holds
 * a text field and an application-wide Ctrl+Q, so keys sent to that field show whether the sheet
 * takes them first. The release timer is replaced by a stored handler that a test calls itself,
 * and saved bindings collect in a list. Save answers once and finishes with 1, while Cancel and
 * Escape finish with 0 and answer nothing.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <regex>

#include "preferences_window/ui/DropKeyBindingSheet.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"

using namespace tavrin;
using namespace tavrin::preferences;

namespace {

// A window the sheet is begun on, and another window with a field and an application-wide
// shortcut, which the sheet does not block.
struct SheetTest : ::testing::Test {
    QMainWindow window;
    // Parent of the field and the action below, so it has to be declared before them, and it
    // deletes both.
    QMainWindow other;
    QLineEdit* field = new QLineEdit(&other);
    QAction* quit = new QAction("Quit", &other);
    std::function<void()> pendingRelease;  // the sheet's release timer, run by hand
    std::vector<DropKeys> answers;

    void SetUp() override {
        other.setCentralWidget(field);
        quit->setShortcut(QKeySequence("Ctrl+Q"));
        quit->setShortcutContext(Qt::ApplicationShortcut);
        other.addAction(quit);
        other.show();
        window.show();
        window.activateWindow();
        // Activation goes through the window system and can arrive late, so the shortcut check
        // below has to wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The shortcut works while no sheet is open.
        QSignalSpy quits(quit, &QAction::triggered);
        QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
        // Shows that the shortcut works to begin with. Without this, a count of 0 while the sheet
        // is open could just mean a broken setup.
        ASSERT_EQ(quits.count(), 1);
    }

    DropKeyBindingSheet* begin() {
        // The second argument takes the timer's place: the handler is kept instead of scheduled,
        // and an empty one leaves nothing pending.
        auto* sheet = new DropKeyBindingSheet(
            &window, [this](std::function<void()> handler) { pendingRelease = std::move(handler); });
        sheet->callback = [this](const DropKeys& keys) { answers.push_back(keys); };
        // The sheet goes away by itself after it finishes, which is why the tests hold it in a
        // QPointer that then turns null.
        QObject::connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
        sheet->open();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return the sheet.
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
        return sheet;
    }

    // Deleted once it has ended (the deletion the event loop would make).
    static bool deleted(const QPointer<DropKeyBindingSheet>& sheet) {
        return processEventsUntil([&] {
            // Plain event processing outside a running event loop leaves deferred deletions
            // waiting, so they are sent by hand in each round.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return sheet.isNull();
        });
    }

    static QString shown(DropKeyBindingSheet* sheet) { return sheet->findChild<QLineEdit*>("combination")->text(); }
    static void click(DropKeyBindingSheet* sheet, const char* button) {
        QTest::mouseClick(sheet->findChild<QPushButton*>(button), Qt::LeftButton);
        processPendingEvents();
    }
};

}  // namespace

TEST_F(SheetTest, RecordsTheKeysPressedAndSaveAnswersThemOnce) {
    QPointer<DropKeyBindingSheet> sheet = begin();
    QSignalSpy finished(sheet.data(), &QDialog::finished);
    // Into another control of the application, as a user typing anywhere would: the sheet takes it.
    QTest::keyPress(field, Qt::Key_Control);
    QTest::keyPress(field, Qt::Key_Alt, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(shown(sheet), QString("Ctrl+Alt+A"));
    EXPECT_EQ(field->text(), "") << "the keys went to the sheet only";
    // Released one after the other within the interval: the combination stays.
    QTest::keyRelease(field, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyRelease(field, Qt::Key_Control, Qt::ControlModifier);
    // The releases left a handler waiting. It runs with no modifier down, and that must not clear
    // the combination.
    ASSERT_TRUE(pendingRelease);
    pendingRelease();
    EXPECT_EQ(shown(sheet), QString("Ctrl+Alt+A"));
    EXPECT_TRUE(answers.empty()) << "nothing is answered before Save";

    click(sheet, "saveButton");
    ASSERT_EQ(answers.size(), 1u);
    // 3 is command with option, which the sheet shows as Ctrl and Alt.
    EXPECT_EQ(answers[0], (DropKeys{"A", ModifierKeys(3)}));
    ASSERT_EQ(finished.count(), 1);
    // The first argument of the first signal, which is the dialog's result code.
    EXPECT_EQ(finished[0][0].toInt(), 1);
    EXPECT_TRUE(deleted(sheet));

    // Once the sheet has ended, keys and shortcuts work as before.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // A sheet that kept its hold on the application's keys after ending would swallow these.
    QTest::keyClicks(field, "ab");
    EXPECT_EQ(field->text(), "ab");
    QSignalSpy quits(quit, &QAction::triggered);
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits.count(), 1);
}

TEST_F(SheetTest, NoShortcutRunsWhileKeysAreRecorded) {
    QSignalSpy quits(quit, &QAction::triggered);
    QPointer<DropKeyBindingSheet> sheet = begin();
    // The same key press that ran the action in SetUp; now it has to end up in the sheet as text.
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits.count(), 0);
    EXPECT_EQ(shown(sheet), QString("Ctrl+Q"));
    click(sheet, "cancelButton");
}

TEST_F(SheetTest, TabAndEscapeKeepTheirMeaningAndCancelAnswersNothing) {
    const struct {
        const char* what;
        std::function<void(DropKeyBindingSheet*)> end;
    } endings[] = {
        {"Cancel", [](DropKeyBindingSheet* sheet) { click(sheet, "cancelButton"); }},
        {"Escape", [](DropKeyBindingSheet* sheet) { QTest::keyClick(sheet, Qt::Key_Escape); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        QPointer<DropKeyBindingSheet> sheet = begin();
        QSignalSpy finished(sheet.data(), &QDialog::finished);
        // Something is recorded first, so an empty answer list shows that the binding was
        // discarded and not that there was none.
        QTest::keyClick(sheet, Qt::Key_R);
        auto* cancel = sheet->findChild<QPushButton*>("cancelButton");
        auto* save = sheet->findChild<QPushButton*>("saveButton");
        cancel->setFocus();
        // Sent to whichever widget has the focus, as a keyboard would do, so each press starts
        // from where the last one led.
        QTest::keyClick(sheet->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(sheet->focusWidget(), save) << "Tab moved the focus";
        QTest::keyClick(sheet->focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(sheet->focusWidget(), cancel);
        EXPECT_EQ(shown(sheet), "R") << "Tab and Escape are never recorded";

        ending.end(sheet);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished[0][0].toInt(), 0);
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(deleted(sheet));
    }
}

TEST_F(SheetTest, TheSpaceBarIsRecordedNotPressedAndSavingNothingAnswersAnEmptySet) {
    QPointer<DropKeyBindingSheet> sheet = begin();
    auto* save = sheet->findChild<QPushButton*>("saveButton");
    save->setFocus();
    // A focused button normally takes the space bar as a click, which here would save and end the
    // sheet.
    QTest::keyClick(save, Qt::Key_Space);
    EXPECT_EQ(shown(sheet), "Space");
    EXPECT_TRUE(answers.empty()) << "the space bar did not press the focused button";
    click(sheet, "saveButton");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (DropKeys{"space", ModifierKeys()}));

    // A second sheet starts empty: the earlier Space does not carry over. Save still answers, with
    // absent keys and an empty modifier set.
    sheet = begin();
    click(sheet, "saveButton");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], (DropKeys{std::nullopt, ModifierKeys()}));
}

TEST_F(SheetTest, NoKeyTypedReachesTheLog) {
    LogCapture log;
    QPointer<DropKeyBindingSheet> sheet = begin();
    QTest::keyClicks(sheet, "hunter2");
    QTest::keyClick(sheet, Qt::Key_W, Qt::ShiftModifier);
    EXPECT_EQ(shown(sheet), QString("Shift+W"));
    size_t keyLines = 0;
    for (const std::string& message : log.messages()) {
        // Searching for the word cannot find characters logged one at a time. The pattern below
        // covers that for the key lines, because the whole line has to match and nothing may
        // follow the bracket.
        EXPECT_EQ(message.find("hunter"), std::string::npos) << message;
        if (message.rfind("keys down.", 0) != 0) continue;
        ++keyLines;
        EXPECT_TRUE(std::regex_match(message, std::regex(R"(keys down\. \[[.a-zA-Z,]*\])"))) << message;
    }
    // Seven presses for "hunter2" and one for W make 8, so a press that logs nothing fails too.
    EXPECT_EQ(keyLines, 8u);
    click(sheet, "cancelButton");
}

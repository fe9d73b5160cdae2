/*
 * Drives the two date sheets through their named child widgets, as a user would, and checks the
 * texts they show and the dates they answer. The fixture's adjuster() and picker() build a sheet
 * whose callback, made by record(), appends to the shared answers vector; a test reads its results
 * there, and nullopt stands for a sheet that was cancelled. Expected instants are written in UTC
 * while TZ is set to Europe/Berlin, so the date and time fields of the picker read one or two
 * hours ahead of them. A sheet given the window as parent is opened at once, while one without a
 * parent must be shown by the test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTranslator>
#include <QWidget>

#include "app/GlobalState.h"
#include "formatters/Dates.h"
#include "info_window/ui/DateAdjusterSheet.h"
#include "info_window/ui/DatePickerSheetController.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

// A control of a sheet's form by its name, as a user would find it by its label.
template <typename T>
T* control(QWidget* sheet, const char* name) {
    T* found = sheet->findChild<T*>(QString::fromLatin1(name));
    // A function that returns a value cannot use ASSERT_*, so a missing control is reported by
    // name here and the null pointer still goes back to the caller.
    EXPECT_NE(found, nullptr) << name;
    return found;
}
QSpinBox* stepper(QWidget* sheet, const char* name) { return control<QSpinBox>(sheet, name); }
QLabel* label(QWidget* sheet, const char* name) { return control<QLabel>(sheet, name); }
QPushButton* button(QWidget* sheet, const char* name) { return control<QPushButton>(sheet, name); }

// Sheets on a window of their own, in Berlin (daylight saving time from 31 March 2024, 02:00),
// with the callbacks' answers recorded.
class DateSheets : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed default locale keeps text formatted through it the same on machines with other
        // settings. It is process-wide, hence the reset in TearDown().
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window.show();
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Builds a Modified adjuster that answers into answers. With a parent it is opened through
    // QDialog::open(), which is window-modal and returns at once, so the test can go on to drive
    // the controls.
    DateAdjusterSheet* adjuster(const QDateTime& start, QWidget* parent) {
        auto* sheet = new DateAdjusterSheet(TimestampType::Modified, start, record(), parent, &globalStore);
        if (parent != nullptr) sheet->open();
        return sheet;
    }
    // Like adjuster(), but for a chosen field and with an optional start: nullopt stands for an
    // item that has no such date yet.
    DatePickerSheetController* picker(EditableField field, std::optional<QDateTime> start, QWidget* parent) {
        auto* sheet = new DatePickerSheetController(field, std::move(start), record(), parent, &globalStore);
        if (parent != nullptr) sheet->open();
        return sheet;
    }
    // The callback adds one entry for each call, so the size of answers also tells how often a
    // sheet answered. It captures this and must not be called after the fixture is gone.
    std::function<void(std::optional<QDateTime>)> record() {
        return [this](std::optional<QDateTime> date) { answers.push_back(date); };
    }

    // Declared first, so the zone is set before the window and the store are built and outlives
    // both.
    ScopedEnv zone{"TZ", "Europe/Berlin"};
    QWidget window;
    Store<GlobalState> globalStore{GlobalState{}};
    // Answers in the order they came, shared by all sheets of a test; loops over cases clear it
    // first.
    std::vector<std::optional<QDateTime>> answers;
};

}  // namespace

// Each case sets steppers in order, then expects the same date in the label and in the answer. 31
// January 2020 plus a month is 31 February, which runs over the 29 days of that month to 2 March
// instead of stopping at its end. In the last case 00:30Z is 01:30 in Berlin, and 30 minutes later
// the clocks there read 03:00, which is 01:00Z.
TEST_F(DateSheets, TheAdjusterCarriesOffsetsIntoLargerUnits) {
    struct Step {
        const char* stepper;
        int value;
    };
    // The steps are values to set, not amounts to add: with years 2, months 14 and then years 0,
    // only the 14 months remain, so May 2020 becomes July 2021.
    struct Case {
        const char* what;
        const char* start;
        std::vector<Step> steps;
        const char* adjusted;
    };
    for (const Case& c : std::vector<Case>{
             {"31 January plus a month", "2020-01-31T09:00:00Z", {{"monthStepper", 1}}, "2020-03-02T09:00:00Z"},
             {"14 months are a year and two",
              "2020-05-10T10:00:00Z",
              {{"yearStepper", 2}, {"monthStepper", 14}},
              "2023-07-10T10:00:00Z"},
             {"a stepper holds its offset from the start",
              "2020-05-10T10:00:00Z",
              {{"yearStepper", 2}, {"monthStepper", 14}, {"yearStepper", 0}},
              "2021-07-10T10:00:00Z"},
             {"back over a year's end", "2024-01-01T00:30:00Z", {{"hourStepper", -2}}, "2023-12-31T22:30:00Z"},
             {"seconds into days", "2024-06-01T12:00:00Z", {{"secondStepper", 86400 + 61}}, "2024-06-02T12:01:01Z"},
             {"days through a leap day", "2024-02-28T12:00:00Z", {{"dayStepper", 2}}, "2024-03-01T12:00:00Z"},
             {"minutes over the clocks going forward",
              "2024-03-31T00:30:00Z",
              {{"minuteStepper", 30}},
              "2024-03-31T01:00:00Z"},
         }) {
        answers.clear();
        DateAdjusterSheet* sheet = adjuster(utc(c.start), &window);
        for (const Step& step : c.steps) stepper(sheet, step.stepper)->setValue(step.value);
        EXPECT_EQ(label(sheet, "adjustedDate")->text(), Dates::string(utc(c.adjusted))) << c.what;
        QTest::mouseClick(button(sheet, "applyButton"), Qt::LeftButton);
        // ASSERT rather than EXPECT, because the next check reads answers[0], which must exist.
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_EQ(answers[0], utc(c.adjusted)) << c.what;
        EXPECT_FALSE(sheet->isVisible()) << c.what;
        // Applying hides the sheet but leaves it a child of the window, so it is deleted before
        // the next case opens its own.
        delete sheet;
    }
}

TEST_F(DateSheets, ResetShowsTheStartToTheSecondAndCancelAnswersNone) {
    // The 750 milliseconds are there to be lost: after a reset the sheet must answer 10:20:30
    // exactly, and QDateTime's comparison would notice a leftover fraction.
    const QDateTime start = utc("2024-05-05T10:20:30.750Z");
    DateAdjusterSheet* sheet = adjuster(start, &window);
    EXPECT_EQ(label(sheet, "currentDate")->text(), Dates::string(start));
    // Two steppers moved in opposite directions give the reset something to clear.
    stepper(sheet, "dayStepper")->setValue(3);
    stepper(sheet, "secondStepper")->setValue(-5);
    QTest::mouseClick(button(sheet, "resetButton"), Qt::LeftButton);
    for (const char* name :
         {"yearStepper", "monthStepper", "dayStepper", "hourStepper", "minuteStepper", "secondStepper"})
        EXPECT_EQ(stepper(sheet, name)->value(), 0) << name;
    EXPECT_EQ(label(sheet, "adjustedDate")->text(), Dates::string(utc("2024-05-05T10:20:30Z")));
    QTest::mouseClick(button(sheet, "applyButton"), Qt::LeftButton);
    // Applying after the reset shows that the answer, and not just the label, went back to the
    // whole second.
    EXPECT_EQ(answers, (std::vector<std::optional<QDateTime>>{utc("2024-05-05T10:20:30Z")}));

    // The button and the Escape key are two ways to cancel. Each must add exactly one nullopt,
    // taking answers from one entry to three.
    DateAdjusterSheet* cancelled = adjuster(start, &window);
    QTest::mouseClick(button(cancelled, "cancelButton"), Qt::LeftButton);
    DateAdjusterSheet* escaped = adjuster(start, &window);
    QTest::keyClick(escaped, Qt::Key_Escape);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_EQ(answers[2], std::nullopt);
    EXPECT_FALSE(cancelled->isVisible());
    EXPECT_FALSE(escaped->isVisible());
    for (QDialog* dialog : std::initializer_list<QDialog*>{sheet, cancelled, escaped}) delete dialog;
}

// A time the clocks skip becomes the next time that exists; one they pass twice, the first.
TEST_F(DateSheets, ThePickerJoinsTheDayOfOnePickerWithTheTimeOfTheOther) {
    // The day and the time are Berlin wall-clock values as typed into the controls; expected is
    // the UTC instant they must produce.
    struct Case {
        QDate day;
        QTime time;
        const char* expected;
    };
    // In June Berlin is two hours ahead, so 08:05:09 is 06:05:09Z. On 31 March 02:30 does not
    // exist and 03:00 is next, which is 01:00Z. On 27 October 02:30 comes at 00:30Z and again at
    // 01:30Z, and the first is expected.
    for (const Case& c : {
             Case{QDate(2024, 6, 15), QTime(8, 5, 9), "2024-06-15T06:05:09Z"},
             Case{QDate(2024, 3, 31), QTime(2, 30, 0), "2024-03-31T01:00:00Z"},
             Case{QDate(2024, 10, 27), QTime(2, 30, 0), "2024-10-27T00:30:00Z"},
         }) {
        answers.clear();
        // The start, 13:00 on 1 January 2020 in Berlin, shares neither day nor time with a case,
        // so an answer that ignored one of the two controls would not match.
        DatePickerSheetController* sheet = picker(EditableField::accessed, utc("2020-01-01T12:00:00Z"), &window);
        control<QDateEdit>(sheet, "datePicker")->setDate(c.day);
        control<QTimeEdit>(sheet, "timePicker")->setTime(c.time);
        QTest::mouseClick(button(sheet, "saveButton"), Qt::LeftButton);
        ASSERT_EQ(answers.size(), 1u) << c.expected;
        EXPECT_EQ(answers[0], utc(c.expected)) << c.expected;
        EXPECT_FALSE(sheet->isVisible());
        delete sheet;
    }
}

TEST_F(DateSheets, ThePickerStartsAtTheDateOrNowAndShowsNoneWithoutOne) {
    DatePickerSheetController* dated = picker(EditableField::created, utc("2024-06-15T06:05:09Z"), &window);
    EXPECT_EQ(control<QDateEdit>(dated, "datePicker")->date(), QDate(2024, 6, 15));
    // 06:05:09Z shown in Berlin summer time.
    EXPECT_EQ(control<QTimeEdit>(dated, "timePicker")->time(), QTime(8, 5, 9));
    EXPECT_EQ(label(dated, "currentValue")->text(), Dates::string(utc("2024-06-15T06:05:09Z")));

    DatePickerSheetController* undated = picker(EditableField::created, std::nullopt, &window);
    // The day alone is compared, since the time of day moves on between opening the sheet and this
    // check.
    EXPECT_EQ(control<QDateEdit>(undated, "datePicker")->date(), QDate::currentDate());
    EXPECT_EQ(label(undated, "currentValue")->text(), QStringLiteral("None"));
    QTest::mouseClick(button(undated, "cancelButton"), Qt::LeftButton);
    // The dated sheet is still open and has not answered, so the single entry belongs to the
    // cancelled one.
    EXPECT_EQ(answers, (std::vector<std::optional<QDateTime>>{std::nullopt}));
    delete dated;
    delete undated;
}

namespace {

// Translates the "Localizable" table's date titles, so that a test sees which sheet looks them up.
class GermanTitles : public QTranslator {
public:
    // No translation file is loaded, so the inherited isEmpty() would report this translator as
    // empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) == "Localizable" && QByteArray(source) == "Last Modified Date")
            return QStringLiteral("Änderungsdatum");
        // A null string tells Qt that this translator has no entry, and the lookup goes on until
        // it ends at the source text.
        return {};
    }
};

}  // namespace

// Both sheets are built while the translator is installed and have the same English title. The
// adjuster shows the German one, so it looks its title up in the "Localizable" table; the picker
// keeps its English title.
TEST_F(DateSheets, TheAdjustersTitleIsLocalisedAndThePickersIsNot) {
    GermanTitles german;
    QCoreApplication::installTranslator(&german);
    DateAdjusterSheet* sheet = adjuster(utc("2024-06-15T06:05:09Z"), &window);
    DatePickerSheetController* other = picker(EditableField::modified, std::nullopt, &window);
    // The titles were set when the sheets were built and must survive the removal. The two pickers
    // opened further down are built without the translator.
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(label(sheet, "modalTitle")->text(), QStringLiteral("Änderungsdatum"));
    EXPECT_EQ(label(other, "sheetTitle")->text(), QStringLiteral("Last Modified Date"));

    DatePickerSheetController* created = picker(EditableField::created, std::nullopt, &window);
    DatePickerSheetController* accessed = picker(EditableField::accessed, std::nullopt, &window);
    EXPECT_EQ(label(created, "sheetTitle")->text(), QStringLiteral("Creation Date"));
    EXPECT_EQ(label(accessed, "sheetTitle")->text(), QStringLiteral("Last Accessed Date"));
    // The two sheet types share QDialog as a base, which lets one list hold them all.
    for (QDialog* dialog : std::initializer_list<QDialog*>{sheet, other, created, accessed}) delete dialog;
}

// A sheet lives on a window that carries the main menu: it carries none of its own.
TEST_F(DateSheets, SheetsCarryNoMenu) {
    DateAdjusterSheet* sheet = adjuster(utc("2024-06-15T06:05:09Z"), &window);
    DatePickerSheetController* other = picker(EditableField::modified, std::nullopt, &window);
    // findChild() searches the whole tree below the sheet, so a menu bar nested in a layout or a
    // container would be found too.
    EXPECT_EQ(sheet->findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(other->findChild<QMenuBar*>(), nullptr);
    delete sheet;
    delete other;
}

// Not attached to a window, a sheet answers and stays open; Escape still closes it.
TEST_F(DateSheets, ASheetWithoutAWindowAnswersAndStaysOpen) {
    DateAdjusterSheet* sheet = adjuster(utc("2024-06-15T06:05:09Z"), nullptr);
    // Without a parent adjuster() does not open the sheet, so it is shown here; otherwise the
    // visibility check below would mean nothing.
    sheet->show();
    QTest::mouseClick(button(sheet, "applyButton"), Qt::LeftButton);
    EXPECT_TRUE(sheet->isVisible());
    DatePickerSheetController* other = picker(EditableField::modified, std::nullopt, nullptr);
    other->show();
    QTest::mouseClick(button(other, "saveButton"), Qt::LeftButton);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(answers.size(), 2u);
    // The picker has already answered through its save button, and Escape makes it answer again,
    // which brings the count from two to three.
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(answers.size(), 3u);
    delete sheet;
    delete other;
}

// A field that holds no date makes the picker log a message and close itself. The callback stays
// silent, so the caller gets neither a date nor a nullopt.
TEST_F(DateSheets, ThePickerForAFieldThatIsNoDateClosesWithoutAnswering) {
    // Created before the sheet, so that a message logged during its construction is caught as
    // well.
    LogCapture log;
    // The sheet deletes itself, so the test holds it through a QPointer, which turns null at that
    // moment, and has no delete of its own.
    QPointer<DatePickerSheetController> sheet = picker(EditableField::name, std::nullopt, &window);
    // The sheet is still registered right after opening: the closing waits for the event loop,
    // which the next line runs.
    EXPECT_TRUE(globalStore.state().isActive(sheet));
    ASSERT_TRUE(processEventsUntil([&] { return sheet.isNull(); }));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(log.contains("tried to set unsupported timetamp"));
    EXPECT_TRUE(globalStore.state().activeWindows.empty());
}

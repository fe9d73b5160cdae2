#include <gtest/gtest.h>

#include <QLocale>

#include "formatters/Dates.h"
#include "support/ScopedEnv.h"

using namespace tavrin;

namespace {

// Each test pins the locale and the time zone the calendar follows, and puts both back.
class DatesAt : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    static void useZone(const char* zone) { qputenv("TZ", zone); }
    static QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

private:
    ScopedEnv zone_{"TZ", "America/New_York"};  // useZone changes it; the test's end restores it
};

}  // namespace

TEST_F(DatesAt, ComponentsOfADateInTheCurrentZone) {
    using C = CalendarComponent;
    struct Case {
        const char* instant;
        C component;
        int expected;
    };
    // Sunday 10 March 2024, 01:30:15.250 in New York, the second Sunday of the month.
    const char* march = "2024-03-10T06:30:15.250Z";
    // Sunday 29 December 2024 belongs to the first week of 2025 (weeks start on Sunday in the US).
    const char* december = "2024-12-29T12:00:00Z";
    for (const Case& c : {
             Case{march, C::era, 1},
             Case{march, C::year, 2024},
             Case{march, C::month, 3},
             Case{march, C::day, 10},
             Case{march, C::hour, 1},
             Case{march, C::minute, 30},
             Case{march, C::second, 15},
             Case{march, C::nanosecond, 250000000},
             Case{march, C::weekday, 1},
             Case{march, C::weekdayOrdinal, 2},
             Case{march, C::quarter, 1},
             Case{march, C::weekOfMonth, 3},
             Case{march, C::weekOfYear, 11},
             Case{march, C::yearForWeekOfYear, 2024},
             Case{december, C::quarter, 4},
             Case{december, C::year, 2024},
             Case{december, C::weekOfYear, 1},
             Case{december, C::yearForWeekOfYear, 2025},
         })
        EXPECT_EQ(Dates::value(utc(c.instant), c.component), c.expected)
            << c.instant << " component " << int(c.component);
    EXPECT_EQ(Dates::weekday(utc(march)), 1);
    EXPECT_EQ(Dates::year(utc(december)), 2024);
}

TEST_F(DatesAt, FollowsAChangeOfTheTimeZone) {
    const QDateTime instant = utc("2024-03-10T06:30:15Z");
    EXPECT_EQ(Dates::hour(instant), 1);
    useZone("Asia/Tokyo");
    EXPECT_EQ(Dates::hour(instant), 15);
    EXPECT_EQ(Dates::day(instant), 10);
    useZone("Pacific/Pago_Pago");
    EXPECT_EQ(Dates::day(instant), 9);
}

TEST_F(DatesAt, AtTimeKeepsTheDayAndHandlesSkippedAndRepeatedTimes) {
    struct Case {
        const char* day;
        int hour, minute, second;
        std::optional<const char*> expected;
    };
    for (const Case& c : {
             Case{"2024-06-15T21:45:00Z", 8, 5, 9, "2024-06-15T12:05:09Z"},  // earlier than the date's time
             Case{"2024-06-15T04:00:00Z", 23, 59, 59, "2024-06-16T03:59:59Z"},
             Case{"2024-03-10T12:00:00Z", 2, 30, 0, "2024-03-10T07:00:00Z"},  // skipped: 03:00 EDT
             Case{"2024-11-03T12:00:00Z", 1, 30, 0, "2024-11-03T05:30:00Z"},  // repeated: the first, EDT
             Case{"2024-06-15T12:00:00Z", 24, 0, 0, std::nullopt},
             Case{"2024-06-15T12:00:00Z", 10, 60, 0, std::nullopt},
         }) {
        const auto result = Dates::atTime(utc(c.day), c.hour, c.minute, c.second);
        if (c.expected)
            EXPECT_EQ(result, utc(*c.expected)) << c.day << " " << c.hour << ":" << c.minute;
        else
            EXPECT_EQ(result, std::nullopt) << c.hour << ":" << c.minute;
    }
}

TEST_F(DatesAt, StringAndComponentsUseTheCurrentLocaleAndZone) {
    const QDateTime instant = utc("2024-03-10T06:30:15Z");
    QString medium = Dates::string(instant);
    medium.replace(QChar(0x202F), ' ');  // newer locale data puts a narrow space before AM
    EXPECT_EQ(medium, QStringLiteral("Mar 10, 2024, 1:30:15 AM"));
    EXPECT_EQ(Dates::string(instant, icu::DateFormat::kNone, icu::DateFormat::kShort).replace(QChar(0x202F), ' '),
              QStringLiteral("1:30 AM"));

    using C = CalendarComponent;
    const std::vector<std::pair<C, int>> expected{
        {C::nanosecond, 0}, {C::second, 15}, {C::minute, 30}, {C::hour, 1}, {C::day, 10}, {C::month, 3}, {C::year, 2024}, {C::yearForWeekOfYear, 2024}, {C::weekOfYear, 11}, {C::weekday, 1}, {C::quarter, 1}, {C::weekdayOrdinal, 2}, {C::weekOfMonth, 3}};
    EXPECT_EQ(Dates::components(instant), expected);
}

// Making a date from components carries every overflow into the larger units, as a calendar does,
// where Qt's own arithmetic would clamp (31 January plus a month is 2 March in a leap year).
TEST_F(DatesAt, MakeCarriesOverflowIntoLargerUnitsAndResolvesSkippedAndRepeatedTimes) {
    struct Case {
        Dates::DateComponents components;
        const char* expected;
    };
    for (const Case& c : {
             Case{{2020, 2, 31, 10, 0, 0}, "2020-03-02T15:00:00Z"},
             Case{{2021, 2, 31, 10, 0, 0}, "2021-03-03T15:00:00Z"},
             Case{{2020, 14, 10, 10, 0, 0}, "2021-02-10T15:00:00Z"},
             Case{{2020, 0, 10, 10, 0, 0}, "2019-12-10T15:00:00Z"},
             Case{{2024, 1, 1, 0, 0, -1}, "2024-01-01T04:59:59Z"},
             Case{{2024, 6, 1, 12, 90, 3600}, "2024-06-01T18:30:00Z"},
             Case{{2024, 3, 10, 2, 30, 0}, "2024-03-10T07:00:00Z"},  // skipped: 03:00 EDT
             Case{{2024, 11, 3, 1, 30, 0}, "2024-11-03T05:30:00Z"},  // repeated: the first, EDT
         })
        EXPECT_EQ(Dates::make(c.components), utc(c.expected)) << c.expected;

    const Dates::DateComponents units = Dates::dateComponents(utc("2024-03-10T06:30:15.250Z"));
    EXPECT_EQ(units, (Dates::DateComponents{2024, 3, 10, 1, 30, 15}));
    EXPECT_EQ(Dates::make(units), utc("2024-03-10T06:30:15Z"));
}

#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <unicode/datefmt.h>

#include "formatters/CalendarComponent.h"

namespace tavrin {

// Calendar functions on a date, always on the user's current calendar, locale and time zone as they
// are at the moment of the call (a change of the system's time zone is followed).
namespace Dates {

int value(const QDateTime& date, CalendarComponent component);

inline int era(const QDateTime& date) { return value(date, CalendarComponent::era); }
inline int year(const QDateTime& date) { return value(date, CalendarComponent::year); }
inline int month(const QDateTime& date) { return value(date, CalendarComponent::month); }
inline int day(const QDateTime& date) { return value(date, CalendarComponent::day); }
inline int hour(const QDateTime& date) { return value(date, CalendarComponent::hour); }
inline int minute(const QDateTime& date) { return value(date, CalendarComponent::minute); }
inline int second(const QDateTime& date) { return value(date, CalendarComponent::second); }
inline int nanosecond(const QDateTime& date) { return value(date, CalendarComponent::nanosecond); }
inline int yearForWeekOfYear(const QDateTime& date) { return value(date, CalendarComponent::yearForWeekOfYear); }
inline int weekOfYear(const QDateTime& date) { return value(date, CalendarComponent::weekOfYear); }
inline int weekday(const QDateTime& date) { return value(date, CalendarComponent::weekday); }
inline int weekdayOrdinal(const QDateTime& date) { return value(date, CalendarComponent::weekdayOrdinal); }
inline int quarter(const QDateTime& date) { return value(date, CalendarComponent::quarter); }
inline int weekOfMonth(const QDateTime& date) { return value(date, CalendarComponent::weekOfMonth); }

// The date in the locale's formats of the two styles.
QString string(const QDateTime& date, icu::DateFormat::EStyle dateStyle = icu::DateFormat::kMedium,
               icu::DateFormat::EStyle timeStyle = icu::DateFormat::kMedium);

// What `string` does, for many dates in a row (the date cells of one drawing): made once, it keeps
// the locale and the time zone of the moment it was made, and spares each date the making of a
// formatter, which takes longer than the formatting.
class Formatter {
public:
    Formatter(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle);
    QString string(const QDateTime& date) const;

private:
    std::shared_ptr<icu::DateFormat> format_;
};

// The same day at the given time. A time the clocks skip gives the next time that exists, a time
// they pass twice the first of the two; a time out of range gives none.
std::optional<QDateTime> atTime(const QDateTime& date, int hour, int minute, int second);

// A date's year, month (1 to 12), day, hour, minute and second on the calendar; no fractions.
struct DateComponents {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

DateComponents dateComponents(const QDateTime& date);

// The date the calendar makes of `components`. A value beyond its unit's range carries into the
// larger units (month 14 is February of the next year, 31 February is 2 or 3 March, second -1 is
// the last second of the minute before); a time the clocks skip gives the next time that exists,
// a time they pass twice the first of the two. None when the calendar can make no date of them.
std::optional<QDateTime> make(const DateComponents& components);

// The date's components in this order: nanosecond, second, minute, hour, day, month, year,
// yearForWeekOfYear, weekOfYear, weekday, quarter, weekdayOrdinal, weekOfMonth.
std::vector<std::pair<CalendarComponent, int>> components(const QDateTime& date);

}  // namespace Dates

}  // namespace tavrin

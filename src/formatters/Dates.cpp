/*
 * Reads, formats and builds dates through ICU, trading QDateTime for ICU's count of milliseconds
 * and back. The calendar functions each build a new calendar with calendarAt, while a Formatter
 * holds on to one format. Reading goes through field, which maps a component to ICU's field and
 * adjusts its numbering; atTime and make set fields instead and let getTime resolve them into an
 * instant. An ICU failure comes back as none, as zeros or, in formatting, as ISO text.
 */
#include "formatters/Dates.h"

#include <memory>

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include "formatters/IcuLocale.h"
#include "utilities/UnicodeText.h"

namespace tavrin {

namespace Dates {
namespace {

// A calendar of the current locale and the host's time zone, set to `date`; none when ICU fails.
std::unique_ptr<icu::Calendar> calendarAt(const QDateTime& date) {
    // createInstance takes ownership of the zone that detectHostTimeZone makes, so there is
    // nothing to free here.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::detectHostTimeZone(), currentIcuLocale(), status));
    if (U_FAILURE(status)) return nullptr;
    // UDate is a double counting milliseconds from 1970 in UTC, the same count that Qt gives.
    calendar->setTime(UDate(date.toMSecsSinceEpoch()), status);
    if (U_FAILURE(status)) return nullptr;
    return calendar;
}

// The calendar is not const because ICU may compute its fields on reading. A failed read gives 0.
int field(icu::Calendar& calendar, CalendarComponent component) {
    UErrorCode status = U_ZERO_ERROR;
    auto get = [&](UCalendarDateFields f) { return calendar.get(f, status); };
    int result = 0;
    switch (component) {
    case CalendarComponent::era: result = get(UCAL_ERA); break;
    case CalendarComponent::year: result = get(UCAL_YEAR); break;
    // ICU numbers months from 0, so January comes out as 1.
    case CalendarComponent::month: result = get(UCAL_MONTH) + 1; break;
    case CalendarComponent::day: result = get(UCAL_DATE); break;
    case CalendarComponent::hour: result = get(UCAL_HOUR_OF_DAY); break;
    case CalendarComponent::minute: result = get(UCAL_MINUTE); break;
    case CalendarComponent::second: result = get(UCAL_SECOND); break;
    // Scaled up from milliseconds, the finest unit here: 250 ms gives 250000000.
    case CalendarComponent::nanosecond: result = get(UCAL_MILLISECOND) * 1000000; break;
    case CalendarComponent::yearForWeekOfYear: result = get(UCAL_YEAR_WOY); break;
    case CalendarComponent::weekOfYear: result = get(UCAL_WEEK_OF_YEAR); break;
    case CalendarComponent::weekday: result = get(UCAL_DAY_OF_WEEK); break;
    case CalendarComponent::weekdayOrdinal: result = get(UCAL_DAY_OF_WEEK_IN_MONTH); break;
    // Integer division on the zero-based month: October is 9, and 9 / 3 + 1 = 4.
    case CalendarComponent::quarter: result = get(UCAL_MONTH) / 3 + 1; break;
    case CalendarComponent::weekOfMonth: result = get(UCAL_WEEK_OF_MONTH); break;
    }
    return U_SUCCESS(status) ? result : 0;
}

}  // namespace

// A result of 0 can be a real value, such as the hour at midnight, or mean that ICU failed.
int value(const QDateTime& date, CalendarComponent component) {
    auto calendar = calendarAt(date);
    return calendar ? field(*calendar, component) : 0;
}

// Makes a formatter for this one call; loops over many dates should keep a Formatter instead.
QString string(const QDateTime& date, icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle) {
    return Formatter(dateStyle, timeStyle).string(date);
}

Formatter::Formatter(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle)
    : format_(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, currentIcuLocale())) {
    // The format takes ownership of the zone. `format_` can be null when ICU cannot make one, and
    // `string` then falls back to ISO text.
    if (format_) format_->adoptTimeZone(icu::TimeZone::detectHostTimeZone());
}

QString Formatter::string(const QDateTime& date) const {
    if (!format_) return date.toString(Qt::ISODate);
    icu::UnicodeString text;
    format_->format(UDate(date.toMSecsSinceEpoch()), text);
    return UnicodeText::fromIcu(text);
}

std::optional<QDateTime> atTime(const QDateTime& date, int hour, int minute, int second) {
    // Checked first because the lenient calendar would accept hour 24 and move to the next day.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    auto calendar = calendarAt(date);
    if (!calendar) return std::nullopt;
    // These options take effect when getTime resolves the fields, so they are set before it. Where
    // clocks jump from 2:00 to 3:00, 2:30 gives 3:00.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->set(UCAL_HOUR_OF_DAY, hour);
    calendar->set(UCAL_MINUTE, minute);
    calendar->set(UCAL_SECOND, second);
    // Without this the milliseconds of `date` would remain in the result.
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate result = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(result), Qt::UTC);
}

DateComponents dateComponents(const QDateTime& date) {
    using C = CalendarComponent;
    // One calendar serves all six fields, so they describe the same instant in the same zone. If
    // it cannot be made, every component is 0.
    auto calendar = calendarAt(date);
    if (!calendar) return {};
    return {field(*calendar, C::year), field(*calendar, C::month), field(*calendar, C::day),
            field(*calendar, C::hour), field(*calendar, C::minute), field(*calendar, C::second)};
}

// ICU's calendars are lenient by default, which is what carries values into the larger units.
std::optional<QDateTime> make(const DateComponents& components) {
    // The current time only serves to create the calendar; clear() then drops its fields, so
    // nothing of today leaks into the result.
    auto calendar = calendarAt(QDateTime::currentDateTimeUtc());
    if (!calendar) return std::nullopt;
    calendar->clear();
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->set(UCAL_YEAR, components.year);
    // Back to ICU's zero-based months: month 14 is set as 13, which carries into February of the
    // next year.
    calendar->set(UCAL_MONTH, components.month - 1);
    calendar->set(UCAL_DATE, components.day);
    calendar->set(UCAL_HOUR_OF_DAY, components.hour);
    calendar->set(UCAL_MINUTE, components.minute);
    calendar->set(UCAL_SECOND, components.second);
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate result = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(qint64(result), Qt::UTC);
    // ICU can succeed with an instant that QDateTime does not accept, so the result is checked
    // again.
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::vector<std::pair<CalendarComponent, int>> components(const QDateTime& date) {
    using C = CalendarComponent;
    std::vector<std::pair<C, int>> values;
    auto calendar = calendarAt(date);
    // The list order fixes the order of the result. Without a calendar the entries are still all
    // there, each with the value 0.
    for (C component : {C::nanosecond, C::second, C::minute, C::hour, C::day, C::month, C::year,
                        C::yearForWeekOfYear, C::weekOfYear, C::weekday, C::quarter, C::weekdayOrdinal,
                        C::weekOfMonth})
        values.emplace_back(component, calendar ? field(*calendar, component) : 0);
    return values;
}

}  // namespace Dates

}  // namespace tavrin

#pragma once

namespace tavrin {

// The numeric components of a date on a calendar.
enum class CalendarComponent {
    era,
    year,
    month,
    day,
    hour,
    minute,
    second,
    nanosecond,
    yearForWeekOfYear,
    weekOfYear,
    weekday,  // 1 is Sunday
    weekdayOrdinal,
    quarter,
    weekOfMonth,
};

}  // namespace tavrin

#pragma once
// The day count is the hub of the calendar: every form of a date is computed straight from its
// day count, and every input form gives one. The screens, the quick display and the command line
// all convert through these functions, so a value is computed in one place only.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "calendar/calendar_round.h"
#include "calendar/constants.h"
#include "calendar/long_count.h"
#include "calendar/lunar.h"
#include "calendar/western.h"

namespace tunk {

// ---- value types of the fast conversions ----

// A Calendar Round as numbers; the names are the day name 1-20 and the month 1-19 of the name
// tables (dayNames[dayName - 1]). Haab position 0 is written 5 WAYEB, so POHP has the days 1-19
// and WAYEB 0-5.
struct CalendarRoundPosition {
    std::int8_t number = 0;   // Tzolkin number 1-13
    std::int8_t dayName = 0;  // 1-20
    std::int8_t haabDay = 0;  // 0-19
    std::int8_t month = 0;    // 1-19
    friend bool operator==(const CalendarRoundPosition&, const CalendarRoundPosition&) = default;
};

// A western date as numbers, with the astronomical year in both calendars (1 BC is 0).
struct YearMonthDay {
    std::int32_t year = 0;
    std::int8_t month = 1;  // 1-12
    std::int8_t day = 1;    // 1-31
    friend bool operator==(const YearMonthDay&, const YearMonthDay&) = default;
};

// ---- from a day count ----
// (DayCountToLongCount is in long_count.h, DayCountToWesternDate in western.h.)
CalendarRoundPosition DayCountToCalendarRoundPosition(DayCount n);
CalendarRound CalendarRoundPositionToCalendarRound(const CalendarRoundPosition& p,
                                                   const NameTables& names);
CalendarRound DayCountToCalendarRound(DayCount n, const NameTables& names);
YearMonthDay DayCountToGregorianDate(DayCount n, std::int32_t jdnCorrelation);
YearMonthDay DayCountToJulianDate(DayCount n, std::int32_t jdnCorrelation);
// The year as WesternDate numbers it: historical with the Gregorian calendar (no year 0).
WesternDate YearMonthDayToWesternDate(const YearMonthDay& date, DateFormat format);
LunarData DayCountToLunarData(DayCount n);
Station819 DayCountTo819Station(DayCount n);
// In 64 bits: the profile may hold any 32-bit correlation. These two are inline, since the sky's
// walk asks them for every day and every lunation.
constexpr std::int64_t DayCountToJdn(DayCount n, std::int32_t jdnCorrelation) {
    return std::int64_t{n} + jdnCorrelation;
}

// ---- to a day count ----
// nullopt for a JDN whose day count is outside 32 bits.
constexpr std::optional<DayCount> JdnToDayCount(std::int64_t jdn, std::int32_t jdnCorrelation) {
    const std::int64_t n = jdn - jdnCorrelation;
    if (n < std::numeric_limits<DayCount>::min() || n > std::numeric_limits<DayCount>::max()) {
        return std::nullopt;
    }
    return static_cast<DayCount>(n);
}

// A western date with the year as the screens number it (historical with the Gregorian setting)
// and a month text that names a month by its first letters ("JAN", "JANUARY "); nullopt for a
// Gregorian year 0, a month text that names no month, or a day count outside 32 bits. The day
// is not checked against the month's length: 31 FEBRUARY is 3 MARCH, as the screens take it.
std::optional<DayCount> WesternDateToDayCount(int year, std::string_view monthText, int day,
                                              const CalendarSettings& s);
// The same for an astronomical year and a month 1-12, as the command line reads them.
std::optional<DayCount> YearMonthDayToDayCount(const YearMonthDay& date, DateFormat format,
                                            std::int32_t jdnCorrelation);

}  // namespace tunk

#pragma once
// The ten result lines of the quick display, composed once for the window and for --explain.
#include <array>
#include <cstdint>
#include <string>

#include "calendar/calendar_round.h"
#include "calendar/long_count.h"

namespace tunk {

// Lines for window rows 12 to 21, each starting at screen column 44 (so a value that stands at
// column 57 is at index 13 of its line): the Long Count, its Calendar Round, "Julian Date: ",
// "Gregorian Date: ", the lunar line, "Decimal= ", "819 Sta.=", the direction, "Sta#=", and
// "DN from 819 Sta#", each with its values. `lc` holds the places as read off the screen.
std::array<std::string, 10> ComposeQuickDisplayLines(const LongCount& lc, const NameTables& names,
                                                     std::int32_t jdnCorrelation);

// The same lines for the day n itself: the first line is n's own Long Count (a star form
// before the base) and every value is computed from n. For n >= 0 this is
// ComposeQuickDisplayLines(DayCountToLongCount(n), ...).
std::array<std::string, 10> ComposeQuickDisplayLinesForDay(DayCount n, const NameTables& names,
                                                           std::int32_t jdnCorrelation);

}  // namespace tunk

#pragma once
// The readers that turn a screen's field texts into calendar values: the calculators and the
// field checks read their Long Counts, day counts, Calendar Rounds and western dates here, and
// the views read back the Long Counts the screens have printed.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "calendar/calendar_round.h"
#include "calendar/long_count.h"

namespace tunk {

// Field texts of one screen, numbered from 1 as the field tables number them: texts[i - 1].
using FieldTexts = std::span<const std::string>;
// Text i, or an empty text for an index outside the screen.
std::string_view TextAt(FieldTexts texts, int i);

// Five texts from field i: "*" as the first character of text i makes every place negative.
LongCount ReadLongCountFields(FieldTexts texts, int i);
// The value of the last eight characters of text i.
DayCount ReadDayCountField(FieldTexts texts, int i);
// Four texts from field i: number, day name (padded and cut to 5), Haab day, month (cut to 5).
CalendarRound ReadCalendarRoundFields(FieldTexts texts, int i);

struct WesternDateFields {
    int year = 0;
    std::string month;
    int day = 0;
};
// Four texts from field i: month, day, sign, year.
WesternDateFields ReadWesternDateFields(FieldTexts texts, int i);

// The form the screens print without its era mark, "dd.dd.dd.dd.dd", read back off the screen.
inline constexpr std::size_t kLongCountTextWidth = 14;
// The two-character place texts at characters 1-2, 4-5, 7-8, 10-11 and 13-14 (cut short where
// the text is); `dotted` when the text is that long and the four dots stand between them.
struct LongCountText {
    std::array<std::string_view, 5> places{};
    bool dotted = false;
};
LongCountText SplitLongCountText(std::string_view text);
// The places read as the fields read numbers: a blank or "??" place is 0.
LongCount LongCountTextToLongCount(const LongCountText& text);

}  // namespace tunk

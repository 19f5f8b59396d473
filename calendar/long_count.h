#pragma once
// The Long Count, the signed day count behind it, distance numbers and their printed forms.
#include <cstdint>
#include <optional>
#include <string>

namespace tunk {

using DayCount = std::int32_t;

// Five signed 16-bit places; a date before the base is held in star form (all places negated).
struct LongCount {
    std::int16_t baktun = 0, katun = 0, tun = 0, uinal = 0, kin = 0;
    friend bool operator==(const LongCount&, const LongCount&) = default;
};

// The constant step of the CR/LC list: one Calendar Round, 18 980 days.
inline constexpr LongCount kCalendarRoundStep{0, 2, 12, 13, 0};

// -1 871 999, the day count of *00.00.00.00.01.
DayCount EarliestDayCount();
bool IsStarForm(const LongCount& lc);  // any place negative
DayCount LongCountToDayCount(const LongCount& lc);
// The plain span of the places with no era rule: 144000b + 7200k + 360t + 20u + d.
std::int32_t DistanceSpan(const LongCount& lc);
LongCount DayCountToLongCount(DayCount n);
void AddDistanceNumber(LongCount& lc, const LongCount& dist);
// lc less the distance; nothing when the result would precede EarliestDayCount.
[[nodiscard]] std::optional<LongCount> SubtractDistanceNumber(const LongCount& lc,
                                                              const LongCount& dist);

// 15 characters: era mark ("*" or blank) and five two-digit places joined by "."; of a place
// beyond 99 only the last two digits.
std::string FormatLongCount(const LongCount& lc);
// Whether FormatLongCount writes every place whole (none beyond 99).
bool FitsLongCountText(const LongCount& lc);
// 8 characters: 01080000, or -0000001 for a negative count.
std::string FormatDayCount(DayCount n);

}  // namespace tunk

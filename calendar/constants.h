#pragma once
// The constants of the calendar, one name each: the lengths of the cycles, the range of the
// system and the correlations the configuration dialog offers.
#include <cstdint>

namespace tunk {

inline constexpr std::int32_t kDaysPerUinal = 20;
inline constexpr std::int32_t kDaysPerTun = 360;
inline constexpr std::int32_t kDaysPerKatun = 7'200;
inline constexpr std::int32_t kDaysPerBaktun = 144'000;
// The era before the base: a star form names a day of these thirteen baktuns.
inline constexpr std::int32_t kThirteenBaktuns = 13 * kDaysPerBaktun;  // 1 872 000
inline constexpr std::int32_t kTzolkinDays = 260;
inline constexpr std::int32_t kHaabDays = 365;
inline constexpr std::int32_t kCalendarRoundDays = 18'980;  // lcm(260, 365)
// *00.00.00.00.01, the earliest day of the system.
inline constexpr std::int32_t kEarliestDayCount = 1 - kThirteenBaktuns;
// 19.19.19.17.19, the latest day a Long Count field can hold.
inline constexpr std::int32_t kLatestFieldDayCount = 20 * kDaysPerBaktun - 1;
// 22.19.19.17.19, the end of baktun 22: the latest day the quick display and --explain explain.
inline constexpr std::int32_t kLatestDayCount = 23 * kDaysPerBaktun - 1;
// The Julian Day Numbers of 00.00.00.00.00 that the configuration dialog offers.
inline constexpr std::int32_t kGmtCorrelation = 584'283;
inline constexpr std::int32_t kGmt2Correlation = 584'285;  // the default
// Offered by the command line only.
inline constexpr std::int32_t kMartinSkidmoreCorrelation = 584'286;
// The correlations the program takes, from the command line or the profile: every one
// proposed lies well inside, and every date of the system then has a western year the
// program can write.
inline constexpr std::int32_t kLowestCorrelation = 100'000;
inline constexpr std::int32_t kHighestCorrelation = 1'000'000;

}  // namespace tunk

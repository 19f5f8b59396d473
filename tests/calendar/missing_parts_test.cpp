#include "calendar/missing_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "calendar/arith.h"
#include "calendar/calendar_round.h"

namespace tunk {
namespace {

// The relations of each known part, written out day by day.
bool CalendarRoundMatches(std::int64_t d, const CalendarRoundPattern& cr) {
    if (cr.number > 0 && FloorMod(d, 13) != FloorMod(cr.number - 4, 13)) return false;
    if (cr.dayName > 0 && FloorMod(d, 20) != cr.dayName % 20) return false;
    const std::int64_t pos = FloorMod(d - 17, 365);  // 0 = day 0 of month 1, 360-364 month 19
    if (cr.haabDay >= 0 && cr.month > 0) return FloorMod(d, 365) == FloorMod(20 * cr.month + cr.haabDay - 3, 365);
    if (cr.month > 0 && pos / 20 + 1 != cr.month) return false;
    if (cr.haabDay >= 0 && pos % 20 != cr.haabDay) return false;
    return true;
}

bool LongCountMatches(DayCount d, const LongCountPattern& lc) {
    const LongCount l = DayCountToLongCount(d);
    const int places[] = {l.baktun, l.katun, l.tun, l.uinal, l.kin};
    for (std::size_t i = 0; i < 5; ++i) {
        if (lc.places[i] >= 0 && lc.places[i] != places[i]) return false;
    }
    return true;
}

std::vector<DayCount> WalkEveryDay(DayCount start, DayCount high, const CalendarRoundPattern& cr,
                                   const LongCountPattern& lc, int limit) {
    std::vector<DayCount> out;
    for (std::int64_t d = std::max(start, EarliestDayCount());
         d <= high && static_cast<int>(out.size()) < limit; ++d) {
        if (CalendarRoundMatches(d, cr) && LongCountMatches(static_cast<DayCount>(d), lc)) {
            out.push_back(static_cast<DayCount>(d));
        }
    }
    return out;
}

std::string Describe(DayCount start, DayCount high, const CalendarRoundPattern& cr,
                     const LongCountPattern& lc, int limit) {
    std::string s = "start " + std::to_string(start) + " high " + std::to_string(high) + " cr " +
                    std::to_string(cr.number) + "/" + std::to_string(cr.dayName) + "/" +
                    std::to_string(cr.haabDay) + "/" + std::to_string(cr.month) + " lc";
    for (const int p : lc.places) s += " " + std::to_string(p);
    return s + " limit " + std::to_string(limit);
}

// Every combination of known Calendar Round parts and known Long Count places, with random
// values (some of them impossible, like a uinal of 18), against the plain day-by-day walk.
TEST(MissingParts, AgreesWithADayByDayWalk) {
    std::mt19937 rng(20121221);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int found = 0;
    for (int crMask = 0; crMask < 16; ++crMask) {
        for (int lcMask = 0; lcMask < 32; ++lcMask) {
            for (int trial = 0; trial < 8; ++trial) {
                CalendarRoundPattern cr;
                LongCountPattern lc;
                DayCount start = 0, high = 0;
                if (trial >= 6) {
                    // The known parts of a real day, so that the walk finds it at least.
                    const DayCount day = pick(trial == 6 ? EarliestDayCount() : 0, 3'300'000);
                    const auto haab = static_cast<int>(FloorMod(day - 17, 365));
                    if (crMask & 1) cr.number = static_cast<int>(Amod(day + 4, 13));
                    if (crMask & 2) cr.dayName = static_cast<int>(Amod(day, 20));
                    if (crMask & 4) cr.haabDay = haab % 20;
                    if (crMask & 8) cr.month = haab / 20 + 1;
                    const LongCount l = DayCountToLongCount(day);
                    const int places[] = {l.baktun, l.katun, l.tun, l.uinal, l.kin};
                    for (std::size_t i = 0; i < 5; ++i) {
                        // Before the base only places of 0 can be written into a pattern.
                        if ((lcMask & (1 << i)) && places[i] >= 0) lc.places[i] = places[i];
                    }
                    start = day - pick(0, 20'000);
                    high = day + pick(0, 20'000);
                } else {
                    if (crMask & 1) cr.number = pick(1, 13);
                    if (crMask & 2) cr.dayName = pick(1, 20);
                    if (crMask & 4) cr.haabDay = pick(0, 19);
                    if (crMask & 8) cr.month = pick(1, 19);
                    const bool beforeBase = trial == 5;  // patterns of zeros reach before the base
                    const int tops[] = {14, 19, 19, 19, 19};
                    for (std::size_t i = 0; i < 5; ++i) {
                        if (lcMask & (1 << i)) lc.places[i] = beforeBase ? 0 : pick(0, tops[i]);
                    }
                    switch (trial % 3) {
                        case 0: start = PatternLow(lc) - pick(0, 3'000); break;
                        case 1: start = pick(EarliestDayCount() - 10, 2'500'000); break;
                        default: start = PatternLow(lc) + pick(0, 20'000); break;
                    }
                    if (beforeBase) start = pick(EarliestDayCount() - 5, -1'700'000);
                    high = start + pick(0, 25'000);
                    if (trial == 4 && PatternHigh(lc) - start < 60'000) high = PatternHigh(lc);
                }
                const int limit = pick(1, 12);
                SCOPED_TRACE(Describe(start, high, cr, lc, limit));
                const std::vector<DayCount> walked = WalkEveryDay(start, high, cr, lc, limit);
                ASSERT_EQ(SearchMissingParts(start, high, cr, lc, limit), walked);
                found += walked.empty() ? 0 : 1;
            }
        }
    }
    // The comparison means something only when many patterns do match.
    EXPECT_GT(found, 1'500);
}

std::vector<std::string> Shown(const std::vector<DayCount>& days) {
    std::vector<std::string> out;
    for (const DayCount d : days) out.push_back(FormatLongCount(DayCountToLongCount(d)));
    return out;
}

constexpr LongCountPattern kAllMissing{};

TEST(MissingParts, InitialScreenListsTheFirstDaysOfTheMonthFrom9000) {
    const DayCount start = LongCountToDayCount({9, 0, 0, 0, 0});
    const auto days = SearchMissingParts(start, PatternHigh(kAllMissing), {0, 0, -1, 18}, kAllMissing);
    const std::vector<std::string> expected{
        " 09.00.00.05.07", " 09.00.00.05.08", " 09.00.00.05.09", " 09.00.00.05.10", " 09.00.00.05.11",
        " 09.00.00.05.12", " 09.00.00.05.13", " 09.00.00.05.14", " 09.00.00.05.15", " 09.00.00.05.16"};
    EXPECT_EQ(Shown(days), expected);
    const NameTables names = NamesForSpelling("NEW");
    for (int i = 0; i < 10; ++i) {
        const CalendarRound cr = LongCountToCalendarRound(DayCountToLongCount(days[static_cast<std::size_t>(i)]), names);
        EXPECT_EQ(cr.month, "KUMK'U");
        EXPECT_EQ(cr.haabDay, i);
    }
}

TEST(MissingParts, TheFiveDayMonthGivesFiveDaysAYear) {
    const auto days = SearchMissingParts(0, PatternHigh(kAllMissing), {0, 0, -1, 19}, kAllMissing);
    ASSERT_EQ(days.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(days[i], days[i % 5] + (i >= 5 ? 365 : 0)) << i;
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(days[i], days[0] + static_cast<DayCount>(i));
}

TEST(MissingParts, DaySixOfTheShortMonthIsDayOneOfTheFirst) {
    for (const int day : {5, 6, 19}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(SearchMissingParts(0, 400'000, {0, 0, day, 19}, kAllMissing),
                  SearchMissingParts(0, 400'000, {0, 0, day - 5, 1}, kAllMissing));
    }
}

TEST(MissingParts, ImpossiblePatternsFindNothing) {
    const DayCount high = PatternHigh(kAllMissing);
    LongCountPattern uinal18;
    uinal18.places[3] = 18;
    EXPECT_TRUE(SearchMissingParts(0, high, {}, uinal18).empty());
    LongCountPattern katun20;
    katun20.places[1] = 20;
    EXPECT_TRUE(SearchMissingParts(0, high, {}, katun20).empty());
    // A kin of 5 stands for the fifth day name, which never falls on a Haab day 0.
    LongCountPattern kin5;
    kin5.places[4] = 5;
    EXPECT_TRUE(SearchMissingParts(0, high, {0, 0, 0, 0}, kin5).empty());
    EXPECT_TRUE(SearchMissingParts(0, high, {0, 5, 0, 0}, kAllMissing).empty());
    EXPECT_TRUE(SearchMissingParts(0, high, {0, 6, -1, 0}, kin5).empty());
    EXPECT_TRUE(SearchMissingParts(100, 99, {}, kAllMissing).empty());
    EXPECT_TRUE(SearchMissingParts(0, high, {}, kAllMissing, 0).empty());
}

TEST(MissingParts, KnownDayNameLimitsTheKin) {
    const auto days = SearchMissingParts(1'000'000, 2'000'000, {0, 20, -1, 0}, kAllMissing);
    ASSERT_EQ(days.size(), 10u);
    for (const DayCount d : days) EXPECT_EQ(DayCountToLongCount(d).kin, 0);
    EXPECT_EQ(days[1] - days[0], 20);
}

TEST(MissingParts, FullCalendarRoundRepeatsEveryRound) {
    // 4 AHAW 8 KUMK'U is day 0.
    const auto first = SearchMissingParts(EarliestDayCount(), PatternHigh(kAllMissing), {4, 20, 8, 18}, kAllMissing, 12);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first.front(), -98 * 18'980);  // the first multiple of 18 980 from the earliest day
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_EQ(first[i] - first[i - 1], 18'980);
    // Across the base and far from the start.
    EXPECT_EQ(SearchMissingParts(-18'980, 3'000'000, {4, 20, 8, 18}, kAllMissing, 3),
              (std::vector<DayCount>{-18'980, 0, 18'980}));
    EXPECT_EQ(SearchMissingParts(1, 3'000'000, {4, 20, 8, 18}, kAllMissing, 1),
              (std::vector<DayCount>{18'980}));
}

TEST(MissingParts, HighPlaceFixedLowPlacesOpen) {
    LongCountPattern lc;
    lc.places[0] = 12;
    lc.places[1] = 19;
    const auto days = SearchMissingParts(0, PatternHigh(lc), {}, lc, 10);
    ASSERT_EQ(days.size(), 10u);
    EXPECT_EQ(days.front(), PatternLow(lc));
    EXPECT_EQ(days.back(), PatternLow(lc) + 9);
    // Fixing a low place steps over the open ones above it.
    LongCountPattern tun;
    tun.places[2] = 5;
    tun.places[4] = 3;
    EXPECT_EQ(Shown(SearchMissingParts(1'000, 20'000, {}, tun, 3)),
              (std::vector<std::string>{" 00.00.05.00.03", " 00.00.05.01.03", " 00.00.05.02.03"}));
    EXPECT_EQ(Shown(SearchMissingParts(2'000, 20'000, {}, tun, 2)),
              (std::vector<std::string>{" 00.00.05.10.03", " 00.00.05.11.03"}));
    EXPECT_EQ(Shown(SearchMissingParts(LongCountToDayCount({0, 0, 5, 17, 4}), 20'000, {}, tun, 2)),
              (std::vector<std::string>{" 00.01.05.00.03", " 00.01.05.01.03"}));
}

TEST(MissingParts, PatternBounds) {
    EXPECT_EQ(PatternLow(kAllMissing), 0);
    EXPECT_EQ(PatternHigh(kAllMissing), LongCountToDayCount({19, 19, 19, 17, 19}));
    LongCountPattern lc;
    lc.places = {9, -1, 3, 18, -1};  // a known uinal keeps its value, also 18
    EXPECT_EQ(PatternLow(lc), LongCountToDayCount({9, 0, 3, 0, 0}) + 18 * 20);
    EXPECT_EQ(PatternHigh(lc), LongCountToDayCount({9, 19, 3, 0, 19}) + 18 * 20);
}

}  // namespace
}  // namespace tunk

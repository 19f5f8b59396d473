#include "calendar/calendar_round.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/arith.h"

namespace tunk {
namespace {

const NameTables kNew = NamesForSpelling("NEW");
const NameTables kOld = NamesForSpelling("OLD");

// The number of a whole name as produced (FindName would take "YAX" for a prefix of YAXK'IN).
int Index(const std::string& name, std::span<const std::string> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == name) return static_cast<int>(i) + 1;
    }
    return 0;
}

CalendarRound Cr(int number, const char* dayName, int haabDay, const char* month) {
    return {static_cast<std::int16_t>(number), dayName, static_cast<std::int16_t>(haabDay), month};
}

TEST(CalendarRound, OfLongCountsInBothSpellings) {
    struct Case { LongCount lc; const char* fresh; const char* old; };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, "04 AHAW   08 KUMK'U", "04 AHAU   08 CUMKU "},
        {{0, 0, 0, 0, 17}, "08 KABAN  05 WAYEB ", "08 CABAN  05 UAYEB "},
        {{0, 0, 0, 0, 18}, "09 ETZ'NA 01 POHP  ", "09 ETZNAB 01 POP   "},
        {{13, 0, 0, 0, 0}, "04 AHAW   03 K'ANK'", "04 AHAU   03 KANKIN"},
        {{7, 10, 0, 0, 0}, "03 AHAW   13 PAX   ", "03 AHAU   13 PAX   "},
        {{-12, -19, -19, -17, -19}, "03 KAWAK  07 KUMK'U", "03 CAUAC  07 CUMKU "},
        {{0, 0, 0, 0, -1}, "05 IMIX   09 SOTZ' ", "05 IMIX   09 ZOTZ  "},
        {{9, 12, 11, 5, 18}, "06 ETZ'NA 11 YAX   ", "06 ETZNAB 11 YAX   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fresh);
        EXPECT_EQ(FormatCalendarRound(LongCountToCalendarRound(c.lc, kNew)), c.fresh);
        EXPECT_EQ(FormatCalendarRound(LongCountToCalendarRound(c.lc, kOld)), c.old);
    }
    const CalendarRound cr = LongCountToCalendarRound({0, 0, 0, 0, 18}, kNew);
    EXPECT_EQ(cr, Cr(9, "ETZ'NAB", 1, "POHP"));  // names are produced whole, unpadded
}

// Successive days step the Tzolkin number, the day name and the Haab position by one, and the
// Haab days come out as the screens show them: POHP 1-19, WAYEB 0-5, every other month 0-19.
TEST(CalendarRound, SuccessiveDaysStepByOneOverTheWholeRange) {
    auto haabPosition = [](const CalendarRound& cr) {
        return 20 * (Index(cr.month, kNew.haabMonthNames) - 1) + cr.haabDay;  // 1..365
    };
    CalendarRound previous = LongCountToCalendarRound(DayCountToLongCount(EarliestDayCount()), kNew);
    for (DayCount n = EarliestDayCount() + 1; n <= 23 * 144'000 - 1; ++n) {
        const CalendarRound cr = LongCountToCalendarRound(DayCountToLongCount(n), kNew);
        ASSERT_EQ(cr.number, Amod(previous.number + 1, 13)) << n;
        const int day = Index(cr.dayName, kNew.dayNames);
        ASSERT_EQ(day, Amod(Index(previous.dayName, kNew.dayNames) + 1, 20)) << n;
        const int h = haabPosition(cr);
        ASSERT_EQ(h, Amod(haabPosition(previous) + 1, 365)) << n;
        const int month = Index(cr.month, kNew.haabMonthNames);
        ASSERT_TRUE(month == 1 ? cr.haabDay >= 1 : cr.haabDay >= 0) << n;
        ASSERT_LE(cr.haabDay, month == 19 ? 5 : 19) << n;
        ASSERT_EQ(CheckCalendarRound(cr, kNew), CalendarRoundCheck::Real) << n;
        ASSERT_EQ(TzolkinPosition(cr.number, day), Amod(n + 160, 260)) << n;  // day 0 is 160
        previous = cr;
    }
}

TEST(CalendarRound, ToLongCountWorkedValues) {
    struct Case { CalendarRound cr; const char* lc; };
    const Case cases[] = {
        {Cr(4, "AHAW ", 8, "KUMK'"), " 07.10.05.03.00"},
        {Cr(3, "AHAW", 13, "PAX"), " 07.12.12.13.00"},  // one Calendar Round on, not the base
        {Cr(8, "KABAN", 0, "POHP"), " 07.10.05.03.17"},
        {Cr(8, "KABAN", 5, "WAYEB"), " 07.10.05.03.17"},
        {Cr(1, "IK'", 20, "KEH"), " 07.10.19.01.02"},
        {Cr(1, "IK'", 0, "MAK"), " 07.10.19.01.02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lc);
        const auto lc = CalendarRoundToLongCount(c.cr, kNew);
        ASSERT_TRUE(lc.has_value());
        EXPECT_EQ(FormatLongCount(*lc), c.lc);
    }
    EXPECT_EQ(FormatLongCount(*CalendarRoundToLongCount(Cr(4, "AHAU ", 8, "CUMKU"), kOld)),
              " 07.10.05.03.00");
}

TEST(CalendarRound, ToLongCountFailures) {
    const CalendarRound bad[] = {
        Cr(4, "AHAW ", 9, "KUMK'"),   // AHAW never falls on a Haab day 9
        Cr(4, "AHAX ", 8, "KUMK'"),   // unknown name
        Cr(4, "AHAW ", 8, "     "),   // blanks are no month
        Cr(4, "AHAU ", 8, "CUMKU"),   // old spelling with the new tables
    };
    for (const auto& cr : bad) {
        SCOPED_TRACE(FormatCalendarRound(cr));
        EXPECT_FALSE(CalendarRoundToLongCount(cr, kNew).has_value());
        EXPECT_EQ(CheckCalendarRound(cr, kNew), CalendarRoundCheck::NotReal);
    }
}

// Every real Calendar Round (all 18 980, with their 20th-day and 5 WAYEB spellings) lands in
// the window after 07.10.00.00.00 and names that Calendar Round.
TEST(CalendarRound, ToLongCountLandsInItsWindowWithTheAskedRound) {
    for (int number = 1; number <= 13; ++number) {
        for (int day = 1; day <= 20; ++day) {
            for (int month = 1; month <= 19; ++month) {
                for (int haabDay = 0; haabDay <= 20; ++haabDay) {
                    const CalendarRound cr{static_cast<std::int16_t>(number),
                                           kNew.dayNames[static_cast<std::size_t>(day - 1)],
                                           static_cast<std::int16_t>(haabDay),
                                           kNew.haabMonthNames[static_cast<std::size_t>(month - 1)]};
                    const auto lc = CalendarRoundToLongCount(cr, kNew);
                    const int h = 20 * (month - 1) + haabDay;  // may run into the next year
                    const bool real = (day - haabDay + 3) % 5 == 0;
                    ASSERT_EQ(lc.has_value(), real) << FormatCalendarRound(cr);
                    ASSERT_EQ(CheckCalendarRound(cr, kNew),
                              real ? CalendarRoundCheck::Real : CalendarRoundCheck::NotReal);
                    if (!real) continue;
                    const DayCount n = LongCountToDayCount(*lc);
                    ASSERT_GT(n, 1'080'000);
                    ASSERT_LE(n, 1'080'000 + 18'980);
                    const CalendarRound found = LongCountToCalendarRound(*lc, kNew);
                    ASSERT_EQ(found.number, number);
                    ASSERT_EQ(found.dayName, cr.dayName);
                    const int foundH = 20 * (Index(found.month, kNew.haabMonthNames) - 1) +
                                       found.haabDay;
                    ASSERT_EQ(FloorMod(foundH, 365), FloorMod(h, 365)) << FormatCalendarRound(cr);
                }
            }
        }
    }
}

TEST(CalendarRound, DistanceAgreesWithDayCounts) {
    // Pairs of days a known distance apart; the forward distance is that distance taken into
    // 1..18 980, the backward distance what is left of the Calendar Round.
    const DayCount firsts[] = {0, -1, 1'386'112, -1'871'999, 1'872'000, 7, 18'979};
    const DayCount gaps[] = {0, 1, 259, 260, 364, 365, 18'979, 18'980, 18'981, 100'000};
    for (const DayCount a : firsts) {
        for (const DayCount gap : gaps) {
            SCOPED_TRACE(testing::Message() << a << " + " << gap);
            const CalendarRound cr1 = LongCountToCalendarRound(DayCountToLongCount(a), kOld);
            const CalendarRound cr2 = LongCountToCalendarRound(DayCountToLongCount(a + gap), kOld);
            const auto d = CalendarRoundDistance(cr1, cr2, kOld);
            ASSERT_TRUE(d);
            const auto forward = static_cast<DayCount>(Amod(gap, 18'980));
            EXPECT_EQ(LongCountToDayCount(d->forward), forward);
            EXPECT_EQ(LongCountToDayCount(d->backward), 18'980 - forward);
        }
    }
}

TEST(CalendarRound, DistanceEdgeCases) {
    const CalendarRound same = Cr(4, "AHAW ", 8, "KUMK'");
    const auto equal = CalendarRoundDistance(same, same, kNew);
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->forward, kCalendarRoundStep);
    EXPECT_EQ(equal->backward, LongCount{});
    // The same day written two ways, in either order.
    const CalendarRound a = Cr(8, "KABAN", 5, "WAYEB"), b = Cr(8, "KABAN", 0, "POHP");
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        const auto d = CalendarRoundDistance(x, y, kNew);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->forward, kCalendarRoundStep);
        EXPECT_EQ(d->backward, LongCount{});
    }
    // A failure carries no distance at all (before, a zero one beside a failed flag).
    EXPECT_FALSE(CalendarRoundDistance(same, Cr(4, "AHAW", 9, "PAX"), kNew));
    EXPECT_FALSE(CalendarRoundDistance(same, Cr(4, "ZZZ", 8, "PAX"), kNew));
}

TEST(FindName, PaddedPrefixMatchInTableOrder) {
    struct Case { const char* text; const NameTables& names; bool months; std::optional<int> index; };
    const Case cases[] = {
        {"AHAW  ", kNew, false, 20}, {"AHAW  ", kOld, false, std::nullopt}, {"AHAU  ", kNew, false, std::nullopt},
        {"AHAU  ", kOld, false, 20}, {"KUMK'", kNew, true, 18},  {"KUMK'U", kNew, true, 18},
        {"CUMKU ", kOld, true, 18},  {"      ", kNew, true, std::nullopt},  {"", kNew, false, std::nullopt},
        {"I", kNew, false, 1},       {"IX    ", kNew, false, 14}, {"IK'   ", kNew, false, 2},
        {"ahaw", kNew, false, std::nullopt},    {"AHAWX", kNew, false, std::nullopt},  {"AHAW   X", kNew, false, std::nullopt},
        {"CHIK'CHAN", kNew, false, 5}, {"CHIK'CHANX", kNew, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::span<const std::string> table =
            c.months ? std::span<const std::string>(c.names.haabMonthNames)
                     : std::span<const std::string>(c.names.dayNames);
        EXPECT_EQ(FindName(c.text, table), c.index);
    }
}

TEST(CalendarRound, CheckRules) {
    constexpr CalendarRoundCheck real = CalendarRoundCheck::Real, bad = CalendarRoundCheck::NotReal;
    struct Case { CalendarRound cr; CalendarRoundCheck check; };
    const Case cases[] = {
        {Cr(4, "AHAW", 3, "PAX"), real},  {Cr(4, "AHAW", 18, "PAX"), real}, {Cr(4, "AHAW", 4, "PAX"), bad},
        {Cr(1, "IMIX", 4, "PAX"), real},  {Cr(1, "IMIX", 19, "WAYEB"), real}, {Cr(0, "IMIX", 4, "PAX"), bad},
        {Cr(14, "IMIX", 4, "PAX"), bad}, {Cr(1, "IMIX", 24, "PAX"), bad}, {Cr(1, "IMIX", -1, "PAX"), bad},
        {Cr(4, "AHAW", 20, "PAX"), bad}, {Cr(2, "IK'", 20, "PAX"), real},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatCalendarRound(c.cr));
        EXPECT_EQ(CheckCalendarRound(c.cr, kNew), c.check);
    }
}

TEST(CalendarRound, TzolkinPositions) {
    EXPECT_EQ(TzolkinPosition(1, 1), 1);      // 1 IMIX
    EXPECT_EQ(TzolkinPosition(13, 20), 260);  // 13 AHAW
    EXPECT_EQ(TzolkinPosition(3, 20), 120);   // 07.10.00.00.00
    for (int p = 1; p <= 260; ++p) {
        EXPECT_EQ(TzolkinPosition(static_cast<int>(Amod(p, 13)), static_cast<int>(Amod(p, 20))), p);
    }
}

}  // namespace
}  // namespace tunk

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/day_count.h"
#include "screen_harness.h"

namespace tunk {
namespace {

std::string Lc(DayCount n) { return FormatLongCount(DayCountToLongCount(n)); }

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST(LongCountCalculator, StartTextsRepeatTheStartDateAndListFromItsRound) {
    ScreenHarness h;
    h.Show(1);
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(3, 19, 19), "03 AHAW   13 PAX   ");
    for (int row : {7, 11, 15, 19, 23}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(h.At(row, 3, 15), " 07.10.00.00.00");
        EXPECT_EQ(h.At(row, 19, 19), "03 AHAW   13 PAX   ");
        EXPECT_EQ(h.At(row + 1, 19, 16), h.At(4, 19, 16));  // the same western date
    }
    EXPECT_EQ(h.At(4, 38, 15), " 07.10.05.03.00");
    EXPECT_EQ(h.At(20, 38, 15), " 09.12.08.13.00");
    // Each line is one Calendar Round after the one above.
    for (int row = 4; row <= 20; ++row)
        EXPECT_EQ(h.At(row, 38, 15), Lc(1'080'000 + 5 * 360 + 3 * 20 + 18'980 * (row - 4)));
    EXPECT_EQ(FormatLongCount(h.state.listLowest), " 07.10.05.03.00");
    EXPECT_EQ(FormatLongCount(h.state.listHighest), " 09.12.08.13.00");
    EXPECT_EQ(h.StatusLine(), std::string(40, ' '));
}

TEST(LongCountCalculator, SubtractionIntoStarDatesThenPastTheEarliestDay) {
    ScreenHarness h;
    h.Show(1);
    Recalculate(h.ctx);
    h.Set(12, "-");
    h.Set(13, "08");
    h.Set(18, "-");
    h.Set(19, "13");
    h.Set(24, "?");  // anything but "+" subtracts, but that step is never reached
    h.ExpectAlerts(1);
    Recalculate(h.ctx);
    EXPECT_TRUE(h.AlertsUsed());
    EXPECT_EQ(h.At(7, 3, 15), " 07.10.00.00.00");
    EXPECT_EQ(h.At(11, 3, 15), "*12.10.00.00.00");
    EXPECT_EQ(h.At(11, 3, 15), Lc(-72'000));
    for (int row : {15, 19, 23}) EXPECT_EQ(h.At(row, 3, 15), " 07.10.00.00.00");
    // The list still runs after the alert.
    EXPECT_EQ(h.At(4, 38, 15), " 07.10.05.03.00");
}

TEST(LongCountCalculator, AnyOtherSignSubtracts) {
    ScreenHarness h;
    h.Show(1);
    h.Set(6, "-");
    h.Set(11, "01");
    h.Set(12, "x");
    h.Set(17, "01");
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(7, 3, 15), Lc(1'080'000 - 1));
    EXPECT_EQ(h.At(11, 3, 15), Lc(1'080'000 - 2));
}

// Running totals beyond the year 32 767 show their own years; a total whose baktun needs three
// digits is not shown cut to two: the screen's message for going too far stops the steps.
TEST(LongCountCalculator, TotalsBeyondBaktunNinetyNineStopWithTheFarEnoughMessage) {
    ScreenHarness h;
    h.Show(1);
    const char* places[] = {"19", "19", "19", "17", "19"};
    for (int k = 0; k < 5; ++k) h.Set(1 + k, places[k]);
    for (int sign : {6, 12, 18, 24, 30}) {
        h.Set(sign, "+");
        for (int k = 0; k < 5; ++k) h.Set(sign + 1 + k, places[k]);
    }
    const std::string row23 = h.At(23, 3, 15), row24 = h.At(24, 19, 16);
    h.ExpectAlerts(1);
    Recalculate(h.ctx);
    EXPECT_TRUE(h.AlertsUsed());
    EXPECT_EQ(h.At(15, 3, 15), " 79.19.19.17.16");
    EXPECT_EQ(h.At(16, 19, 16), "17 APR28428     ");
    EXPECT_EQ(h.At(19, 3, 15), " 99.19.19.17.15");
    EXPECT_EQ(h.At(20, 19, 16), "19 JUN36313     ");
    EXPECT_EQ(h.At(23, 3, 15), row23);
    EXPECT_EQ(h.At(24, 19, 16), row24);
}

TEST(CalendarRoundList, PagingDownFromTheBaseRunsIntoStarDatesAndStops) {
    ScreenHarness h;
    h.Show(1);  // both bounds are 00.00.00.00.00 before the list is first computed
    for (int page = 0; page < 6; ++page) PageCalendarRoundListDown(h.ctx);
    for (int row = 4; row <= 20; ++row)
        EXPECT_EQ(h.At(row, 38, 15), Lc(-18'980 * (80 + 20 - row)));  // 96 rounds back on row 4
    h.ExpectAlerts(1);
    PageCalendarRoundListDown(h.ctx);
    EXPECT_TRUE(h.AlertsUsed());
    EXPECT_EQ(h.At(20, 38, 15), Lc(-18'980 * 96));
    EXPECT_EQ(h.At(18, 38, 15), Lc(-18'980 * 98));  // the last one before *00.00.00.00.01
    EXPECT_EQ(h.At(17, 38, 15), Lc(-18'980 * 83));  // left from the page before
    EXPECT_EQ(h.state.listLowest, DayCountToLongCount(-18'980 * 96));
    EXPECT_EQ(h.state.listHighest, DayCountToLongCount(-18'980 * 96));
}

TEST(CalendarRoundList, PagingUpStartsWithTheLastLineAndStopsAtBaktunTwenty) {
    ScreenHarness h;
    h.Show(1);
    Recalculate(h.ctx);
    PageCalendarRoundListUp(h.ctx);
    EXPECT_EQ(h.At(4, 38, 15), " 09.12.08.13.00");
    EXPECT_EQ(h.At(5, 38, 15), Lc(LongCountToDayCount({9, 12, 8, 13, 0}) + 18'980));
    PageCalendarRoundListDown(h.ctx);
    EXPECT_EQ(h.At(20, 38, 15), " 09.12.08.13.00");
    EXPECT_EQ(h.At(4, 38, 15), " 07.10.05.03.00");

    h.state.listHighest = LongCount{20, 0, 0, 0, 0};
    const TextScreen before = h.ui.screen;
    const LongCount lowest = h.state.listLowest;
    h.ExpectAlerts(1);
    PageCalendarRoundListUp(h.ctx);
    EXPECT_TRUE(h.AlertsUsed());
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(h.ui.screen.RowText(row), before.RowText(row));
    EXPECT_EQ(h.state.listLowest, lowest);
}

TEST(Conversions, StartTextsGiveTheDocumentedValues) {
    ScreenHarness h;
    h.Show(2);
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(4, 48, 19), "04 AHAW   08 KUMK'U");
    EXPECT_EQ(h.At(5, 58, 19), "04 AHAW   08 KUMK'U");
    EXPECT_EQ(h.At(7, 49, 15), " 00.02.12.13.00");
    EXPECT_EQ(h.At(7, 65, 15), " 00.00.00.00.00");
    EXPECT_EQ(h.At(11, 24, 8), "00000000");
    EXPECT_EQ(h.At(11, 45, 8), "00584285");
    EXPECT_EQ(h.At(12, 24, 15), " 00.00.00.00.00");
    EXPECT_EQ(h.At(15, 32, 16), " 2 JAN 1991     ");
    EXPECT_EQ(h.At(15, 57, 19), "12 IX     07 K'ANK'");
    EXPECT_EQ(h.At(16, 32, 15), " 12.18.17.12.14");
    EXPECT_EQ(h.At(16, 57, 19), "12 IX     07 K'ANK'");
    EXPECT_EQ(h.At(19, 25, 1), "9");
    EXPECT_EQ(h.At(19, 40, 4), "13.7");
    EXPECT_EQ(h.At(19, 61, 3), "C1Y");
    // The labels between the values are untouched.
    EXPECT_EQ(h.At(19, 23, 2), "G=");
    EXPECT_EQ(h.At(11, 34, 1), "+");
}

TEST(Conversions, ARoundPlusAndMinusOneDayMoreThanARound) {
    ScreenHarness h;
    h.Show(2);
    h.Set(6, "02");
    h.Set(7, "12");
    h.Set(8, "13");
    h.Set(9, "01");
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(4, 48, 19), "05 IMIX   09 KUMK'U");
    EXPECT_EQ(h.At(5, 58, 19), "03 KAWAK  07 KUMK'U");
}

TEST(Conversions, StarLongCountShowsItsDayCount) {
    ScreenHarness h;
    h.Show(2);
    const char* star[] = {"*12", "19", "19", "17", "19"};
    for (int k = 0; k < 5; ++k) h.Set(18 + k, star[k]);
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(11, 24, 8), "-0000001");
    EXPECT_EQ(h.At(11, 45, 8), "00584284");
}

// The profile's correlation is not checked, so the Julian Day Number of row 11 may leave the
// 32-bit range: it wraps as a 32-bit day count instead of overflowing.
TEST(Conversions, JulianDayNumberOfAnExtremeCorrelationWraps) {
    ScreenHarness h;
    h.ctx.calendar.jdnCorrelation = 2'147'483'647;
    h.Show(2);
    const char* places[] = {" 09", "12", "11", "05", "18"};
    for (int k = 0; k < 5; ++k) h.Set(18 + k, places[k]);
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(11, 24, 8), "01386478");
    EXPECT_EQ(h.At(11, 45, 8), "-6097171");
}

// Row 16 keeps the Long Count as the conversion writes it, but names the date's own day.
TEST(Conversions, WesternDateShowsTheCalendarRoundOfItsOwnDay) {
    struct Case { const char* month; const char* day; const char* sign; const char* year;
                  DateFormat format; const char* lc; DayCount n; };
    const Case cases[] = {
        {"AUGUST  ", "13", "-", "3114", DateFormat::Gregorian, " 13.00.00.00.00", 0},
        {"AUGUST  ", "12", "-", "3114", DateFormat::Gregorian, " 12.19.19.17.19", -1},
        {"JULY    ", "24", "-", "3114", DateFormat::Gregorian, " 12.19.19.17.00", -20},
        {"SEPTEMBER", "08", "-", "3113", DateFormat::Julian, " 13.00.00.00.00", 0},
        {"JANUARY ", "02", "+", "1991", DateFormat::Gregorian, " 12.18.17.12.14", 1'863'974},
        {"DECEMBER", "23", "+", "2012", DateFormat::Gregorian, " 13.00.00.00.00", 1'872'000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        ScreenHarness h;
        h.ctx.calendar.dateFormat = k.format;
        h.Show(2);
        h.Set(29, std::string(k.month).substr(0, 8));
        h.Set(30, k.day);
        h.Set(31, k.sign);
        h.Set(32, k.year);
        Recalculate(h.ctx);
        EXPECT_EQ(h.At(16, 32, 15), k.lc);
        EXPECT_EQ(h.At(16, 57, 19),
                  FormatCalendarRound(LongCountToCalendarRound(DayCountToLongCount(k.n), h.names)));
    }
}

// Any date typed into row 16 shows the Calendar Round of its own day, however the Long Count
// text is written (directly, with baktun 13 for 0, or counted back from 13.00.00.00.00).
TEST(Conversions, WesternDateRoundTripsToTheCalendarRoundOfItsDay) {
    for (const DateFormat format : {DateFormat::Gregorian, DateFormat::Julian}) {
        for (const DayCount n : {-1'871'999, -1'800'000, -1'000'001, -144'001, -20, -1, 0, 17,
                                 143'999, 144'000, 1'080'000, 1'863'974, 1'872'000, 2'500'000}) {
            SCOPED_TRACE(n);
            ScreenHarness h;
            h.ctx.calendar.dateFormat = format;
            h.Show(2);
            const WesternDate date = DayCountToWesternDate(n, h.ctx.calendar);
            h.Set(29, (date.month + "        ").substr(0, 8));
            h.Set(30, (date.day < 10 ? "0" : "") + std::to_string(date.day));
            h.Set(31, date.year < 0 ? "-" : "+");
            h.Set(32, std::to_string(std::abs(date.year)));
            Recalculate(h.ctx);
            ASSERT_EQ(h.StatusLine(), std::string(40, ' '));
            EXPECT_EQ(h.At(16, 57, 19), FormatCalendarRound(LongCountToCalendarRound(
                                            DayCountToLongCount(n), h.names)));
        }
    }
}

// Values the fields can produce but a Long Count field cannot write are shown as asterisks,
// never as another date; the Calendar Round beside them is the date's own.
TEST(Conversions, LongCountsTooLargeOrTooEarlyToWriteShowAsterisks) {
    ScreenHarness h;
    h.Show(2);
    h.Set(23, "99999999");  // baktun 694
    h.Set(29, "JANUARY ");
    h.Set(30, "01");
    h.Set(31, "-");
    h.Set(32, "99999");  // before twice thirteen baktuns
    Recalculate(h.ctx);
    EXPECT_EQ(h.StatusLine(), std::string(40, ' '));
    EXPECT_EQ(h.At(12, 24, 15), "***************");
    EXPECT_EQ(h.At(16, 32, 15), "***************");
    // 1 JANUARY 99999 BC is day -35 386 744; whole Calendar Rounds later it is day 10 956.
    const DayCount n = -35'386'744;
    EXPECT_EQ(WesternDateToDayCount(-99'999, "JANUARY ", 1, h.ctx.calendar), n);
    EXPECT_EQ(h.At(16, 57, 19), FormatCalendarRound(LongCountToCalendarRound(
                                    DayCountToLongCount(n + 1'865 * 18'980), h.names)));
}

TEST(Conversions, CalculatorsNeverChangeAFieldText) {
    for (int screen : {1, 2, 4, 5}) {
        SCOPED_TRACE(screen);
        ScreenHarness h;
        h.Show(screen);
        const std::vector<std::string> before = h.state.Current().Texts();
        Recalculate(h.ctx);
        EXPECT_EQ(h.state.Current().Texts(), before);
    }
}

TEST(LongCountFactors, EitherOrderGivesTheSameDistance) {
    ScreenHarness h;
    h.Show(4);
    Recalculate(h.ctx);
    const TextScreen forward = h.ui.screen;
    EXPECT_EQ(h.At(3, 33, 15), " 07.10.00.00.00");
    const char* first[] = {"07", "10", "00", "00", "00"};
    for (int k = 0; k < 5; ++k) {
        h.Set(1 + k, "00");
        h.Set(6 + k, first[k]);
    }
    Recalculate(h.ctx);
    for (int row = 3; row <= 23; ++row)
        EXPECT_EQ(h.At(row, 31, 50), forward.Text(row, 31, 50)) << "row " << row;
    // Calendar Round row: 1 080 000 days are 56 whole rounds and 17 120 days.
    EXPECT_EQ(Words(h.At(15, 33, 18)).back(), "17120");
}

TEST(LongCountFactors, EqualLongCountsGiveZeroEverywhere) {
    ScreenHarness h;
    h.Show(4);
    h.Set(1, "00");
    h.Set(2, "00");
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(3, 33, 15), " 00.00.00.00.00");
    for (int row = 5; row <= 23; ++row)
        EXPECT_EQ(Words(h.At(row, 33, 18)), (std::vector<std::string>{"0", "0"})) << "row " << row;
}

TEST(CalendarRoundFactors, EqualRoundsAreOneRoundApartForwardAndNoneBack) {
    ScreenHarness h;
    h.Show(5);
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(3, 31, 15), " 00.02.12.13.00");
    EXPECT_EQ(h.At(3, 58, 15), " 00.00.00.00.00");
    EXPECT_EQ(Words(h.At(15, 33, 18)), (std::vector<std::string>{"1", "0"}));  // Calendar Round
    EXPECT_EQ(Words(h.At(7, 33, 18)), (std::vector<std::string>{"73", "0"}));  // Tzolkin
    EXPECT_EQ(Words(h.At(9, 33, 18)), (std::vector<std::string>{"32.5", "292"}));  // Venus
    for (int row = 5; row <= 23; ++row)
        EXPECT_EQ(Words(h.At(row, 60, 18)), (std::vector<std::string>{"0", "0"})) << "row " << row;
}

}  // namespace
}  // namespace tunk

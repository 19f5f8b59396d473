#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/day_count.h"
#include "screen_harness.h"

namespace tunk {
namespace {

using namespace lc_calculator_fields;
using namespace conversion_fields;

// The fields of a group by their place after its first field.
enum LongCountPlace { kBaktun, kKatun, kTun, kUinal, kKin };
enum WesternDatePart { kMonthPart, kDayPart, kYearSignPart, kYearPart };

// The screens' text of a day's Long Count, worked out here from the place values: a blank and
// the five places, or for a day before the base "*" and the places of the day thirteen baktuns
// later.
std::string Lc(std::int64_t n) {
    const bool star = n < 0;
    std::int64_t rest = star ? n + 13 * 144'000 : n;
    std::string text = star ? "*" : " ";
    for (const std::int64_t unit : {144'000, 7'200, 360, 20, 1}) {
        const std::int64_t place = rest / unit;
        rest %= unit;
        if (unit != 144'000) text += '.';
        text += static_cast<char>('0' + place / 10);
        text += static_cast<char>('0' + place % 10);
    }
    return text;
}

// The screens' text of a day's Calendar Round, worked out here: day 0 is 4 AHAW 8 KUMK'U; the
// Tzolkin number runs through 13, the day names through 20 and the Haab through 365 days, the
// first day of POHP written as 5 WAYEB.
std::string Cr(std::int64_t n, const NameTables& names) {
    auto floorMod = [](std::int64_t a, std::int64_t m) { return ((a % m) + m) % m; };
    const std::int64_t number = floorMod(n + 3, 13) + 1;
    const std::int64_t dayName = floorMod(n + 19, 20) + 1;
    const std::int64_t haab = floorMod(n + 348, 365);  // 0 is POHP's first day
    std::int64_t month = haab / 20 + 1, day = haab % 20;
    if (month == 1 && day == 0) {
        month = 19;
        day = 5;
    }
    auto two = [](std::int64_t v) { return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}; };
    auto six = [](std::string name) {
        name.resize(6, ' ');
        return name;
    };
    return two(number) + " " + six(names.dayNames[static_cast<std::size_t>(dayName - 1)]) + " " + two(day) +
           " " + six(names.haabMonthNames[static_cast<std::size_t>(month - 1)]);
}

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
    EXPECT_EQ(h.state.listLowest, (LongCount{7, 10, 5, 3, 0}));
    EXPECT_EQ(h.state.listHighest, (LongCount{9, 12, 8, 13, 0}));
    EXPECT_EQ(h.StatusLine(), std::string(40, ' '));
}

TEST(LongCountCalculator, SubtractionIntoStarDatesThenPastTheEarliestDay) {
    ScreenHarness h;
    h.Show(1);
    Recalculate(h.ctx);
    h.Set(DistanceSign(2), "-");
    h.Set(DistancePlaces(2) + kBaktun, "08");
    h.Set(DistanceSign(3), "-");
    h.Set(DistancePlaces(3) + kBaktun, "13");
    h.Set(DistanceSign(4), "?");  // anything but "+" subtracts, but that step is never reached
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
    h.Set(DistanceSign(1), "-");
    h.Set(DistancePlaces(1) + kKin, "01");
    h.Set(DistanceSign(2), "x");
    h.Set(DistancePlaces(2) + kKin, "01");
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
    for (int k = kBaktun; k <= kKin; ++k) h.Set(kStartLongCount + k, places[k]);
    for (int d = 1; d <= kDistanceCount; ++d) {
        h.Set(DistanceSign(d), "+");
        for (int k = kBaktun; k <= kKin; ++k) h.Set(DistancePlaces(d) + k, places[k]);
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
    // 96 rounds back is *00.06.18.12.00, held with its places negated.
    EXPECT_EQ(h.state.listLowest, (LongCount{0, -6, -18, -12, 0}));
    EXPECT_EQ(h.state.listHighest, (LongCount{0, -6, -18, -12, 0}));
}

TEST(CalendarRoundList, PagingUpStartsWithTheLastLineAndStopsAtBaktunTwenty) {
    ScreenHarness h;
    h.Show(1);
    Recalculate(h.ctx);
    PageCalendarRoundListUp(h.ctx);
    EXPECT_EQ(h.At(4, 38, 15), " 09.12.08.13.00");
    EXPECT_EQ(h.At(5, 38, 15), Lc(1'385'540 + 18'980));  // 09.12.08.13.00 is day 1 385 540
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
    h.Set(kMoveDistance + kKatun, "02");
    h.Set(kMoveDistance + kTun, "12");
    h.Set(kMoveDistance + kUinal, "13");
    h.Set(kMoveDistance + kKin, "01");
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(4, 48, 19), "05 IMIX   09 KUMK'U");
    EXPECT_EQ(h.At(5, 58, 19), "03 KAWAK  07 KUMK'U");
}

TEST(Conversions, StarLongCountShowsItsDayCount) {
    ScreenHarness h;
    h.Show(2);
    const char* star[] = {"*12", "19", "19", "17", "19"};
    for (int k = kBaktun; k <= kKin; ++k) h.Set(kDayCountLongCount + k, star[k]);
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
    for (int k = kBaktun; k <= kKin; ++k) h.Set(kDayCountLongCount + k, places[k]);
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
        h.Set(kWesternDate + kMonthPart, std::string(k.month).substr(0, 8));
        h.Set(kWesternDate + kDayPart, k.day);
        h.Set(kWesternDate + kYearSignPart, k.sign);
        h.Set(kWesternDate + kYearPart, k.year);
        Recalculate(h.ctx);
        EXPECT_EQ(h.At(16, 32, 15), k.lc);
        EXPECT_EQ(h.At(16, 57, 19), Cr(k.n, h.names));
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
            h.Set(kWesternDate + kMonthPart, (date.month + "        ").substr(0, 8));
            h.Set(kWesternDate + kDayPart, (date.day < 10 ? "0" : "") + std::to_string(date.day));
            h.Set(kWesternDate + kYearSignPart, date.year < 0 ? "-" : "+");
            h.Set(kWesternDate + kYearPart, std::to_string(std::abs(date.year)));
            Recalculate(h.ctx);
            ASSERT_EQ(h.StatusLine(), std::string(40, ' '));
            EXPECT_EQ(h.At(16, 57, 19), Cr(n, h.names));
        }
    }
}

// Values the fields can produce but a Long Count field cannot write are shown as asterisks,
// never as another date; the Calendar Round beside them is the date's own.
TEST(Conversions, LongCountsTooLargeOrTooEarlyToWriteShowAsterisks) {
    ScreenHarness h;
    h.Show(2);
    h.Set(kDayCount, "99999999");  // baktun 694
    h.Set(kWesternDate + kMonthPart, "JANUARY ");
    h.Set(kWesternDate + kDayPart, "01");
    h.Set(kWesternDate + kYearSignPart, "-");
    h.Set(kWesternDate + kYearPart, "99999");  // before twice thirteen baktuns
    Recalculate(h.ctx);
    EXPECT_EQ(h.StatusLine(), std::string(40, ' '));
    EXPECT_EQ(h.At(12, 24, 15), "***************");
    EXPECT_EQ(h.At(16, 32, 15), "***************");
    // 1 JANUARY 99999 BC is day -35 386 744; whole Calendar Rounds later it is day 10 956.
    const DayCount n = -35'386'744;
    EXPECT_EQ(WesternDateToDayCount(-99'999, "JANUARY ", 1, h.ctx.calendar), n);
    EXPECT_EQ(h.At(16, 57, 19), Cr(n + 1'865 * 18'980, h.names));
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
    for (int k = kBaktun; k <= kKin; ++k) {
        h.Set(lc_factor_fields::kFirstLongCount + k, "00");
        h.Set(lc_factor_fields::kSecondLongCount + k, first[k]);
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
    h.Set(lc_factor_fields::kFirstLongCount + kBaktun, "00");
    h.Set(lc_factor_fields::kFirstLongCount + kKatun, "00");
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

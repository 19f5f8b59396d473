/*
 * Runs the search of screen 3 as a user would: field texts are set and painted, Recalculate is
 * called, and the list in rows 6 to 15 is read back from the screen. Fields 1-5 hold the starting
 * Long Count, 6-9 the Calendar Round pattern and 10-14 the Long Count pattern, where question
 * marks stand for unknown parts. The list shows the first ten days from the start that fit both
 * patterns, and NextMissingPartsPage continues from the tenth. Expected rows are worked out as day
 * counts, mostly from 9.0.0.0.0, which is day 1'296'000.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/arith.h"
#include "screen_harness.h"

namespace tunk {
namespace {

// Forty blanks, the length that StatusLine reads.
constexpr const char* kBlankStatus = "                                        ";

std::string Lc(DayCount n) { return FormatLongCount(DayCountToLongCount(n)); }

// Opens on screen 3 with its initial texts, so a test fills in only the parts it wants to change.
struct SearchHarness : ScreenHarness {
    SearchHarness() { Show(3); }
    // Fields 1-5, 6-9 and 10-14 of screen 3; nullptr keeps a text.
    void Fill(std::vector<const char*> texts, int from) {
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (texts[k]) Set(from + static_cast<int>(k), texts[k]);
    }
    // The 15 characters are the sign column and the 14 of the Long Count, as in " 09.00.00.05.07".
    std::string Line(int row) const { return At(row, 3, 15); }
};

TEST(MissingParts, InitialScreenListsTheTenDaysFrom9_0_0_5_7) {
    SearchHarness h;
    Recalculate(h.ctx);
    // The start is 9.0.0.0.0 and the pattern knows only the month, KUMK'U. Its day 0 comes 107
    // days after the start, at 5 uinals and 7 kins, so the ten rows hold days 0 to 9.
    const DayCount first = LongCountToDayCount({9, 0, 0, 5, 7});
    for (int row = 6; row <= 15; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(h.Line(row), Lc(first + row - 6));
        const CalendarRound cr = LongCountToCalendarRound(DayCountToLongCount(first + row - 6), h.names);
        EXPECT_EQ(h.At(row, 22, 19), FormatCalendarRound(cr));
        EXPECT_EQ(cr.month, "KUMK'U");
        EXPECT_EQ(cr.haabDay, row - 6);
    }
    EXPECT_EQ(h.StatusLine(), kBlankStatus);
    EXPECT_EQ(h.At(3, 39, 19),
              FormatCalendarRound(LongCountToCalendarRound({9, 0, 0, 0, 0}, h.names)));
    // The search must not write what it found back into the pattern.
    EXPECT_EQ(h.Text(7), "??????");
}

// A baktun of the pattern reaches dates beyond the year 32 767: each shows its own year.
TEST(MissingParts, FarBaktunsShowTheirTrueWesternYears) {
    SearchHarness h;
    h.Fill({"00", "00", "00", "00", "00"}, 1);
    h.Fill({"??", "??????", "??", "??????"}, 6);
    h.Fill({"95", "??", "??", "??", "??"}, 10);
    Recalculate(h.ctx);
    EXPECT_EQ(h.StatusLine(), kBlankStatus);
    EXPECT_EQ(h.Line(6), " 95.00.00.00.00");
    EXPECT_EQ(h.At(6, 45, 16), " 9 MAR34342     ");
    EXPECT_EQ(h.At(15, 45, 16), "18 MAR34342     ");
}

TEST(MissingParts, PageUpRepeatsTheTenthDate) {
    SearchHarness h;
    Recalculate(h.ctx);
    const std::string tenth = h.Line(15);
    NextMissingPartsPage(h.ctx);
    EXPECT_EQ(h.Line(6), tenth);
    // The start field has no sign column, so the first character of the list row is dropped.
    EXPECT_EQ(h.At(3, 23, 14), tenth.substr(1));
    const std::vector<std::string> start{"09", "00", "00", "05", "16"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(h.Text(1 + k), start[static_cast<std::size_t>(k)]);
    // 9.0.0.5.16 is day 9 of the month: the page runs on to day 18, the next one reaches day
    // 19 and then the same month a year later.
    const DayCount day9 = LongCountToDayCount({9, 0, 0, 5, 16});
    for (int row = 6; row <= 15; ++row) EXPECT_EQ(h.Line(row), Lc(day9 + row - 6));
    NextMissingPartsPage(h.ctx);
    EXPECT_EQ(h.Line(7), Lc(day9 + 10));
    // Row 6 holds day 18 and row 7 day 19. Day 0 of the same month in the next year is 9 days
    // before day9 plus 365.
    EXPECT_EQ(h.Line(8), Lc(day9 - 9 + 365));
    EXPECT_TRUE(h.ui.functionKeysOn);
    // Window 1 being free shows that paging left no window open.
    EXPECT_EQ(h.ui.toolkit.FindFreeWindow(), 1);
}

TEST(MissingParts, PageUpAfterAShortPageStartsAgainFromThePattern) {
    SearchHarness h;
    h.Fill({"??", "??????", "??", "??????"}, 6);
    // With every part known a single day fits. The page then has no tenth date to continue from,
    // so the start fields go back to zero and the same day is found again.
    h.Fill({"09", "01", "02", "03", "04"}, 10);  // one day only
    Recalculate(h.ctx);
    EXPECT_EQ(h.Line(6), " 09.01.02.03.04");
    EXPECT_EQ(h.Line(7), std::string(15, ' '));
    NextMissingPartsPage(h.ctx);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(h.Text(k), "00");
    EXPECT_EQ(h.Line(6), " 09.01.02.03.04");
}

// The start is zero and the baktun is 09, so the list opens at 9 x 144'000 = 1'296'000 instead of
// stepping there from day 0.
TEST(MissingParts, StartBelowThePatternStartsAtItsLowestValue) {
    SearchHarness h;
    h.Fill({"00", "00", "00", "00", "00"}, 1);
    h.Fill({"??", "??????", "??", "??????"}, 6);
    h.Fill({"09"}, 10);
    Recalculate(h.ctx);
    for (int row = 6; row <= 15; ++row) EXPECT_EQ(h.Line(row), Lc(1'296'000 + row - 6));
}

TEST(MissingParts, ChecksReportOnTheStatusLineAndSearchNothing) {
    struct Case { const char* what; std::vector<const char*> start, cr, lc; const char* message; };
    // Each case contradicts itself. Day 0 is AHAW 8 KUMK'U and both counts move on together, so
    // IMIX falls on Haab days 4, 9, 14 and 19, never 8. AHAW needs kin 0, not 5. In the last case
    // the start, baktun 10, lies past the whole of baktun 9.
    const Case cases[] = {
        {"day name and Haab day", {}, {nullptr, "IMIX  ", "08", nullptr}, {},
         "Invalid Day/Month Combination"},
        {"kin and day name", {}, {nullptr, "AHAW  ", nullptr, nullptr},
         {nullptr, nullptr, nullptr, nullptr, "05"}, "Invalid LC and CR Day Combination"},
        {"start after the pattern", {"10"}, {}, {"09"}, "Starting LC date after Missing date"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SearchHarness h;
        Recalculate(h.ctx);  // a page to be cleared
        h.Fill(k.start, 1);
        h.Fill(k.cr, 6);
        h.Fill(k.lc, 10);
        UnmarkCursorCell(h.ctx);
        // Moves the cursor to field 5, away from its starting place, so that a reset by the
        // failing check would be noticed.
        MoveEnd(h.ctx);
        Recalculate(h.ctx);
        // The message is padded and cut to 40 characters, so remains of a longer text would show.
        EXPECT_EQ(h.StatusLine(), (std::string(k.message) + std::string(40, ' ')).substr(0, 40));
        for (int row = 6; row <= 15; ++row) EXPECT_EQ(h.At(row, 3, 75), std::string(75, ' '));
        EXPECT_EQ(h.state.currentField, 5);  // the cursor stays
        EXPECT_EQ(h.ui.screen.At(3, 36).fore, h.ui.colors.menuCursorFore + 16);
        EXPECT_TRUE(h.ui.functionKeysOn);
    }
}

TEST(MissingParts, UnreadablePartsBecomeMissing) {
    SearchHarness h;
    // A part that is out of range, half typed or not a name turns into question marks as a whole:
    // 14 is above 13, "2?" lacks a digit and XYZ is no day name.
    h.Fill({"14", "XYZ   ", "2?", "      "}, 6);
    // Katun 25 and kin 20 are above 19 and become unknown too, while the uinal 18 is kept.
    h.Fill({"1?", "25", "?5", "18", "20"}, 10);
    Recalculate(h.ctx);
    const std::vector<std::string> expected{"??", "??????", "??", "??????", "??", "??", "??", "18", "??"};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(h.Text(6 + k), expected[static_cast<std::size_t>(k)]) << 6 + k;
    // The cells are repainted as well as the texts changed.
    EXPECT_EQ(h.At(4, 41, 6), "??????");
    EXPECT_EQ(h.At(5, 41, 2), "??");
    // A uinal of 18 is known as typed; nothing has it, so the list stays empty.
    EXPECT_EQ(h.Line(6), std::string(15, ' '));
    EXPECT_EQ(h.StatusLine(), kBlankStatus);
}

TEST(MissingParts, KnownDayNameLimitsTheKinButLeavesItsField) {
    SearchHarness h;
    h.Fill({"??", "AHAW  ", "??", "??????"}, 6);
    Recalculate(h.ctx);
    // AHAW is kin 0, so matches lie 20 days apart, and 1'296'000 is itself one.
    for (int row = 6; row <= 15; ++row) EXPECT_EQ(h.Line(row), Lc(1'296'000 + 20 * (row - 6)));
    EXPECT_EQ(h.Text(14), "??");
    EXPECT_EQ(h.At(5, 50, 2), "??");
}

TEST(MissingParts, KnownKinStandsForItsDayName) {
    SearchHarness h;
    h.Fill({"??", "??????", "??", "??????"}, 6);
    h.Fill({nullptr, nullptr, nullptr, nullptr, "01"}, 10);
    Recalculate(h.ctx);
    for (int row = 6; row <= 15; ++row) EXPECT_EQ(h.At(row, 25, 6), "IMIX  ") << row;
    EXPECT_EQ(h.Line(6), Lc(1'296'001));
    // The day name IMIX follows from kin 1 during the search, but its field still reads as
    // unknown.
    EXPECT_EQ(h.Text(7), "??????");
}

TEST(MissingParts, MonthNineteenGivesItsFiveDaysEachYear) {
    SearchHarness h;
    h.Fill({"??", "??????", "??", "WAYEB "}, 6);
    Recalculate(h.ctx);
    // Day 12 of the 365-day cycle is 0 WAYEB (day 0 is 8 KUMK'U).
    const DayCount first = 1'296'000 + static_cast<DayCount>(FloorMod(12 - 1'296'000, 365));
    for (int row = 6; row <= 15; ++row) {
        SCOPED_TRACE(row);
        const int k = row - 6;
        // Rows 6 to 10 are one year's five days and rows 11 to 15 the next year's, 365 days later.
        EXPECT_EQ(h.Line(row), Lc(first + (k / 5) * 365 + k % 5));
        EXPECT_EQ(h.At(row, 32, 9), "0" + std::to_string(k % 5) + " WAYEB ");
    }
}

TEST(MissingParts, OldSpellingSearchesItsFiveLetterMonth) {
    ScreenHarness h(/*oldSpelling=*/true);
    h.Show(3);
    // The stored text has five letters without padding. It must still match the month, which the
    // list then prints padded to six.
    EXPECT_EQ(h.Text(9), "CUMKU");
    Recalculate(h.ctx);
    EXPECT_EQ(h.At(6, 3, 15), " 09.00.00.05.07");
    EXPECT_EQ(h.At(6, 35, 6), "CUMKU ");
}

}  // namespace
}  // namespace tunk

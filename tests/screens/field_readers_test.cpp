/*
 * Feeds raw field texts to the readers and compares the values they return, using blank, partly
 * filled and overlong texts as well as neat ones. Field numbers are 1-based: a reader given 3
 * starts at texts[2] and takes the fields that follow. The Long Count cases also carry the result
 * on to a day count and back to its printed form.
 */
#include "screens/field_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tunk {
namespace {

// The casts are needed because brace initialisation refuses to narrow an int to int16_t.
CalendarRound Cr(int number, const char* dayName, int haabDay, const char* month) {
    return {static_cast<std::int16_t>(number), dayName, static_cast<std::int16_t>(haabDay), month};
}

TEST(FieldReaders, LongCount) {
    struct Case { std::vector<std::string> texts; LongCount lc; DayCount n; const char* shown; };
    // A leading * negates the parts and counts up from 13 baktuns (1'872'000 days) below zero, so
    // *12.19.19.17.19 is 1'871'999 - 1'872'000 = -1. Question marks and blanks add no digit: "1?"
    // is 1 and "0 9" is 9. "X107" gives 7, not 107, as two digits are kept.
    const Case cases[] = {
        {{"*00", "00", "00", "00", "01"}, {0, 0, 0, 0, -1}, -1'871'999, "*00.00.00.00.01"},
        {{"*00", "00", "00", "00", "00"}, {0, 0, 0, 0, 0}, 0, " 00.00.00.00.00"},  // mark lost
        {{" 13", "00", "00", "00", "00"}, {13, 0, 0, 0, 0}, 1'872'000, " 13.00.00.00.00"},
        {{" 07", "10", "00", "00", "00"}, {7, 10, 0, 0, 0}, 1'080'000, " 07.10.00.00.00"},
        {{"*12", "19", "19", "17", "19"}, {-12, -19, -19, -17, -19}, -1, "*12.19.19.17.19"},
        {{"??", " 1", "1?", "??", "0 9"}, {0, 1, 1, 0, 9}, 7'569, " 00.01.01.00.09"},
        {{"X107", "10", "00", "00", "00"}, {7, 10, 0, 0, 0}, 1'080'000, " 07.10.00.00.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const LongCount lc = ReadLongCountFields(c.texts, 1);
        EXPECT_EQ(lc, c.lc);
        EXPECT_EQ(LongCountToDayCount(lc), c.n);
        EXPECT_EQ(FormatLongCount(lc), c.shown);
    }
    // Starting at a later field, as the screens do.
    const std::vector<std::string> texts{"x", "x", " 09", "12", "10", "05", "12"};
    EXPECT_EQ(ReadLongCountFields(texts, 3), (LongCount{9, 12, 10, 5, 12}));
}

TEST(FieldReaders, DayCountFromTheLastEightCharacters) {
    const std::vector<std::string> texts{"01080000", "  12345678", "-0000001", "  7 "};
    EXPECT_EQ(ReadDayCountField(texts, 1), 1'080'000);
    EXPECT_EQ(ReadDayCountField(texts, 2), 12'345'678);
    EXPECT_EQ(ReadDayCountField(texts, 3), -1);
    EXPECT_EQ(ReadDayCountField(texts, 4), 7);
}

TEST(FieldReaders, CalendarRound) {
    const std::vector<std::string> texts{"xx", "04", "AHAW  ", "08", "KUMK'U", "1 3", "CHIK'CHAN"};
    EXPECT_EQ(ReadCalendarRoundFields(texts, 2), Cr(4, "AHAW ", 8, "KUMK'"));
    // Names are cut to five characters, and "1 3" closes up to 13.
    EXPECT_EQ(ReadCalendarRoundFields(texts, 4), Cr(8, "KUMK'", 13, "CHIK'"));
    const std::vector<std::string> short_{"4", "IK", "", ""};
    EXPECT_EQ(ReadCalendarRoundFields(short_, 1), Cr(4, "IK   ", 0, "     "));
}

TEST(FieldReaders, WesternDate) {
    const std::vector<std::string> texts{"JANUARY ", "02", "+", "1991", "  MARCH ", " 9", "-", "03114"};
    const WesternDateFields a = ReadWesternDateFields(texts, 1);
    EXPECT_EQ(a.month, "JANUARY ");
    EXPECT_EQ(a.day, 2);
    EXPECT_EQ(a.year, 1991);
    const WesternDateFields b = ReadWesternDateFields(texts, 5);
    // The leading blanks go but the trailing one stays.
    EXPECT_EQ(b.month, "MARCH ");
    EXPECT_EQ(b.day, 9);
    EXPECT_EQ(b.year, -3114);
}

}  // namespace
}  // namespace tunk

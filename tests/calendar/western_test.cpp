#include "calendar/western.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/arith.h"
#include "calendar/day_count.h"

namespace tunk {
namespace {

constexpr CalendarSettings kGregorian{584'285, DateFormat::Gregorian};
constexpr CalendarSettings kJulian{584'285, DateFormat::Julian};
constexpr CalendarSettings kGregorian83{584'283, DateFormat::Gregorian};
constexpr CalendarSettings kJulian83{584'283, DateFormat::Julian};

WesternDate Date(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), kWesternMonthNames[static_cast<std::size_t>(month - 1)],
            static_cast<std::int16_t>(day)};
}

int MonthNumber(const std::string& name) {
    for (int m = 1; m <= 12; ++m) {
        if (kWesternMonthNames[static_cast<std::size_t>(m - 1)] == name) return m;
    }
    return 0;
}

// Independent of the program's conversion: the day number of a date counted with years that
// begin on 1 March (the leap day last), for an astronomical year.
std::int64_t JdnFromCivil(std::int64_t y, int m, int d, bool gregorian) {
    const std::int64_t yy = m <= 2 ? y - 1 : y;
    const int mm = m <= 2 ? m + 9 : m - 3;  // March = 0
    std::int64_t days = 365 * yy + FloorDiv(yy, 4) + (153 * mm + 2) / 5 + d - 1;
    if (gregorian) days += FloorDiv(yy, 400) - FloorDiv(yy, 100);
    return days + (gregorian ? 1'721'120 : 1'721'118);  // 1 March of year 0
}

bool IsLeap(std::int64_t y, bool gregorian) {
    if (!gregorian) return FloorMod(y, 4) == 0;
    return FloorMod(y, 4) == 0 && (FloorMod(y, 100) != 0 || FloorMod(y, 400) == 0);
}

// The Long Count as WesternDateToLongCount writes it: the traditional count, in which a day
// before the base is counted back from 13.00.00.00.00 and a baktun 0 is written 13.
LongCount WrittenLongCount(DayCount n) {
    LongCount lc = DayCountToLongCount(n < 0 ? n + 1'872'000 : n);
    if (lc.baktun == 0) lc.baktun = 13;
    return lc;
}

TEST(Western, WorkedValues) {
    struct Case { DayCount n; CalendarSettings s; WesternDate date; const char* text; };
    const Case cases[] = {
        {0, kJulian, Date(-3113, 9, 8), " 8 SEP 3113-  "},
        {0, kGregorian, Date(-3114, 8, 13), "13 AUG 3114 BC"},
        {-1, kJulian, Date(-3113, 9, 7), " 7 SEP 3113-  "},
        {-1, kGregorian, Date(-3114, 8, 12), "12 AUG 3114 BC"},
        {1'863'974, kJulian, Date(1990, 12, 20), "20 DEC 1990   "},
        {1'863'974, kGregorian, Date(1991, 1, 2), " 2 JAN 1991     "},
        {1'872'000, kJulian, Date(2012, 12, 10), "10 DEC 2012   "},
        {1'872'000, kGregorian, Date(2012, 12, 23), "23 DEC 2012     "},
        {1'872'000, kGregorian83, Date(2012, 12, 21), "21 DEC 2012     "},
        {0, kGregorian83, Date(-3114, 8, 11), "11 AUG 3114 BC"},
        {1'872'000, kJulian83, Date(2012, 12, 8), " 8 DEC 2012   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const WesternDate date = DayCountToWesternDate(c.n, c.s);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(FormatWesternDate(date, c.s), c.text);
        EXPECT_EQ(LongCountToWesternDate(DayCountToLongCount(c.n), c.s), c.date);
        const auto lc = WesternDateToLongCount(c.date.year, c.date.month, c.date.day, c.s);
        ASSERT_TRUE(lc.has_value());
        EXPECT_EQ(*lc, WrittenLongCount(c.n));
    }
    EXPECT_EQ(FormatLongCount(*WesternDateToLongCount(1991, "JANUARY ", 2, kGregorian)),
              " 12.18.17.12.14");
}

TEST(Western, TheBaseAndTheDaysBeforeItAreWrittenInTheTraditionalCount) {
    struct Case { int year; const char* month; int day; const char* lc; };
    const Case cases[] = {
        {-3114, "AUGUST", 13, " 13.00.00.00.00"},
        {-3114, "AUGUST", 12, " 12.19.19.17.19"},
        {-3114, "JULY", 24, " 12.19.19.17.00"},
        {-3114, "AUGUST", 14, " 13.00.00.00.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lc);
        EXPECT_EQ(FormatLongCount(*WesternDateToLongCount(c.year, c.month, c.day, kGregorian)), c.lc);
    }
}

TEST(Western, LeapYearsAndYearNumbering) {
    auto jdn = [](int year, const char* month, int day, const CalendarSettings& s) {
        return LongCountToDayCount(*WesternDateToLongCount(year, month, day, s)) + s.jdnCorrelation;
    };
    // Dates after the base: the written Long Count is the day count itself.
    EXPECT_EQ(jdn(1900, "JANUARY", 1, kGregorian), 2'415'021);
    EXPECT_EQ(jdn(1900, "MARCH", 1, kGregorian), 2'415'080);  // 1900 has no 29 February
    EXPECT_EQ(DayCountToWesternDate(2'415'021 - 584'285, kGregorian), Date(1900, 1, 1));
    EXPECT_EQ(DayCountToWesternDate(2'415'080 - 584'285, kGregorian), Date(1900, 3, 1));
    EXPECT_EQ(DayCountToWesternDate(2'415'079 - 584'285, kGregorian), Date(1900, 2, 28));

    // Before the base the written form wraps; compare JDNs through the day counts instead.
    // 29 February exists in the leap years of each calendar and converts back to itself;
    // Gregorian years are historical (-1 is 1 BC, a leap year), Julian ones astronomical.
    struct Leap { CalendarSettings s; int year; };
    const Leap leaps[] = {{kGregorian, 4},    {kGregorian, 1600}, {kGregorian, 2000},
                          {kGregorian, -1},   {kGregorian, -5},   {kJulian, 4},
                          {kJulian, 1900},    {kJulian, 0},       {kJulian, -4}};
    for (const auto& c : leaps) {
        SCOPED_TRACE(testing::Message() << c.year << (c.s.dateFormat == DateFormat::Julian ? " J" : " G"));
        const auto lc = WesternDateToLongCount(c.year, "FEBRUARY", 29, c.s);
        ASSERT_TRUE(lc.has_value());
        EXPECT_EQ(DayCountToWesternDate(LongCountToDayCount(*lc), c.s), Date(c.year, 2, 29));
    }
    // 1 BC is a Gregorian leap year: 1 JANUARY -1 and 1 JANUARY 1 lie 366 days apart.
    EXPECT_EQ(JdnFromCivil(0, 1, 1, true), 1'721'060);
    EXPECT_EQ(JdnFromCivil(1, 1, 1, true), 1'721'426);
    EXPECT_EQ(DayCountToWesternDate(1'721'060 - 584'285, kGregorian), Date(-1, 1, 1));
    EXPECT_EQ(DayCountToWesternDate(1'721'426 - 584'285, kGregorian), Date(1, 1, 1));
    EXPECT_EQ(DayCountToWesternDate(1'721'059 + 60 - 584'285, kGregorian), Date(-1, 2, 29));
    // Julian numbering is astronomical: the year after -1 is 0, printed without a sign.
    const WesternDate yearZero = DayCountToWesternDate(1'721'058 - 584'285, kJulian);
    EXPECT_EQ(yearZero, Date(0, 1, 1));
    EXPECT_EQ(FormatWesternDate(yearZero, kJulian), " 1 JAN    0   ");
    EXPECT_EQ(DayCountToWesternDate(1'721'057 - 584'285, kJulian), Date(-1, 12, 31));
    EXPECT_EQ(FormatWesternDate(Date(-1, 12, 31), kJulian), "31 DEC    1-  ");
    EXPECT_EQ(FormatWesternDate(Date(-1, 12, 31), kGregorian), "31 DEC    1 BC");
}

TEST(Western, MonthTextsAndFailures) {
    const DayCount june = LongCountToDayCount(*WesternDateToLongCount(1991, "JUNE", 1, kGregorian));
    EXPECT_EQ(LongCountToDayCount(*WesternDateToLongCount(1991, "  JU ", 1, kGregorian)), june);
    EXPECT_EQ(LongCountToDayCount(*WesternDateToLongCount(1991, "J", 1, kGregorian)),
              LongCountToDayCount(*WesternDateToLongCount(1991, "JANUARY", 1, kGregorian)));
    // The day is not checked against its month: 31 JUNE is 1 JULY.
    EXPECT_EQ(*WesternDateToLongCount(1991, "JUNE", 31, kGregorian),
              *WesternDateToLongCount(1991, "JULY", 1, kGregorian));
    EXPECT_FALSE(WesternDateToLongCount(0, "JUNE", 1, kGregorian).has_value());
    EXPECT_TRUE(WesternDateToLongCount(0, "JUNE", 1, kJulian).has_value());
    EXPECT_FALSE(WesternDateToLongCount(1991, "JUNO", 1, kGregorian).has_value());
    EXPECT_FALSE(WesternDateToLongCount(1991, "   ", 1, kGregorian).has_value());
    EXPECT_FALSE(WesternDateToLongCount(1991, "JANUARYX", 1, kGregorian).has_value());
}

// A day beyond its month runs on into the next months, also over the leap day and the new
// year, and day 0 is the last day of the month before, in both calendars.
TEST(Western, DaysBeyondTheirMonthRunOn) {
    struct Case { int year; const char* month; int day; int sameYear; const char* sameMonth; int sameDay; };
    const Case cases[] = {
        {2000, "FEBRUARY", 30, 2000, "MARCH", 1},     {1991, "FEBRUARY", 29, 1991, "MARCH", 1},
        {2001, "FEBRUARY", 31, 2001, "MARCH", 3},     {2000, "MARCH", 0, 2000, "FEBRUARY", 29},
        {1991, "JANUARY", 70, 1991, "MARCH", 11},     {1992, "JANUARY", 70, 1992, "MARCH", 10},
        {1991, "DECEMBER", 40, 1992, "JANUARY", 9},   {-3114, "NOVEMBER", 99, -3113, "FEBRUARY", 7},
    };
    for (const CalendarSettings& s : {kGregorian, kJulian}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.day << " " << c.month << " " << c.year);
            EXPECT_EQ(WesternDateToDayCount(c.year, c.month, c.day, s),
                      WesternDateToDayCount(c.sameYear, c.sameMonth, c.sameDay, s));
        }
    }
}

TEST(Western, DateFormatIsReadFromItsFirstLetter) {
    EXPECT_EQ(DateFormatOf("GREGORIAN"), DateFormat::Gregorian);
    EXPECT_EQ(DateFormatOf("G"), DateFormat::Gregorian);
    EXPECT_EQ(DateFormatOf("JULIAN"), DateFormat::Julian);
    EXPECT_EQ(DateFormatOf("gregorian"), DateFormat::Julian);
    EXPECT_EQ(DateFormatOf(""), DateFormat::Julian);
}

// Every day of the range is a real date of its calendar, has the JDN of the day count and
// converts back to the written Long Count of that day.
void CheckWholeRange(const CalendarSettings& s) {
    const bool gregorian = s.dateFormat == DateFormat::Gregorian;
    for (DayCount n = EarliestDayCount(); n <= 23 * 144'000 - 1; ++n) {
        const WesternDate date = DayCountToWesternDate(n, s);
        const int m = MonthNumber(date.month);
        ASSERT_GE(m, 1) << n;
        ASSERT_NE(gregorian && date.year == 0, true) << n;
        const std::int64_t year = gregorian && date.year < 0 ? date.year + 1 : date.year;
        const int length = m == 2 && IsLeap(year, gregorian)
                               ? 29
                               : kWesternMonthDays[static_cast<std::size_t>(m - 1)];
        ASSERT_TRUE(date.day >= 1 && date.day <= length) << n;
        ASSERT_EQ(JdnFromCivil(year, m, date.day, gregorian), std::int64_t{n} + s.jdnCorrelation)
            << n;
        const auto lc = WesternDateToLongCount(date.year, date.month, date.day, s);
        ASSERT_TRUE(lc.has_value()) << n;
        ASSERT_EQ(*lc, WrittenLongCount(n)) << n;
    }
}

TEST(Western, GregorianOverTheWholeRange) { CheckWholeRange(kGregorian); }
TEST(Western, JulianOverTheWholeRange) { CheckWholeRange(kJulian83); }

}  // namespace
}  // namespace tunk

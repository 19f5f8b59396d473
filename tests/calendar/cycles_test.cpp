#include "calendar/cycles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace tunk {
namespace {

// Rows 5 to 23 of the factor screens, by name.
enum Row { JulianYears, GregorianYears, Tzolkin, Haab, Venus, Jupiter, Mars, Saturn, SixNineZero,
           VenusHaab, CalendarRound, GrandVenus, ComputingYear, SevenFive, Count819, Four819,
           Lunations81, Eclipse, TwoTzolkin };

std::string Factor(std::int32_t days, Row row) {
    return FormatCycleFactor(days, kCycleLengths[static_cast<std::size_t>(row)]);
}

// Fractions print with at most seven significant digits and no zero before the point
// (" .3846154" cut to " .384615"), a blank in front, cut to eight characters.
TEST(CycleFactors, WorkedValues) {
    struct Case { std::int32_t days; Row row; const char* line; };
    const Case cases[] = {
        {18'980, CalendarRound, " 1         0      "},
        {18'980, Tzolkin, " 73        0      "},
        {18'980, Haab, " 52        0      "},
        {18'980, Venus, " 32.5      292    "},
        {18'980, GrandVenus, " .5        18980  "},
        {18'980, JulianYears, " 51.9644   352    "},
        {100, Tzolkin, " .384615   100    "},
        {365, Haab, " 1         0      "},
        {365, ComputingYear, " 1.00274   1      "},
        {365, Tzolkin, " 1.40384   105    "},
        {1, GrandVenus, " .000026   1      "},  // never exponent form
        {1'872'000, Tzolkin, " 7200      0      "},
        {1'872'000, GregorianYears, " 5125.39   145    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Factor(c.days, c.row), c.line);
    }
}

TEST(CycleFactors, ZeroDaysShowZeroEverywhere) {
    for (const float length : kCycleLengths) EXPECT_EQ(FormatCycleFactor(0, length), " 0         0      ");
}

TEST(CycleFactors, HundredDaysLeaveHundredEverywhere) {
    for (const float length : kCycleLengths) {
        SCOPED_TRACE(length);
        const std::string line = FormatCycleFactor(100, length);
        ASSERT_EQ(line.size(), 18u);
        EXPECT_EQ(line.substr(10), " 100    ");
    }
}

// The days left over are never negative, also where the float quotient lands on a whole
// number just above the true one.
TEST(CycleFactors, RemainderStaysInItsCycle) {
    for (std::int32_t days = 0; days < 200'000; days += 7) {
        for (const float length : kCycleLengths) {
            const std::string line = FormatCycleFactor(days, length);
            const int r = std::stoi(line.substr(10));
            ASSERT_TRUE(r >= 0 && static_cast<float>(r) < length) << days << " / " << length << ": " << line;
        }
    }
}

// Every row's length is the number its label shows: "Eclipse cycle (11,960)" divides by 11 960.
TEST(CycleFactors, EachLengthIsTheNumberOfItsLabel) {
    for (std::size_t row = 0; row < kCycleLengths.size(); ++row) {
        const std::string_view label = kCycleLabels[row];
        SCOPED_TRACE(std::string(label));
        const auto open = label.rfind('('), close = label.rfind(')');
        ASSERT_TRUE(open != std::string_view::npos && close > open);
        std::string number;
        for (const char c : label.substr(open + 1, close - open - 1)) {
            if (c != ',') number += c;
        }
        EXPECT_EQ(kCycleLengths[row], std::stof(number));
    }
}

// 1 000 000 days in every row, worked out apart from the program: the quotient in single
// precision to seven significant digits, cut to eight characters, and the days left over.
TEST(CycleFactors, WorkedValuesOfEveryRow) {
    struct Case { Row row; const char* line; };
    const Case cases[] = {
        {JulianYears, " 2737.85   310    "},   {GregorianYears, " 2737.92   338    "},
        {Tzolkin, " 3846.15   40     "},       {Haab, " 2739.72   265    "},
        {Venus, " 1712.32   192    "},         {Jupiter, " 2506.26   106    "},
        {Mars, " 1282.05   40     "},          {Saturn, " 2645.50   190    "},
        {SixNineZero, " 427.350   820    "},   {VenusHaab, " 342.465   1360   "},
        {CalendarRound, " 52.6870   13040  "}, {GrandVenus, " 26.3435   13040  "},
        {ComputingYear, " 2747.25   92     "}, {SevenFive, " 549.450   820    "},
        {Count819, " 1221.00   1      "},      {Four819, " 305.250   820    "},
        {Lunations81, " 418.060   144    "},   {Eclipse, " 83.6120   7320   "},
        {TwoTzolkin, " 1923.07   40     "},
    };
    static_assert(std::size(cases) == kCycleLengths.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(kCycleLabels[i]);
        ASSERT_EQ(cases[i].row, static_cast<Row>(i));
        EXPECT_EQ(Factor(1'000'000, cases[i].row), cases[i].line);
    }
}

}  // namespace
}  // namespace tunk

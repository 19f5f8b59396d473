#include "calendar/cycles.h"

#include <gtest/gtest.h>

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

TEST(CycleFactors, TableOfLengths) {
    EXPECT_EQ(kCycleLengths[GregorianYears], 365.24f);
    EXPECT_EQ(kCycleLengths[TwoTzolkin], 520.0f);
    EXPECT_EQ(kCycleLengths[Lunations81], 2392.0f);
}

}  // namespace
}  // namespace tunk

/*
 * Tables of sample values pin down how texts become numbers and back: TextValue reads the leading
 * number, RoundHalfEven settles halves, TextInt must round the same way and stay within int, and
 * NumberText writes a value as text.
 */
#include "calendar/text_number.h"

#include <gtest/gtest.h>

#include <climits>

namespace tunk {
namespace {

TEST(TextValue, ReadsTheLeadingNumberWithBlanksSkipped) {
    struct Case { const char* text; double value; };
    // Blanks are dropped even between digits, so "1 2" gives 12, while reading stops at the first
    // character that cannot continue the number, as in "1.2.3".
    const Case cases[] = {
        {"", 0},        {"  ", 0},      {"??", 0},       {"ABC", 0},     {"07", 7},
        {" 13", 13},    {"1 2", 12},    {"- 5", -5},     {"+8", 8},      {"-", 0},
        {".", 0},       {".5", 0.5},    {"5.", 5},       {"1.2.3", 1.2}, {"3?", 3},
        {"?3", 0},      {"12-3", 12},   {"--4", 0},      {"  584283  ", 584283},
        {"1,5", 1},     {"-0.25", -0.25}, {"1e5", 1},    {"00000017", 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(TextValue(c.text), c.value);
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case { double v; long long r; };
    const Case cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {-0.5, 0}, {-1.5, -2},
                          {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.2, -7}, {1e30, LLONG_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(RoundHalfEven(c.v), c.r);
    }
}

TEST(TextInt, RoundsAndClamps) {
    EXPECT_EQ(TextInt("12.5"), 12);
    EXPECT_EQ(TextInt("13.5"), 14);
    EXPECT_EQ(TextInt("99999999999999"), INT_MAX);
    EXPECT_EQ(TextInt("-99999999999999"), INT_MIN);
    // 400 nines exceed the largest double, about 1.8e308, and must still clamp.
    EXPECT_EQ(TextInt(std::string(400, '9')), INT_MAX);
}

TEST(NumberText, LeadingBlankForZeroAndMore) {
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(584285), " 584285");
    EXPECT_EQ(NumberText(-3), "-3");
}

}  // namespace
}  // namespace tunk

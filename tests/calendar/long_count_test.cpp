#include "calendar/long_count.h"

#include <gtest/gtest.h>


namespace tunk {
namespace {

constexpr DayCount kEndOfBaktun22 = 23 * 144'000 - 1;

TEST(LongCount, WorkedValues) {
    struct Case { LongCount lc; DayCount n; const char* text; };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 0, " 00.00.00.00.00"},
        {{7, 10, 0, 0, 0}, 1'080'000, " 07.10.00.00.00"},
        {{9, 12, 10, 5, 12}, 1'386'112, " 09.12.10.05.12"},
        {{13, 0, 0, 0, 0}, 1'872'000, " 13.00.00.00.00"},
        {{-12, -19, -19, -17, -19}, -1, "*12.19.19.17.19"},
        {{-12, -19, -19, -17, 0}, -20, "*12.19.19.17.00"},
        {{0, 0, 0, 0, -1}, -1'871'999, "*00.00.00.00.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LongCountToDayCount(c.lc), c.n);
        EXPECT_EQ(DayCountToLongCount(c.n), c.lc);
        EXPECT_EQ(FormatLongCount(c.lc), c.text);
    }
    EXPECT_EQ(EarliestDayCount(), -1'871'999);
    EXPECT_EQ(DistanceSpan(kCalendarRoundStep), 18'980);
}

// Every day of the system's range converts to places in their normal ranges, of one sign,
// and back to itself; successive days count up like an odometer.
TEST(LongCount, RoundTripOverTheWholeRange) {
    LongCount previous = DayCountToLongCount(EarliestDayCount() - 1);
    for (DayCount n = EarliestDayCount(); n <= kEndOfBaktun22; ++n) {
        const LongCount lc = DayCountToLongCount(n);
        ASSERT_EQ(LongCountToDayCount(lc), n);
        const int s = n < 0 ? -1 : 1;
        ASSERT_TRUE(s * lc.katun >= 0 && s * lc.katun <= 19 && s * lc.tun >= 0 && s * lc.tun <= 19 &&
                    s * lc.uinal >= 0 && s * lc.uinal <= 17 && s * lc.kin >= 0 && s * lc.kin <= 19 &&
                    s * lc.baktun >= 0)
            << n;
        ASSERT_EQ(IsStarForm(lc), n < 0) << n;
        // A day's plain span (of the absolute places for a star form) is one more than the last.
        if (n != 0 && n != EarliestDayCount()) {
            ASSERT_EQ(s * DistanceSpan(lc), s * DistanceSpan(previous) + 1) << n;
        }
        previous = lc;
    }
}

TEST(LongCount, AddAndSubtractDistanceNumbers) {
    const LongCount one{0, 0, 0, 0, 1};
    LongCount lc{};
    std::optional<LongCount> earlier = SubtractDistanceNumber(lc, one);
    ASSERT_TRUE(earlier);
    lc = *earlier;
    EXPECT_EQ(FormatLongCount(lc), "*12.19.19.17.19");
    AddDistanceNumber(lc, one);
    EXPECT_EQ(FormatLongCount(lc), " 00.00.00.00.00");

    lc = {0, 0, 0, 0, -1};
    EXPECT_FALSE(SubtractDistanceNumber(lc, one));  // would be -1 872 000
    EXPECT_EQ(lc, (LongCount{0, 0, 0, 0, -1}));

    lc = {7, 10, 0, 0, 0};
    AddDistanceNumber(lc, kCalendarRoundStep);
    EXPECT_EQ(FormatLongCount(lc), " 07.12.12.13.00");
    earlier = SubtractDistanceNumber(lc, {7, 12, 12, 13, 0});
    ASSERT_TRUE(earlier);
    lc = *earlier;
    EXPECT_EQ(lc, LongCount{});
    // A distance read as a plain span: places beyond their normal ranges simply count.
    AddDistanceNumber(lc, {0, 0, 0, 19, 25});
    EXPECT_EQ(LongCountToDayCount(lc), 19 * 20 + 25);
}

TEST(DayCount, EightCharacters) {
    struct Case { DayCount n; const char* text; };
    const Case cases[] = {{0, "00000000"},        {1'080'000, "01080000"}, {1'872'000, "01872000"},
                          {-1, "-0000001"},       {-1'871'999, "-1871999"}, {123'456'789, "23456789"},
                          {-12'345'678, "-2345678"}, {INT32_MIN, "-7483648"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(FormatDayCount(c.n), c.text);
    }
}

TEST(LongCount, LongerPlacesPrintTheirLastTwoDigits) {
    EXPECT_EQ(FormatLongCount({123, 0, 0, 0, 5}), " 23.00.00.00.05");
    EXPECT_EQ(FormatLongCount({0, 0, 0, -1, 0}), "*00.00.00.01.00");
}

}  // namespace
}  // namespace tunk

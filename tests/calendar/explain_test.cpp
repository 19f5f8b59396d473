#include "calendar/explain.h"

#include <gtest/gtest.h>

#include <string>

namespace tunk {
namespace {

const NameTables kNew = NamesForSpelling("NEW");
const NameTables kOld = NamesForSpelling("OLD");

using Lines = std::array<std::string, 10>;

TEST(QuickDisplayLines, ThirteenBaktuns) {
    const Lines expected{
        " 13.00.00.00.00",
        "04 AHAW   03 K'ANK'",
        "Julian Date: 10 DEC 2012   ",
        "Gregorian Date: 23 DEC 2012     ",
        "G=9  Moon Age=10.7  Moon Number= 3CY",
        "Decimal=   01872000",
        "819 Sta.= 12.19.18.06.12",
        "          Yellow/South",
        "Sta#= 2288   01 EB     00 SIP   ",
        "DN from 819 Sta# 00.00.01.11.08",  // 588 days
    };
    EXPECT_EQ(ComposeQuickDisplayLines({13, 0, 0, 0, 0}, kNew, 584'285), expected);
    EXPECT_EQ(ComposeQuickDisplayLinesForDay(1'872'000, kNew, 584'285), expected);
}

TEST(QuickDisplayLines, ColumnsOfTheValues) {
    const Lines lines = ComposeQuickDisplayLines({9, 12, 11, 5, 18}, kOld, 584'283);
    auto at = [&](int row, int column, std::size_t length) {
        return lines[static_cast<std::size_t>(row - 12)].substr(static_cast<std::size_t>(column - 44), length);
    };
    EXPECT_EQ(at(12, 44, 15), " 09.12.11.05.18");
    EXPECT_EQ(at(13, 44, 19), "06 ETZNAB 11 YAX   ");
    EXPECT_EQ(at(17, 55, 8), "01386478");
    EXPECT_EQ(at(14, 44, 13), "Julian Date: ");
    EXPECT_EQ(at(15, 44, 16), "Gregorian Date: ");
    EXPECT_EQ(at(18, 44, 9), "819 Sta.=");
    EXPECT_EQ(at(21, 44, 16), "DN from 819 Sta#");
    EXPECT_EQ(lines[4].size(), 36u);  // columns 44 to 79, the window's last inner column
    for (const auto& line : lines) EXPECT_LE(44 + line.size() - 1, 79u) << line;
}

TEST(QuickDisplayLines, DayZeroHasItsStationBeforeTheBase) {
    const Lines lines = ComposeQuickDisplayLines({}, kNew, 584'285);
    EXPECT_EQ(lines[6], "819 Sta.=*12.19.19.17.17");
    EXPECT_EQ(lines[7], "          Red/East");
    EXPECT_EQ(lines[8].substr(0, 7), "Sta#= 3");
    EXPECT_EQ(lines[9], "DN from 819 Sta# 00.00.00.00.03");
    EXPECT_EQ(lines[3], "Gregorian Date: 13 AUG 3114 BC");
    EXPECT_EQ(lines[2], "Julian Date:  8 SEP 3113-  ");
}

// A day before the base: the composer for the day shows its star form and counts everything
// from the day itself, while the places as read off the screen give their plain span.
TEST(QuickDisplayLines, StarFormDay) {
    const Lines day = ComposeQuickDisplayLinesForDay(-1, kNew, 584'285);
    EXPECT_EQ(day[0], "*12.19.19.17.19");
    EXPECT_EQ(day[1], "03 KAWAK  07 KUMK'U");
    EXPECT_EQ(day[3], "Gregorian Date: 12 AUG 3114 BC");
    EXPECT_EQ(day[5], "Decimal=   -0000001");
    EXPECT_EQ(day[6], "819 Sta.=*12.19.19.17.17");
    EXPECT_EQ(day[9], "DN from 819 Sta# 00.00.00.00.02");
    const Lines read = ComposeQuickDisplayLines({12, 19, 19, 17, 19}, kNew, 584'285);
    EXPECT_EQ(read[0], " 12.19.19.17.19");
    EXPECT_EQ(read[5], "Decimal=   01871999");
}

}  // namespace
}  // namespace tunk

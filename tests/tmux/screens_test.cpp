// The five screens, field entry and the paged lists, in a real terminal.
#include <gtest/gtest.h>

#include "tests/tmux/tmux_session.h"

namespace tunk::testing {
namespace {

constexpr const char* kRecalcNeeded = "  Recalculation Needed (Press    Enter)  ";
constexpr const char* kInputError = "Error on Input at Cursor Location";

TEST(RealTerminalScreens, FunctionKeysShowEachScreenAndEnterReportsABadField) {
    // The terminal's own ANSI colours, as asked for: the look of the theme.
    TmuxSession s("--no-title", 80, 25, "", std::string(TmuxSession::kUtf8Environment) + " TUNK3_COLORS=ansi");
    ASSERT_TRUE(s.WaitForAt(2, 3, "   Long Count Calculator")) << s.Capture();
    ASSERT_TRUE(s.WaitForCursor(3, 3)) << s.Capture();  // field 1 of screen 1
    {
        // Yellow on blue for the screen, black on light grey for the fields, and the cursor
        // cell blinking in bright white on black.
        const auto cells = s.Cells();
        ASSERT_GE(cells.size(), 3u);
        ASSERT_GE(cells[2].size(), 4u);
        const PaneCell label = cells[2][0], field = cells[2][3], cursor = cells[2][2];
        EXPECT_EQ(label.ch, U'L');
        EXPECT_EQ(std::make_pair(label.fore, label.back), std::make_pair(11, 4));
        EXPECT_EQ(field.ch, U'0');
        EXPECT_EQ(std::make_pair(field.fore, field.back), std::make_pair(0, 7));
        EXPECT_TRUE(cursor.blink);
        EXPECT_EQ(std::make_pair(cursor.fore, cursor.back), std::make_pair(15, 0));
    }

    struct Title { const char* key; int column; const char* text; };
    const Title titles[] = {
        {"F2", 30, "Mayan Conversions"},
        {"F3", 22, "Missing Calendar Round Calculator"},
        {"F4", 26, "Factors of difference of two Long Counts"},
        {"F5", 26, "Factors of difference of two Calendar Rounds"},
        {"F1", 3, "   Long Count Calculator"},
    };
    for (const Title& t : titles) {
        SCOPED_TRACE(t.key);
        s.Send(t.key);
        EXPECT_TRUE(s.WaitForAt(2, t.column, t.text)) << s.Capture();
    }
    ASSERT_TRUE(s.WaitForAt(4, 38, " 07.10.05.03.00")) << s.Capture();  // screen 1 recalculated

    // A typed character only marks the screen; the status line says so from column 20.
    s.Send("Right");
    s.SendLiteral("1");
    ASSERT_TRUE(s.WaitForAt(25, 20, kRecalcNeeded)) << s.Capture();
    EXPECT_EQ(s.Text(3, 3, 3), " 17");
    EXPECT_EQ(s.Text(3, 19, 16), "03 AHAW   13 PAX") << "results change only on Enter";
    // The notice stands in the notice colours, light red on light grey.
    const auto cells = s.Cells();
    ASSERT_GE(cells.size(), 25u);
    ASSERT_GE(cells[24].size(), 22u);
    EXPECT_EQ(cells[24][21].ch, U'R');
    EXPECT_EQ(cells[24][21].fore, 9);
    EXPECT_EQ(cells[24][21].back, 7);

    // Katun 25 is out of range: Enter reports it and puts the cursor on that field.
    s.Send("Right");  // from the baktun's last column to the katun
    ASSERT_TRUE(s.WaitForCursor(3, 7)) << s.Capture();
    s.SendLiteral("25");
    ASSERT_TRUE(s.WaitForAt(3, 7, "25")) << s.Capture();
    s.Send("Enter");
    ASSERT_TRUE(s.WaitForAt(25, 20, kInputError)) << s.Capture();
    EXPECT_TRUE(s.WaitForCursor(3, 7)) << s.Capture();
    EXPECT_EQ(s.Text(3, 19, 16), "03 AHAW   13 PAX") << "a failed check leaves the results";

    // Corrected, the next Enter clears the status line and recalculates.
    s.SendLiteral("01");
    s.Send("Enter");
    ASSERT_TRUE(s.WaitGone(kInputError)) << s.Capture();
    EXPECT_TRUE(s.WaitForAt(7, 3, " 17.01.00.00.00")) << s.Capture();
    EXPECT_EQ(s.Text(25, 20, 47), std::string(47, ' '));
}

// The terminal's own sequences for these keys reach the program as the cursor keys.
TEST(RealTerminalScreens, CursorKeysMoveBetweenTheFieldsOfScreenOne) {
    TmuxSession s;
    ASSERT_TRUE(s.WaitForCursor(3, 3)) << s.Capture();
    struct Step { const char* key; int row, column; };
    const Step steps[] = {
        {"End", 3, 17},    // last column of the last field of the start Long Count's row
        {"Home", 3, 3},    // field 1
        {"BTab", 3, 51},   // back round to the Calendar Round group
        {"Tab", 3, 3},     // and on to field 1 again
        {"Right", 3, 4},
        {"Down", 5, 4},    // the nearest field below that covers column 4: distance 1
        {"Up", 3, 4},
        {"Left", 3, 3},
        {"Left", 3, 69},   // from field 1 to the last column of the last field
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        s.Send(step.key);
        EXPECT_TRUE(s.WaitForCursor(step.row, step.column)) << s.Capture();
    }
}

// Keys typed faster than the screen is drawn are all taken, in order.
TEST(RealTerminalScreens, TypedAheadKeysFillEveryFieldOfTheCalculator) {
    TmuxSession s;
    ASSERT_TRUE(s.WaitForCursor(3, 3)) << s.Capture();
    s.Send("Right");
    // The start Long Count, then five times a sign and a distance number, in one burst.
    s.SendLiteral("0901020304" "-0102030405" "+0000000001" "-0000000002" "+0000000003" "-0000000004");
    ASSERT_TRUE(s.WaitForCursor(3, 51)) << s.Capture();  // the last field stepped on to the next
    s.Send("Enter");
    ASSERT_TRUE(s.WaitForAt(7, 3, " 07.18.18.16.19")) << s.Capture();
    EXPECT_EQ(s.Text(3, 3, 15), " 09.01.02.03.04");
    EXPECT_EQ(s.Text(4, 9, 1), "-");
    EXPECT_EQ(s.Text(5, 4, 14), "01.02.03.04.05");
    EXPECT_EQ(s.Text(11, 3, 15), " 07.18.18.17.00");
    EXPECT_EQ(s.Text(15, 3, 15), " 07.18.18.16.18");
    EXPECT_EQ(s.Text(19, 3, 15), " 07.18.18.17.01");
    EXPECT_EQ(s.Text(23, 3, 15), " 07.18.18.16.17");
}

// The CR/LC list of screen 1 moves by 16 Calendar Rounds a page.
TEST(RealTerminalScreens, PageKeysMoveTheCalendarRoundListAndTheMissingPartsSearch) {
    TmuxSession s;
    ASSERT_TRUE(s.WaitForAt(4, 38, " 07.10.05.03.00")) << s.Capture();
    EXPECT_EQ(s.Text(20, 38, 15), " 09.12.08.13.00");

    s.Send("PPage");  // later dates: the former last line comes first
    ASSERT_TRUE(s.WaitForAt(4, 38, " 09.12.08.13.00")) << s.Capture();
    EXPECT_TRUE(s.WaitForAt(20, 38, " 11.14.12.05.00")) << s.Capture();
    s.Send("NPage");  // and back
    ASSERT_TRUE(s.WaitForAt(4, 38, " 07.10.05.03.00")) << s.Capture();
    EXPECT_EQ(s.Text(20, 38, 15), " 09.12.08.13.00");
    s.Send("NPage");  // earlier dates: the former first line comes last
    ASSERT_TRUE(s.WaitForAt(20, 38, " 07.10.05.03.00")) << s.Capture();
    EXPECT_EQ(s.Text(4, 38, 15), " 05.08.01.11.00");

    // Screen 3 starts with the ten days of KUMK'U from 9.0.0.5.7; PgUp goes on from the tenth.
    s.Send("F3");
    ASSERT_TRUE(s.WaitForAt(6, 3, " 09.00.00.05.07")) << s.Capture();
    const std::string tenth = s.Text(15, 3, 15);
    EXPECT_EQ(tenth, " 09.00.00.05.16");
    s.Send("PPage");
    ASSERT_TRUE(s.WaitForAt(3, 23, "09.00.00.05.16")) << s.Capture();  // the new starting Long Count
    EXPECT_TRUE(s.WaitForAt(6, 3, tenth)) << s.Capture();
    EXPECT_EQ(s.Text(7, 3, 15), " 09.00.00.05.17");
    EXPECT_EQ(s.Text(25, 20, 41), std::string(41, ' '));
}

}  // namespace
}  // namespace tunk::testing

/*
 * Draws the five screens through the harness and checks the resulting text, colours and cursor,
 * then checks the field tables behind them without drawing. Showing a screen first stores the
 * cursor of the screen being left, then selects the new screen's fields and paints it, so several
 * tests depend on the order of their Show calls. Rows, columns, screens and field records are
 * counted from 1, while the vectors of golden rows start at 0.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen_harness.h"

namespace tunk {
namespace {

// A file that cannot be opened yields an empty vector, which the caller's size check turns into a
// failure.
std::vector<std::string> GoldenRows(int screen) {
    std::ifstream in(std::string(TUNK_SOURCE_DIR) + "/tests/screens/golden/screen" +
                     std::to_string(screen) + ".txt");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

// Every screen, freshly shown from its initial texts in the old spelling, reads as drawn by
// hand from the layout and field tables: "AHAU  " and a five-letter "CUMKU".
TEST(Layout, EachScreenMatchesItsGoldenRendering) {
    for (int screen = 1; screen <= 5; ++screen) {
        SCOPED_TRACE(screen);
        ScreenHarness h(/*oldSpelling=*/true);
        h.Show(screen);
        const std::vector<std::string> golden = GoldenRows(screen);
        // This has to stop the test, because the loop below indexes golden without a check. Rows 2
        // to 24 make 23 lines, and row 2 is golden[0].
        ASSERT_EQ(golden.size(), 23u);
        for (int row = 2; row <= 24; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(h.ui.screen.RowText(row), golden[static_cast<std::size_t>(row - 2)]);
        }
    }
}

TEST(Layout, NewSpellingKeepsTheDataTexts) {
    ScreenHarness h;
    h.Show(1);
    // The day name is padded to six characters, so the 16 columns are 6 + 1 + 2 + 1 + 6.
    EXPECT_EQ(h.At(3, 54, 16), "AHAW   08 KUMK'U");
}

TEST(Layout, CellsCarryTheirColourPairs) {
    ScreenHarness h;
    const ColorSettings& c = h.ui.colors;
    struct Pair { int fore, back; };
    // A cursor cell differs from the other pairs in that 16 is added to its foreground.
    const Pair normal{c.screenFore, c.screenBack}, field{c.fieldFore, c.fieldBack},
        title{c.titleFore, c.titleBack}, hint{c.hintFore, c.hintBack},
        cursor{c.menuCursorFore + 16, c.menuCursorBack};
    struct Case { int screen, row, column; Pair colours; const char* what; };
    const Case cases[] = {
        {1, 3, 3, cursor, "the cursor on field 1"},
        {1, 3, 4, field, "baktun digit"},
        {1, 3, 6, normal, "dot of the label line"},
        {1, 2, 6, title, "title"},
        {1, 23, 47, hint, "paging hint"},
        {1, 3, 60, normal, "between day name and Haab day"},
        {2, 16, 21, field, "last cursor column of the year"},
        {2, 16, 22, normal, "beyond a four-character year"},
        {3, 3, 25, field, "dot of the starting Long Count"},
        {3, 5, 49, field, "dot of the pattern"},
        {3, 4, 40, normal, "between the Calendar Round parts"},
        {3, 3, 22, normal, "before the starting Long Count"},
        {4, 9, 3, normal, "cycle label"},
        {5, 23, 31, normal, "last cycle label's ="},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // One harness serves all the cases. No case moves the cursor, so field 1 of screen 1 is
        // still the marked one whenever that screen returns.
        h.Show(k.screen);
        const Cell& cell = h.ui.screen.At(k.row, k.column);
        EXPECT_EQ(cell.fore, k.colours.fore);
        EXPECT_EQ(cell.back, k.colours.back);
    }
}

TEST(Layout, YearFieldIsPaintedFiveWide) {
    ScreenHarness h;
    h.Show(2);
    // Writing through Text changes only the stored string; nothing reaches the screen until the
    // next Show or PaintField. The fifth character lands in column 22, one past the last cursor
    // column, and takes the field colour there. With a four-character year that cell keeps the
    // normal colour.
    h.Text(32) = "12345";
    h.Show(2);  // redraw of the current screen
    EXPECT_EQ(h.At(16, 18, 5), "12345");
    EXPECT_EQ(h.ui.screen.At(16, 22).back, h.ui.colors.fieldBack);
}

TEST(Layout, ReturningToAScreenRestoresItsCursor) {
    ScreenHarness h;
    h.Show(1);
    // The old cell is unmarked before the cursor moves, while the state still says where the mark
    // is.
    UnmarkCursorCell(h.ctx);
    MoveEnd(h.ctx);  // field 5, column 17
    // Leaving screen 1 here is what stores field 5 and its column 17. Screen 2 has not been
    // visited, so it opens at its own starting position, row 4 and column 3.
    h.Show(2);
    EXPECT_EQ(h.state.currentField, 1);
    EXPECT_EQ(h.state.cursorRow, 4);
    EXPECT_EQ(h.state.cursorColumn, 3);
    h.Show(1);
    EXPECT_EQ(h.state.currentField, 5);
    EXPECT_EQ(h.state.cursorRow, 3);
    EXPECT_EQ(h.state.cursorColumn, 17);
    EXPECT_EQ(h.ui.screen.At(3, 17).fore, h.ui.colors.menuCursorFore + 16);
}

TEST(Layout, ShowingAScreenErasesTheResultsOfAnother) {
    ScreenHarness h;
    h.Show(1);
    // This cell stands for a calculated result: it belongs to no field text, so repainting the
    // fields alone would leave it behind.
    h.ui.screen.Print(12, 70, "leftover", 1, 1);
    h.Show(4);
    EXPECT_EQ(h.At(12, 70, 8), "        ");
    EXPECT_EQ(h.At(25, 1, 3), "   ");  // the status line is not the layout's
}

TEST(FieldTables, LoadGivesCountsAndRememberedCursors) {
    ScreenState s;
    LoadFieldTables(s, false);
    struct Case { int screen, count, row, column; };
    // Row and column are where the cursor starts on each screen, on field 1.
    const Case cases[] = {{1, 39, 3, 3}, {2, 37, 4, 3}, {3, 14, 3, 23}, {4, 10, 2, 6}, {5, 8, 2, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screen);
        EXPECT_EQ(s.tables[k.screen].fieldCount, k.count);
        EXPECT_EQ(s.saved[k.screen].field, 1);
        EXPECT_EQ(s.saved[k.screen].row, k.row);
        EXPECT_EQ(s.saved[k.screen].column, k.column);
        // Every field is drawn as wide as its cursor columns, but for screen 2's year.
        for (int i = 1; i <= k.count; ++i) {
            const FieldDef& f = s.tables[k.screen].records[i];
            const int columns = f.lastColumn - f.firstColumn + 1;
            // Field 32 of screen 2 has four cursor columns but is drawn five wide.
            EXPECT_EQ(f.width, k.screen == 2 && i == 32 ? 5 : columns) << "field " << i;
        }
    }
    EXPECT_EQ(s.currentField, 1);
    EXPECT_EQ(s.cursorRow, 3);
    EXPECT_EQ(s.cursorColumn, 3);
}

TEST(FieldTables, SwitchIgnoresUnknownScreensAndKeepsEditFlags) {
    ScreenState s;
    LoadFieldTables(s, false);
    SwitchToScreenFields(s, Screen::Calculator);
    // The flag belongs to the slot in activeFields, not to a screen. Switching replaces the slot's
    // definition, so its first column becomes 9, but leaves the flag set.
    s.activeFields[2].modified = 1;
    // The screens run from 1 to 5; a 6 must leave the current screen and its 39 fields as they
    // are.
    SwitchToScreenFields(s, static_cast<Screen>(6));
    EXPECT_EQ(s.currentScreen, Screen::Calculator);
    EXPECT_EQ(s.activeFieldCount, 39);
    SwitchToScreenFields(s, Screen::LongCountFactors);
    EXPECT_EQ(s.activeFieldCount, 10);
    EXPECT_EQ(s.activeFields[2].modified, 1);
    EXPECT_EQ(s.activeFields[2].firstColumn, 9);
}

}  // namespace
}  // namespace tunk

#include <gtest/gtest.h>

#include "tests/ui/ui_test_util.h"
#include "ui/toolkit.h"

namespace tunk {
namespace {

using testing::FirstDifference;
using testing::PatternScreen;

struct WindowTest : ::testing::Test {
    ScriptedTerminal term;
    TextScreen screen = PatternScreen();
    Toolkit tk{screen, term};

    bool Open(int n, int top, int left, int bottom, int right, Border border = Border::Single,
              std::string_view title = "") {
        return tk.OpenWindow(n, {top, left, bottom, right}, {0, 7, 1, 7, 15}, border, title);
    }
    // The interior row `row` of a window opened with interior columns left..right.
    std::string InteriorText(int screenRow, int left, int right) const {
        return screen.Text(screenRow, left, right - left + 1);
    }
};

TEST_F(WindowTest, ClosingRestoresEveryCellItCovered) {
    const TextScreen before = screen;
    ASSERT_TRUE(Open(1, 3, 2, 24, 79, Border::Double, "Title"));  // the largest window: frame on rows 2-25
    EXPECT_NE(FirstDifference(screen, before), "");
    tk.CloseWindow(1);
    EXPECT_EQ(FirstDifference(screen, before), "");
}

TEST_F(WindowTest, OverlappingWindowsRestoreInEitherOrder) {
    const TextScreen before = screen;
    for (const bool reverse : {true, false}) {
        SCOPED_TRACE(reverse ? "reverse order" : "opening order");
        ASSERT_TRUE(Open(1, 4, 10, 12, 40));
        tk.LocateInWindow(2, 2);
        tk.PrintInWindow(TextFlow::Cut, AfterPrint::NextRow, "lower window");
        const TextScreen withLower = screen;
        ASSERT_TRUE(Open(2, 8, 30, 18, 60, Border::Double));
        tk.PrintInWindow(TextFlow::Cut, AfterPrint::NextRow, "upper window");
        const TextScreen withBoth = screen;
        if (reverse) {
            tk.CloseWindow(2);
            EXPECT_EQ(FirstDifference(screen, withLower), "");
            tk.CloseWindow(1);
        } else {
            tk.CloseWindow(1);
            // The upper window still shows in full; the rest of the lower one is gone.
            for (int r = 7; r <= 19; ++r) {
                for (int c = 29; c <= 61; ++c) {
                    ASSERT_EQ(screen.At(r, c), withBoth.At(r, c)) << r << "," << c;
                }
            }
            EXPECT_EQ(screen.At(5, 12), before.At(5, 12));
            tk.CloseWindow(2);
        }
        EXPECT_EQ(FirstDifference(screen, before), "");
    }
}

TEST_F(WindowTest, ThreeStackedWindowsClosedFromTheMiddle) {
    const TextScreen before = screen;
    ASSERT_TRUE(Open(1, 5, 5, 15, 30));
    ASSERT_TRUE(Open(2, 7, 10, 17, 35));
    ASSERT_TRUE(Open(3, 9, 15, 19, 40));
    tk.CloseWindow(2);
    tk.CloseWindow(3);
    tk.CloseWindow(1);
    EXPECT_EQ(FirstDifference(screen, before), "");
}

TEST_F(WindowTest, PositionLimitsAndNumbers) {
    struct Case { int n, top, left, bottom, right; bool opens; };
    const Case cases[] = {
        {1, 3, 2, 24, 79, true},  {1, 2, 2, 24, 79, false}, {1, 3, 1, 24, 79, false},
        {1, 3, 2, 25, 79, false}, {1, 3, 2, 24, 80, false}, {0, 5, 5, 6, 6, false},
        {21, 5, 5, 6, 6, false},
    };
    const TextScreen before = screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.top << "," << c.left << "," << c.bottom << "," << c.right);
        EXPECT_EQ(Open(c.n, c.top, c.left, c.bottom, c.right), c.opens);
        if (!c.opens) {
            EXPECT_EQ(FirstDifference(screen, before), "");
        }
        tk.CloseWindow(c.n);
    }
    EXPECT_EQ(tk.FindFreeWindow(), 1);
    ASSERT_TRUE(Open(1, 5, 5, 6, 6));
    ASSERT_TRUE(Open(2, 5, 5, 6, 6));
    EXPECT_FALSE(Open(2, 8, 8, 9, 9));  // a window that is open stays as it is
    EXPECT_EQ(tk.FindFreeWindow(), 3);
    tk.CloseWindow(1);
    EXPECT_EQ(tk.FindFreeWindow(), 1);
    for (int n = 1; n <= kMaxWindows; ++n) {
        if (!tk.IsWindowOpen(n)) {
            ASSERT_TRUE(Open(n, 5, 5, 6, 6));
        }
    }
    EXPECT_EQ(tk.FindFreeWindow(), 0);
}

TEST_F(WindowTest, FramesUseBoxDrawingCodes) {
    ASSERT_TRUE(Open(1, 5, 10, 7, 20, Border::Single));
    EXPECT_EQ(screen.CharAt(4, 9), 0xDA);
    EXPECT_EQ(screen.CharAt(4, 15), 0xC4);
    EXPECT_EQ(screen.CharAt(4, 21), 0xBF);
    EXPECT_EQ(screen.CharAt(6, 9), 0xB3);
    EXPECT_EQ(screen.CharAt(8, 9), 0xC0);
    EXPECT_EQ(screen.CharAt(8, 21), 0xD9);
    EXPECT_EQ(screen.At(4, 9).fore, 1);
    EXPECT_EQ(InteriorText(5, 10, 20), std::string(11, ' '));
    EXPECT_EQ(screen.At(5, 10).back, 7);
    tk.DrawWindowSeparator(2);
    EXPECT_EQ(screen.CharAt(6, 9), 0xC3);
    EXPECT_EQ(screen.CharAt(6, 15), 0xC4);
    EXPECT_EQ(screen.CharAt(6, 21), 0xB4);

    ASSERT_TRUE(Open(2, 12, 10, 14, 20, Border::Double, "Hi"));
    EXPECT_EQ(screen.CharAt(11, 9), 0xC9);
    EXPECT_EQ(screen.CharAt(11, 21), 0xBB);
    EXPECT_EQ(screen.CharAt(13, 9), 0xBA);
    EXPECT_EQ(screen.CharAt(15, 9), 0xC8);
    EXPECT_EQ(screen.CharAt(15, 21), 0xBC);
    EXPECT_EQ(screen.Text(11, 13, 4), " Hi ");  // centred on the top frame line
    tk.DrawWindowSeparator(1);
    EXPECT_EQ(screen.CharAt(12, 9), 0xC7);
    EXPECT_EQ(screen.CharAt(12, 21), 0xB6);

    tk.DrawBoxInWindow(1, 2, 3, 6);
    EXPECT_EQ(screen.CharAt(12, 11), 0xDA);
    EXPECT_EQ(screen.CharAt(14, 15), 0xD9);
}

TEST_F(WindowTest, PrintModes) {
    // Interior columns 11-20 (10 wide), rows 5-9.
    ASSERT_TRUE(Open(1, 5, 11, 9, 20));
    struct Case { TextFlow flow; AfterPrint after; const char* text; int row, column; const char* rows[3]; };
    const Case cases[] = {
        {TextFlow::Cut, AfterPrint::NextRow, "cut at the edge", 1, 3, {"  cut at t", "", ""}},
        {TextFlow::WrapByCharacter, AfterPrint::NextRow, "wrapped by character", 1, 3, {"  wrapped ", "by charact", "er"}},
        {TextFlow::WrapAtBlanks, AfterPrint::NextRow, "wraps at the blanks", 1, 1, {"wraps at  ", "the blanks", ""}},
        {TextFlow::Centre, AfterPrint::NextRow, "centre", 1, 1, {"  centre  ", "", ""}},
        {TextFlow::Cut, AfterPrint::Stay, "stay", 1, 1, {"stay", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int r = 5; r <= 9; ++r) screen.Print(r, 11, std::string(10, ' '), 0, 7);
        tk.LocateInWindow(c.row, c.column);
        tk.PrintInWindow(c.flow, c.after, c.text);
        for (int i = 0; i < 3; ++i) {
            std::string expected = c.rows[i];
            expected.resize(10, ' ');
            EXPECT_EQ(InteriorText(5 + i, 11, 20), expected) << "row " << i + 1;
        }
    }
    EXPECT_EQ(screen.CharAt(5, 21), 0xB3);  // nothing printed over the frame

    // A positive mode goes on at the start of the next row; a negative one stays after the text.
    tk.LocateInWindow(1, 1);
    tk.PrintInWindow(TextFlow::Cut, AfterPrint::Stay, "ab");
    tk.PrintInWindow(TextFlow::Cut, AfterPrint::NextRow, "cd");
    tk.PrintInWindow(TextFlow::Cut, AfterPrint::NextRow, "ef");
    EXPECT_EQ(InteriorText(5, 11, 14), "abcd");
    EXPECT_EQ(InteriorText(6, 11, 12), "ef");
}

TEST_F(WindowTest, PrintingPastTheLastRowScrollsTheInterior) {
    ASSERT_TRUE(Open(1, 5, 11, 7, 20));  // three rows
    tk.LocateInWindow(1, 1);
    for (const char* line : {"one", "two", "three", "four"}) tk.PrintInWindow(TextFlow::Cut, AfterPrint::NextRow, line);
    EXPECT_EQ(InteriorText(5, 11, 15), "two  ");
    EXPECT_EQ(InteriorText(6, 11, 15), "three");
    EXPECT_EQ(InteriorText(7, 11, 15), "four ");
    EXPECT_EQ(screen.CharAt(8, 10), 0xC0);  // the bottom frame stays
}

TEST_F(WindowTest, TitleCanBePrintedOnTheFrameLine) {
    ASSERT_TRUE(Open(1, 3, 5, 22, 77));
    tk.LocateInWindow(0, 25);
    tk.PrintInWindow(TextFlow::Cut, AfterPrint::NextRow, " Tunk3 Configuration ");
    EXPECT_EQ(screen.Text(2, 29, 21), " Tunk3 Configuration ");  // window column 25
}

// The mark is drawn over whatever shows; windows never keep it, so it is never restored to a
// cell it has left, and one that closes over the marked cell shows it again.
TEST_F(WindowTest, TheCursorMarkStaysWhereItWasLastPutWhateverOpensOrCloses) {
    const TextScreen before = screen;
    auto blinking = [&] {
        std::string out;
        for (int r = 1; r <= kScreenRows; ++r)
            for (int c = 1; c <= kScreenColumns; ++c)
                if (screen.At(r, c).fore >= 16) out += std::to_string(r) + "," + std::to_string(c) + " ";
        return out;
    };
    tk.MarkCell(5, 12, 31, 0);
    ASSERT_TRUE(Open(1, 4, 10, 12, 40));  // covers the mark
    EXPECT_TRUE(tk.IsCovered(5, 12));
    EXPECT_EQ(blinking(), "");
    tk.MarkCell(8, 50, 31, 0);  // the cursor moves while the window is open
    EXPECT_EQ(blinking(), "8,50 ");
    tk.MarkCell(6, 20, 31, 0);  // and onto the window itself
    EXPECT_EQ(blinking(), "6,20 ");
    tk.CloseWindow(1);
    EXPECT_EQ(blinking(), "6,20 ");  // drawn again over what the window restored
    EXPECT_EQ(screen.At(6, 20).ch, before.At(6, 20).ch);
    EXPECT_FALSE(tk.IsCovered(6, 20));
    tk.UnmarkCell();
    EXPECT_EQ(FirstDifference(screen, before), "");
}

}  // namespace
}  // namespace tunk

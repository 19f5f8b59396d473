/*
 * Checks the geometry of a message box and its reaction to keys and clicks without drawing
 * anything or opening a terminal. LayOutAlert turns a text, a box and up to three button names
 * into a layout, or into no value when the box breaks the limits. AlertKey then reads that layout
 * and updates a small state, the focused button and the scroll offset, and returns an answer only
 * when the box should close. Box edges are inclusive screen coordinates, so expected button
 * columns are screen columns too, while line offsets count from the left edge of the box.
 */
#include "ui/alert_layout.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_test_util.h"

namespace tunk {
namespace {

std::string HelpText(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "|";
    text.pop_back();
    return text;
}

TEST(AlertLayout, PlacesTextSeparatorAndButtons) {
    struct Case {
        const char* name;
        TextFlow flow;
        std::string text;
        Rect box;
        const char* b[3];
        bool separator;
        int textRows;
        int columns[3];  // 0: no button
        // Buttons are numbered from 1 here, so a CANCEL in third place is 3, although the buttons
        // array is indexed from 0.
        std::optional<int> cancel;
        // firstRow counts from the top text row and centres short text: one line in three rows
        // starts at (3 - 1) / 2 = 1. maxOffset is the number of lines that do not fit, so 20 lines
        // in 17 rows give 3.
        int lineCount, firstRow, firstOffset, maxOffset;
    };
    // Rows 6-10 are five: three for text, one for the separator and one for the buttons. A lone "<
    // OK >" is 6 wide, so in 41 columns it starts at 20 + (41 - 6) / 2 = 37.
    const Case cases[] = {
        // 41 columns: "< YES >" and "< NO >" with three blanks between are 16 wide, centred.
        {"exit question", TextFlow::Centre, "Exit Kintuun Reckoner?", {6, 20, 10, 60}, {"YES", "NO", ""},
         true, 3, {32, 42, 0}, std::nullopt, 1, 1, 9, 0},
        {"cancel in any case", TextFlow::WrapAtBlanks, "Sure?", {6, 20, 10, 60}, {"Go", "Wait", "cAnCeL"},
         true, 3, {25, 34, 45}, 3, 1, 1, 1, 0},
        {"no names mean OK", TextFlow::WrapAtBlanks, "Done", {6, 20, 10, 60}, {"", "", ""},
         true, 3, {37, 0, 0}, std::nullopt, 1, 1, 1, 0},
        {"two lines centred in four rows", TextFlow::Centre,
         "A pushbutton must be selected. |Use Tab or the Mouse to move to a pushbutton.", {8, 9, 13, 69},
         {"", "", ""}, true, 4, {36, 0, 0}, std::nullopt, 2, 1, 15, 0},
        // The help box: no margin, the text starts at the top and scrolls by the lines beyond 17.
        {"help text", TextFlow::WrapByCharacter, HelpText(20), {3, 4, 21, 79}, {"OK", "", ""},
         true, 17, {39, 0, 0}, std::nullopt, 20, 0, 0, 3},
        {"two rows have no separator", TextFlow::WrapAtBlanks, "x", {6, 20, 7, 60}, {"", "", ""},
         false, 1, {37, 0, 0}, std::nullopt, 1, 0, 1, 0},
        {"one row has no text rows", TextFlow::Cut, "x", {6, 20, 6, 60}, {"", "", ""},
         false, 0, {37, 0, 0}, std::nullopt, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AlertLayout> layout = LayOutAlert(c.flow, c.text, c.box, c.b[0], c.b[1], c.b[2]);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->separator, c.separator);
        EXPECT_EQ(layout->textRows, c.textRows);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const AlertButton& b = layout->buttons[static_cast<std::size_t>(i)];
            // An unused button is recognised by its empty name, and its column is not looked at.
            // With three empty names the first button must still have one, because column 37 is
            // expected for it.
            EXPECT_EQ(b.name.empty() ? 0 : b.column, c.columns[i]);
        }
        EXPECT_EQ(layout->cancel, c.cancel);
        // Must stop the test on a mismatch, because lines[0] is read just below.
        ASSERT_EQ(static_cast<int>(layout->lines.size()), c.lineCount);
        EXPECT_EQ(layout->firstRow, c.firstRow);
        EXPECT_EQ(layout->lines[0].offset, c.firstOffset);
        EXPECT_EQ(layout->maxOffset, c.maxOffset);
    }
}

TEST(AlertLayout, LinesAreCutOrWrappedInsideTheMargins) {
    const std::string words = "one two three four five six seven eight nine ten eleven twelve";
    // 20 columns: 18 between the margins.
    const Rect box{6, 20, 10, 39};
    // The first four words take 3 + 1 + 3 + 1 + 5 + 1 + 4 = 18 columns and fill the line exactly;
    // the rest is dropped, not carried to a second line.
    const auto cut = LayOutAlert(TextFlow::Cut, words, box, "", "", "");
    ASSERT_TRUE(cut.has_value());
    ASSERT_EQ(cut->lines.size(), 1u);
    EXPECT_EQ(cut->lines[0].text, "one two three four");
    EXPECT_EQ(cut->lines[0].offset, 1);
    const auto centred = LayOutAlert(TextFlow::Centre, "ab", box, "", "", "");
    ASSERT_TRUE(centred.has_value());
    EXPECT_EQ(centred->lines[0].offset, 9);
    // "five six seven" is 14 wide and " eight" would make it 20, over the 18 available, so the
    // line breaks there. The four lines meet three text rows, which leaves one line to scroll.
    const auto wrapped = LayOutAlert(TextFlow::WrapAtBlanks, words, box, "", "", "");
    ASSERT_TRUE(wrapped.has_value());
    ASSERT_EQ(wrapped->lines.size(), 4u);
    EXPECT_EQ(wrapped->lines[1].text, "five six seven");
    EXPECT_EQ(wrapped->firstRow, 0);  // more lines than rows: from the top
    EXPECT_EQ(wrapped->maxOffset, 1);
}

// Each box breaks one rule: top 2, left 1, bottom 25, right 80, bottom above top, right before
// left. The help box used in the other tests shows that top 3 and right 79 are still accepted.
TEST(AlertLayout, BoxOutsideTheLimitsHasNoLayout) {
    for (const Rect box : {Rect{2, 20, 10, 60}, Rect{6, 1, 10, 60}, Rect{6, 20, 25, 60}, Rect{6, 20, 10, 80},
                           Rect{8, 20, 7, 60}, Rect{6, 30, 10, 29}}) {
        SCOPED_TRACE(std::to_string(box.top) + "," + std::to_string(box.left));
        EXPECT_FALSE(LayOutAlert(TextFlow::Cut, "x", box, "", "", "").has_value());
    }
}

TEST(AlertKey, MovesTheFocusScrollsAndAnswers) {
    const auto help = LayOutAlert(TextFlow::WrapByCharacter, HelpText(40), {3, 4, 21, 79}, "YES", "NO", "");
    ASSERT_TRUE(help.has_value());  // 17 rows, 23 lines to scroll
    // key and press go in; answer, focus and offset are what must hold afterwards. press marks a
    // button that has just gone down, as opposed to one still held.
    struct Step { KeyEvent key; bool press; std::optional<AlertAnswer> answer; int focus, offset; };
    const int no = help->buttons[1].column;
    // The steps share one state, so their order matters. A page is the 17 text rows: PgDn goes
    // from 0 to 17, then stops at 23 instead of 34, and PgUp goes back to 23 - 17 = 6.
    const Step steps[] = {
        {Key(kKeyTab), false, std::nullopt, 1, 0},
        {Key(kKeyTab), false, std::nullopt, 0, 0},  // the empty third button is skipped
        {Scan(kScanShiftTab), false, std::nullopt, 1, 0},
        {Scan(kScanLeft), false, std::nullopt, 0, 0},
        {Scan(kScanUp), false, std::nullopt, 0, 0},  // already at the top
        {Scan(kScanPgDn), false, std::nullopt, 0, 17},
        {Scan(kScanPgDn), false, std::nullopt, 0, 23},
        {Scan(kScanDown), false, std::nullopt, 0, 23},
        {Scan(kScanPgUp), false, std::nullopt, 0, 6},
        {Scan(kScanHome), false, std::nullopt, 0, 0},
        {Scan(kScanEnd), false, std::nullopt, 0, 23},
        {Scan(kScanF1), false, std::nullopt, 0, 23},
        {Key('y'), false, std::nullopt, 0, 23},
        {KeyEvent::Mouse(20, no, true, false), true, std::nullopt, 0, 23},  // the separator row
        {KeyEvent::Mouse(21, no, true, false), false, std::nullopt, 0, 23},  // held, no new press
        {KeyEvent::Mouse(21, no - 1, true, false), true, std::nullopt, 0, 23},  // between the faces
        {KeyEvent::Mouse(21, no, true, false), true, AlertAnswer{2}, 0, 23},
    };
    AlertState state;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(state.focus) + "/" + std::to_string(state.offset));
        EXPECT_EQ(AlertKey(*help, state, s.key, s.press), s.answer);
        EXPECT_EQ(state.focus, s.focus);
        EXPECT_EQ(state.offset, s.offset);
    }
    // Focus index 1 is the second button, which Space reports as answer 2.
    AlertState other{1, 0};
    EXPECT_EQ(AlertKey(*help, other, Key(kKeySpace), false), AlertAnswer{2});
    EXPECT_EQ(AlertKey(*help, other, Key(kKeyEsc), false), AlertAnswer{});  // no CANCEL button
    const auto cancel = LayOutAlert(TextFlow::Cut, "x", {6, 20, 10, 60}, "Go", "Cancel", "");
    ASSERT_TRUE(cancel.has_value());
    EXPECT_EQ(AlertKey(*cancel, other, Key(kKeyEsc), false), AlertAnswer{2});
}

TEST(AlertKey, ClickHitsAButtonOnlyWithinItsFace) {
    // "< Go >" at 25-30, "< Wait >" at 34-41, "< cAnCeL >" at 45-54 on the bottom row, 10.
    const auto layout = LayOutAlert(TextFlow::WrapAtBlanks, "Sure?", {6, 20, 10, 60}, "Go", "Wait", "cAnCeL");
    ASSERT_TRUE(layout.has_value());
    struct Case { int column; std::optional<AlertAnswer> answer; };
    // Each face is probed at its first and last column and one column beyond each end; "< Wait >"
    // starts at 34 and is 8 wide, so 41 still hits and 42 does not.
    const Case cases[] = {
        {24, std::nullopt}, {25, AlertAnswer{1}}, {30, AlertAnswer{1}}, {31, std::nullopt},
        {33, std::nullopt}, {34, AlertAnswer{2}}, {41, AlertAnswer{2}}, {42, std::nullopt},
        {44, std::nullopt}, {45, AlertAnswer{3}}, {54, AlertAnswer{3}}, {55, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // A fresh state for each click keeps the cases independent of one another.
        AlertState state;
        EXPECT_EQ(AlertKey(*layout, state, KeyEvent::Mouse(10, c.column, true, false), true), c.answer);
    }
}

}  // namespace
}  // namespace tunk

#include <gtest/gtest.h>

#include "tests/ui/ui_test_util.h"
#include "ui/toolkit.h"

namespace tunk {
namespace {

using testing::FirstDifference;
using testing::PatternScreen;

struct AlertTest : ::testing::Test {
    ScriptedTerminal term;
    TextScreen screen = PatternScreen();
    Toolkit tk{screen, term};

    std::optional<int> ExitQuestion(std::vector<KeyEvent> keys) {
        term.Add(keys);
        return tk.ShowAlert(TextFlow::Centre, "Exit Kintuun Reckoner?", {6, 20, 10, 60}, "YES", "NO", "");
    }
};

TEST_F(AlertTest, KeysChooseButtons) {
    struct Case { const char* name; std::vector<KeyEvent> keys; std::optional<int> chosen; };
    const Case cases[] = {
        {"Enter", {Key(kKeyEnter)}, 1},
        {"Space", {Key(kKeySpace)}, 1},
        {"Tab", {Key(kKeyTab), Key(kKeyEnter)}, 2},
        {"Tab wraps", {Key(kKeyTab), Key(kKeyTab), Key(kKeySpace)}, 1},
        {"Shift+Tab wraps back", {Scan(kScanShiftTab), Key(kKeyEnter)}, 2},
        {"Esc without a CANCEL button", {Key(kKeyEsc)}, std::nullopt},
        {"F1-F5 and letters are dropped", {Scan(kScanF1), Scan(kScanF5), Key('n'), Key(kKeyEnter)}, 1},
    };
    const TextScreen before = screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExitQuestion(c.keys), c.chosen);
        EXPECT_TRUE(term.Finished());
        EXPECT_EQ(FirstDifference(screen, before), "");  // the box restored what it covered
    }
}

TEST_F(AlertTest, EscPicksTheCancelButtonInAnyCase) {
    term.Add(Key(kKeyEsc));
    EXPECT_EQ(tk.ShowAlert(TextFlow::WrapAtBlanks, "Sure?", {6, 20, 10, 60}, "Go", "Wait", "cAnCeL"), 3);
    term.Add(Key(kKeyEsc));
    EXPECT_EQ(tk.ShowAlert(TextFlow::WrapAtBlanks, "Sure?", {6, 20, 10, 60}, "CANCEL", "", ""), 1);
}

TEST_F(AlertTest, ClickOnAButtonChoosesIt) {
    // Drawn with the box: find "NO" on the last interior row while the box waits.
    term.Add(Key(kKeyTab));
    term.Add(Key(kKeyTab));
    EXPECT_THROW(ExitQuestion({}), ScriptEnded);
    const std::string buttons = term.lastFlushed.Text(10, 20, 41);
    const int noColumn = 20 + static_cast<int>(buttons.find("NO"));
    ASSERT_GT(noColumn, 20);
    screen = PatternScreen();
    ScriptedTerminal clicks;
    Toolkit tk2{screen, clicks};
    clicks.Add(Click(9, noColumn));   // the separator row: nothing
    clicks.Add(Click(10, noColumn));
    EXPECT_EQ(tk2.ShowAlert(TextFlow::Centre, "Exit Kintuun Reckoner?", {6, 20, 10, 60}, "YES", "NO", ""), 2);
}

TEST_F(AlertTest, ClickThatAnsweredIsNotPolledAsANewPress) {
    // The OK button of an "OK" box stands in the middle of the button row.
    term.Add(KeyEvent::Mouse(10, 40, true, false));
    EXPECT_EQ(tk.ShowAlert(TextFlow::WrapAtBlanks, "Done", {6, 20, 10, 60}, "", "", ""), 1);
    EXPECT_FALSE(tk.PollMouse().left);
    // The right button pressed while the left is still held is a press of its own.
    term.Add(KeyEvent::Mouse(10, 40, true, true));
    EXPECT_TRUE(tk.ReadMenuKey().Empty());
    EXPECT_FALSE(tk.PollMouse().left);
    EXPECT_TRUE(tk.PollMouse().right);
    // Once released, the left button's next press counts again.
    term.Add(KeyEvent::Mouse(10, 40, false, false));
    term.Add(KeyEvent::Mouse(15, 30, true, false));
    EXPECT_TRUE(tk.ReadMenuKey().Empty());
    EXPECT_TRUE(tk.ReadMenuKey().Empty());
    EXPECT_TRUE(tk.PollMouse().left);
}

TEST_F(AlertTest, LayoutOfTheBox) {
    EXPECT_THROW(ExitQuestion({}), ScriptEnded);
    const TextScreen& shown = term.lastFlushed;
    EXPECT_EQ(shown.CharAt(5, 19), 0xC9);   // frame one cell outside the interior
    EXPECT_EQ(shown.CharAt(11, 61), 0xBC);
    EXPECT_EQ(shown.Text(7, 29, 22), "Exit Kintuun Reckoner?");  // centred on the middle text row
    EXPECT_EQ(shown.CharAt(9, 19), 0xC7);   // separator on the next-to-last row
    EXPECT_EQ(shown.CharAt(9, 40), 0xC4);
    const std::string buttons = shown.Text(10, 20, 41);
    EXPECT_NE(buttons.find("YES"), std::string::npos);
    EXPECT_NE(buttons.find("< NO >"), std::string::npos);
    EXPECT_EQ(buttons.find("< YES >"), std::string::npos);  // YES has the focus and its pointers
    EXPECT_NE(buttons.find("\x10 YES \x11"), std::string::npos);
}

TEST_F(AlertTest, EmptyButtonTextsMeanOk) {
    term.Add(Key(kKeyTab));  // one button: Tab stays on it
    EXPECT_THROW(tk.ShowAlert(TextFlow::WrapAtBlanks, "Help file not available.", {6, 20, 10, 60}, "", "", ""), ScriptEnded);
    EXPECT_NE(term.lastFlushed.Text(10, 20, 41).find(" OK "), std::string::npos);
}

TEST_F(AlertTest, BarsSplitLines) {
    EXPECT_THROW(tk.ShowAlert(TextFlow::Centre, "A pushbutton must be selected. |Use Tab or the Mouse to move to a pushbutton.",
                              {8, 9, 13, 69}, "", "", ""),
                 ScriptEnded);
    const TextScreen& shown = term.lastFlushed;
    // Four text rows hold two lines, centred both ways.
    EXPECT_EQ(shown.Text(9, 9, 61), std::string(15, ' ') + "A pushbutton must be selected. " + std::string(15, ' '));
    EXPECT_EQ(shown.Text(10, 17, 45), "Use Tab or the Mouse to move to a pushbutton.");
}

TEST_F(AlertTest, LongTextScrollsWithTheKeys) {
    // The help box: 76 columns, 17 text rows; 20 lines of text.
    std::string text;
    for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "|";
    text.pop_back();
    term.Add(Scan(kScanPgDn));
    EXPECT_THROW(tk.ShowAlert(TextFlow::WrapByCharacter, text, {3, 4, 21, 79}, "OK", "", ""), ScriptEnded);
    // While waiting for the PgDn the box showed the top; the last flush is after it.
    EXPECT_EQ(term.lastFlushed.Text(3, 4, 7), "line 4 ");
    EXPECT_EQ(term.lastFlushed.Text(19, 4, 7), "line 20");
    EXPECT_EQ(term.lastFlushed.CharAt(20, 77), 0x18);  // more above
    EXPECT_EQ(term.lastFlushed.CharAt(20, 78), 0xC4);  // nothing below

    screen = PatternScreen();
    ScriptedTerminal keys{{Scan(kScanDown), Scan(kScanUp), Scan(kScanUp)}};
    Toolkit tk2{screen, keys};
    EXPECT_THROW(tk2.ShowAlert(TextFlow::WrapByCharacter, text, {3, 4, 21, 79}, "OK", "", ""), ScriptEnded);
    EXPECT_EQ(keys.lastFlushed.Text(3, 4, 7), "line 1 ");
    EXPECT_EQ(keys.lastFlushed.Text(19, 4, 7), "line 17");
    EXPECT_EQ(keys.lastFlushed.CharAt(20, 78), 0x19);  // more below
}

TEST_F(AlertTest, WrappedHelpLinesFillTheWidth) {
    // A 76-character line fills one row exactly; the next line starts on the next row.
    const std::string full(76, 'x');
    EXPECT_THROW(tk.ShowAlert(TextFlow::WrapByCharacter, full + "|next" + std::string(80, 'y'), {3, 4, 21, 79}, "OK", "", ""), ScriptEnded);
    EXPECT_EQ(term.lastFlushed.Text(3, 4, 76), full);
    EXPECT_EQ(term.lastFlushed.Text(4, 4, 76), "next" + std::string(72, 'y'));
    EXPECT_EQ(term.lastFlushed.Text(5, 4, 9), "yyyyyyyy ");
}

TEST_F(AlertTest, BoxOutsideTheLimitsIsNotShown) {
    const TextScreen before = screen;
    EXPECT_EQ(tk.ShowAlert(TextFlow::WrapAtBlanks, "x", {2, 20, 10, 60}, "", "", ""), std::nullopt);
    EXPECT_EQ(tk.ShowAlert(TextFlow::WrapAtBlanks, "x", {6, 20, 10, 80}, "", "", ""), std::nullopt);
    EXPECT_EQ(term.flushes, 0);
    EXPECT_EQ(FirstDifference(screen, before), "");
}

}  // namespace
}  // namespace tunk

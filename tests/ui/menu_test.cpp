/*
 * Drives the toolkit's menu bar with scripted keys and clicks and checks the resulting choice, the
 * returned events and the screen. A fixture builds a bar with three menus over a patterned screen,
 * so leftover menu cells show up as differences. Tests queue input on the terminal, call
 * ReadMenuKey, then fetch a choice with GetMenuSelection. When a script runs out while a menu is
 * open, ScriptEnded leaves the last flushed screen to examine.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_test_util.h"
#include "ui/toolkit.h"

namespace tunk {
namespace {

using testing::FirstDifference;
using testing::PatternScreen;

// Members initialise in declaration order, so the terminal and the screen must stand before the
// toolkit that is constructed from them.
struct MenuTest : ::testing::Test {
    ScriptedTerminal term;
    TextScreen screen = PatternScreen();
    Toolkit tk{screen, term};

    MenuTest() {
        tk.InitMenus();
        tk.InitWindows();
        struct Entry { int menu, item; const char* text; int access; };
        // Item 0 is the menu's title. The last number is the 1-based position of the access
        // letter: 4 in "Conversions" gives v, 2 in "Exit" gives x. Menu 5 has v twice, on items 3
        // and 4, for the shared-letter cases. Numbers 3 and 4 stay undefined, so moving between
        // menus has a gap to cross.
        const Entry entries[] = {
            {1, 0, "Reckonings", 1}, {1, 1, "Calculator           F1", 1},
            {1, 2, "Conversions          F2", 4}, {1, 3, "Missing Parts        F3", 1},
            {1, 4, "Cycles - LCS         F4", 10}, {1, 5, "Cycles - CRs         F5", 11},
            {1, 6, "-", 1}, {1, 7, "Exit                   ", 2},
            {2, 0, "Views", 1}, {2, 1, "LC Quick Display", 4}, {2, 2, "Program Settings", 9},
            {5, 0, "Help-Press AltH", 1}, {5, 1, "Authors, Version, and Program Notes", 1},
            {5, 2, "Keyboard and Screen", 1}, {5, 3, "Views", 1}, {5, 4, "Save/Restore", 3},
        };
        for (const Entry& e : entries) tk.DefineMenuItem(e.menu, e.item, 1, e.text, e.access);
        // The tests below rely on 14 on 7 for the bar, 12 for access letters and 15 on 0 for the
        // highlighted item.
        tk.SetMenuColors(14, 7, 12, 8, 15, 0, 12);
        EXPECT_TRUE(tk.LayoutMenuBar());
        tk.DrawMenuBar();
    }

    // Runs ReadMenuKey over the keys and checks the script was used up.
    KeyEvent Run(const std::vector<KeyEvent>& keys) {
        term.Add(keys);
        const KeyEvent e = tk.ReadMenuKey();
        EXPECT_TRUE(term.Finished());
        return e;
    }
    // The pending flag has to be checked before GetMenuSelection, which clears it. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void ExpectChoice(const KeyEvent& e, int menu, int item) {
        ASSERT_EQ(e.kind, KeyEvent::Kind::Menu);
        EXPECT_TRUE(tk.MenuChoicePending());
        const std::optional<MenuChoice> choice = tk.GetMenuSelection();
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->menu, menu);
        EXPECT_FALSE(tk.MenuChoicePending());  // consumed
        EXPECT_EQ(choice->item, item);
    }
    // find counts from 0 and screen columns from 1. A missing title gives npos, which ends up as 0
    // and is no column.
    int TitleColumn(const std::string& title) const {
        return static_cast<int>(screen.RowText(1).find(title)) + 1;
    }
};

TEST_F(MenuTest, BarShowsTitlesWithAccentLetters) {
    const std::string bar = screen.RowText(1);
    EXPECT_NE(bar.find("Reckonings"), std::string::npos);
    EXPECT_NE(bar.find("Help-Press AltH"), std::string::npos);
    const int v = TitleColumn("Views");
    EXPECT_EQ(screen.At(1, v).fore, 12);
    EXPECT_EQ(screen.At(1, v + 1).fore, 14);
    EXPECT_EQ(screen.At(1, 80).back, 7);
    EXPECT_EQ(screen.At(1, 1).fore, 14);
}

TEST_F(MenuTest, KeyboardChoices) {
    struct Case { const char* name; std::vector<KeyEvent> keys; int menu, item; };
    // The highlight starts on item 1. Five Downs therefore visit 2, 3, 4, 5 and 7, passing
    // separator 6. A letter that belongs to one item chooses it without Enter; a shared one only
    // moves the highlight, from 1 to 3 and then to 4.
    const Case cases[] = {
        {"Alt+letter, Enter", {Alt('r'), Key(kKeyEnter)}, 1, 1},
        {"F10 opens the first menu", {Scan(kScanF10), Scan(kScanDown), Key(kKeyEnter)}, 1, 2},
        {"Down skips the separator",
         {Alt('R'), Scan(kScanDown), Scan(kScanDown), Scan(kScanDown), Scan(kScanDown), Scan(kScanDown),
          Key(kKeyEnter)}, 1, 7},
        {"Up wraps over the separator", {Alt('r'), Scan(kScanUp), Key(kKeyEnter)}, 1, 7},
        {"Down wraps", {Alt('r'), Scan(kScanUp), Scan(kScanDown), Key(kKeyEnter)}, 1, 1},
        {"access letter, any case", {Alt('r'), Key('X')}, 1, 7},
        {"access letter inside the text", {Alt('r'), Key('v')}, 1, 2},
        {"Right goes to the next menu", {Alt('r'), Scan(kScanRight), Key(kKeyEnter)}, 2, 1},
        {"Left wraps to the last menu", {Alt('r'), Scan(kScanLeft), Key('k')}, 5, 2},
        {"Alt+letter of another title", {Alt('r'), Alt('v'), Key('s')}, 2, 2},
        {"F1-F5 are dropped inside a menu", {Alt('v'), Scan(kScanF1), Key(kKeyEnter)}, 2, 1},
        {"a shared letter steps, Enter chooses", {Alt('h'), Key('v'), Key('v'), Key(kKeyEnter)}, 5, 4},
        {"a shared letter, once", {Alt('h'), Key('V'), Key(kKeyEnter)}, 5, 3},
    };
    // The cases share one toolkit, so each must consume its choice and restore these cells before
    // the next begins.
    const TextScreen before = screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectChoice(Run(c.keys), c.menu, c.item);
        EXPECT_EQ(FirstDifference(screen, before), "");
    }
}

TEST_F(MenuTest, SeparatorIsNeverChosen) {
    // Items 1-7 stand on rows 3-9, so the separator is row 8: a click there does nothing.
    const int column = TitleColumn("Reckonings");
    term.Add(Alt('r'));
    term.Add(Click(8, column + 2));
    // Had the click chosen something, ReadMenuKey would have returned early and this Esc would be
    // left in the script, failing the Finished check.
    term.Add(Key(kKeyEsc));
    EXPECT_TRUE(tk.ReadMenuKey().Empty());
    EXPECT_TRUE(term.Finished());
    EXPECT_FALSE(tk.MenuChoicePending());
}

TEST_F(MenuTest, EscCancelsAndRestores) {
    const TextScreen before = screen;
    term.Add({Alt('h'), Scan(kScanDown)});
    EXPECT_THROW(tk.ReadMenuKey(), ScriptEnded);
    EXPECT_NE(FirstDifference(term.lastFlushed, before), "");  // the menu was showing
    // The exception cut ReadMenuKey short with the menu open, so the starting picture is put back
    // by hand for the second half.
    screen = before;
    term.Add(Alt('h'));
    term.Add(Key(kKeyEsc));
    EXPECT_TRUE(tk.ReadMenuKey().Empty());
    EXPECT_FALSE(tk.MenuChoicePending());
    EXPECT_EQ(FirstDifference(screen, before), "");
}

TEST_F(MenuTest, ItemsKeepThirtyCharactersAndTitlesFifteen) {
    term.Add(Alt('h'));
    EXPECT_THROW(tk.ReadMenuKey(), ScriptEnded);
    // Item 1 is on row 3. Its text is cut after the space following "Program", the thirtieth
    // character.
    const std::string row = term.lastFlushed.RowText(3);
    EXPECT_NE(row.find("Authors, Version, and Program "), std::string::npos);
    EXPECT_EQ(row.find("Authors, Version, and Program N"), std::string::npos);
    // The highlighted first item stands in the cursor colours with its letter in the accent.
    const int a = static_cast<int>(row.find("Authors")) + 1;
    EXPECT_EQ(term.lastFlushed.At(3, a).fore, 12);
    EXPECT_EQ(term.lastFlushed.At(3, a + 1).fore, 15);
    EXPECT_EQ(term.lastFlushed.At(3, a + 1).back, 0);

    // A new title needs a fresh layout and redraw before it appears. Fifteen characters end with
    // the space after "longer".
    tk.DefineMenuItem(3, 0, 1, "A title longer than fifteen", 1);
    EXPECT_TRUE(tk.LayoutMenuBar());
    tk.DrawMenuBar();
    EXPECT_NE(screen.RowText(1).find("A title longer "), std::string::npos);
    EXPECT_EQ(screen.RowText(1).find("A title longer t"), std::string::npos);
}

TEST_F(MenuTest, MouseOpensChoosesAndCloses) {
    const int views = TitleColumn("Views");
    // Click on a title opens it, a click on an item chooses it.
    term.Add(Click(1, views + 1));
    // Row 4 holds item 2, since item n stands on row n + 2. The press alone chooses, so the
    // release stays queued for the next ReadMenuKey.
    term.Add(Click(4, views + 3));
    ExpectChoice(tk.ReadMenuKey(), 2, 2);
    EXPECT_TRUE(tk.ReadMenuKey().Empty());  // the release of the choosing click
    // A click outside closes the menu without a choice.
    term.Add(Click(1, views));
    term.Add(Click(20, 70));
    EXPECT_TRUE(tk.ReadMenuKey().Empty());
    EXPECT_FALSE(tk.MenuChoicePending());
    EXPECT_TRUE(tk.ReadMenuKey().Empty());  // the release of that click
    // A click on another title moves there.
    term.Add(Click(1, views));
    term.Add(Click(1, TitleColumn("Reckonings")));
    term.Add(Key('m'));
    ExpectChoice(tk.ReadMenuKey(), 1, 3);
}

TEST_F(MenuTest, PressThatChoseAnItemIsNotPolledAsANewPress) {
    const int views = TitleColumn("Views");
    term.Add(Click(1, views + 1));
    term.Add(KeyEvent::Mouse(4, views + 3, true, false));  // chooses; its release comes later
    ExpectChoice(tk.ReadMenuKey(), 2, 2);
    // The button is still down in the script, yet the press was spent on the menu. The position is
    // reported all the same.
    EXPECT_FALSE(tk.PollMouse().left);
    EXPECT_EQ(tk.PollMouse().row, 4);
    term.Add(KeyEvent::Mouse(4, views + 3, false, false));
    EXPECT_TRUE(tk.ReadMenuKey().Empty());
    EXPECT_FALSE(tk.PollMouse().left);
    // The next press is a click of its own again.
    term.Add(KeyEvent::Mouse(12, 30, true, false));
    EXPECT_TRUE(tk.ReadMenuKey().Empty());
    EXPECT_TRUE(tk.PollMouse().left);
}

TEST_F(MenuTest, OtherKeysAndMouseEventsComeBack) {
    // No menu is open and no title has the letter T, so these come back to the caller; F1 is
    // dropped only inside a menu.
    EXPECT_TRUE(Run({Key('7')}).IsChar('7'));
    EXPECT_TRUE(Run({Alt('t')}).IsScan(AltScanCode('T')));
    EXPECT_TRUE(Run({Scan(kScanF1)}).IsScan(kScanF1));
    EXPECT_TRUE(Run({KeyEvent::Mouse(12, 30, true, false)}).Empty());
    EXPECT_TRUE(tk.PollMouse().left);
    EXPECT_EQ(tk.PollMouse().row, 12);
    EXPECT_EQ(tk.PollMouse().column, 30);
    EXPECT_TRUE(Run({KeyEvent::Mouse(12, 30, false, false)}).Empty());
    EXPECT_FALSE(tk.PollMouse().left);
    // Run was called five times, each waiting at least once.
    EXPECT_GE(term.flushes, 5);  // every wait shows the screen first
}

TEST_F(MenuTest, BarLongerThanTheScreen) {
    // Five more titles of 15 characters make 75, and the existing ones add 10 + 5 + 15 = 30: 105
    // characters cannot fit 80 columns. LayoutMenuBar writes the message itself, without
    // DrawMenuBar.
    for (int m = 6; m <= 10; ++m) tk.DefineMenuItem(m, 0, 1, "Fifteen letters", 1);
    EXPECT_FALSE(tk.LayoutMenuBar());
    EXPECT_EQ(screen.Text(1, 1, 46), "Menu bar longer than screen!  Cannot function!");
}

}  // namespace
}  // namespace tunk

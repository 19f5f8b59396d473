#include <gtest/gtest.h>

#include "ui/toolkit.h"

namespace tunk {
namespace {

// The configuration dialog's window: interior rows 3-22, columns 5-77, text 0 on 7,
// highlight 15. Window (r, c) is screen (r + 2, c + 4).
struct DialogTest : ::testing::Test {
    ScriptedTerminal term;
    TextScreen screen;
    Toolkit tk{screen, term};

    DialogTest() {
        EXPECT_TRUE(tk.OpenWindow(1, {3, 5, 22, 77}, {0, 7, 0, 7, 15}, Border::Single, ""));
        tk.OpenButton(1, 2, "Gregorian", 2, 20, 0, 0, ButtonKind::Option);
        tk.OpenButton(2, 1, "Julian", 2, 40, 0, 0, ButtonKind::Option);
        tk.OpenButton(16, 2, "Save and Exit", 16, 2, 0, 0, ButtonKind::Push);
        tk.OpenButton(17, 1, "Exit", 16, 22, 0, 0, ButtonKind::Push);
        tk.OpenEditField(1, "TUNK3OUT", 9, 23, 0, 0, 13, 12);
    }
    DialogEventKind Wait(std::vector<KeyEvent> keys, int focusButton, int focusField) {
        term.Add(keys);
        tk.WaitDialogEvent(focusButton, focusField);
        EXPECT_TRUE(term.Finished());
        return tk.DialogEvent().kind;
    }
    std::string FieldCells() const { return screen.Text(11, 27, 13); }
};

TEST_F(DialogTest, KeysBecomeEvents) {
    struct Case { const char* name; std::vector<KeyEvent> keys; DialogEventKind kind; };
    const Case cases[] = {
        {"Enter", {Key(kKeyEnter)}, DialogEventKind::Enter},
        {"Tab", {Key(kKeyTab)}, DialogEventKind::Tab},
        {"Shift+Tab", {Scan(kScanShiftTab)}, DialogEventKind::ShiftTab},
        {"Esc", {Key(kKeyEsc)}, DialogEventKind::Esc},
        {"Up", {Scan(kScanUp)}, DialogEventKind::Up},
        {"Down", {Scan(kScanDown)}, DialogEventKind::Down},
        {"Left", {Scan(kScanLeft)}, DialogEventKind::Left},
        {"Right", {Scan(kScanRight)}, DialogEventKind::Right},
        {"Space, letters and F1-F5 are no event", {Key(' '), Key('a'), Scan(kScanF3), Key(kKeyEnter)}, DialogEventKind::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wait(c.keys, 16, 0), c.kind);
        EXPECT_EQ(tk.DialogEvent().kind, DialogEventKind::None);  // consumed
    }
    EXPECT_EQ(tk.GetEditFieldText(1), "TUNK3OUT");  // typing outside the field leaves it alone
}

TEST_F(DialogTest, ClicksOnButtonsAndFields) {
    const KeyEvent pressJulian = KeyEvent::Mouse(4, 44, true, false);  // window 2, 40
    const KeyEvent pressField = KeyEvent::Mouse(11, 30, true, false);
    const KeyEvent release = KeyEvent::Mouse(11, 30, false, false);
    EXPECT_EQ(Wait({pressJulian}, 16, 0), DialogEventKind::Button);
    EXPECT_EQ(tk.DialogEvent().button, 2);
    // Holding the button down over the field is no new click; the press after a release is.
    EXPECT_EQ(Wait({pressField, release, pressField}, 16, 0), DialogEventKind::Field);
    EXPECT_EQ(tk.DialogEvent().field, 1);
    term.Add(release);
    term.Add(Click(24, 70));  // outside everything: no event
    EXPECT_EQ(Wait({Key(kKeyTab)}, 0, 1), DialogEventKind::Tab);
    // The click put the field's cursor under the mouse: typing goes in there.
    EXPECT_EQ(Wait({Key('-'), Key(kKeyTab)}, 0, 1), DialogEventKind::Tab);
    EXPECT_EQ(tk.GetEditFieldText(1), "TUN-K3OUT");
}

// A control takes the clicks on its own cells, from its first to its last column, and none
// beside it: "( ) Gregorian" spans columns 24-36, "( ) Julian" 44-53, "< Save and Exit >" 6-22,
// "< Exit >" 26-33 and the edit field 27-39.
TEST_F(DialogTest, ClickHitsAControlOnlyWithinItsColumns) {
    struct Case { int row, column; DialogEventKind kind; int control; };
    using enum DialogEventKind;
    const Case cases[] = {
        {4, 23, Tab, 0},    {4, 24, Button, 1},  {4, 36, Button, 1}, {4, 37, Tab, 0},
        {4, 43, Tab, 0},    {4, 44, Button, 2},  {4, 53, Button, 2}, {4, 54, Tab, 0},
        {18, 5, Tab, 0},    {18, 6, Button, 16}, {18, 22, Button, 16}, {18, 23, Tab, 0},
        {18, 25, Tab, 0},   {18, 26, Button, 17}, {18, 33, Button, 17}, {18, 34, Tab, 0},
        {11, 26, Tab, 0},   {11, 27, Field, 1},  {11, 39, Field, 1}, {11, 40, Tab, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const KeyEvent release = KeyEvent::Mouse(c.row, c.column, false, false);
        std::vector<KeyEvent> keys = {release, KeyEvent::Mouse(c.row, c.column, true, false)};
        if (c.kind == Tab) keys.insert(keys.end(), {release, Key(kKeyTab)});
        ASSERT_EQ(Wait(keys, 0, 0), c.kind);
        const DialogEventInfo event = tk.DialogEvent();
        EXPECT_EQ(c.kind == Button ? event.button : c.kind == Field ? event.field : 0, c.control);
    }
}

TEST_F(DialogTest, ClickedButtonOrFieldIsNotPolledAsANewPress) {
    EXPECT_EQ(Wait({KeyEvent::Mouse(4, 44, true, false)}, 16, 0), DialogEventKind::Button);
    EXPECT_FALSE(tk.PollMouse().left);
    EXPECT_EQ(Wait({KeyEvent::Mouse(4, 44, false, false), KeyEvent::Mouse(11, 30, true, false)}, 16, 0),
              DialogEventKind::Field);
    EXPECT_FALSE(tk.PollMouse().left);
}

TEST_F(DialogTest, FieldEditing) {
    struct Case { const char* name; std::vector<KeyEvent> keys; const char* text; };
    const Case cases[] = {
        {"typing inserts at the cursor, which starts at the end", Keys(".TXT"), "TUNK3OUT.TXT"},
        {"Home, Delete", {Scan(kScanHome), Scan(kScanDelete)}, "UNK3OUT"},
        {"Left, Backspace", {Scan(kScanLeft), Scan(kScanLeft), Key(kKeyBackspace)}, "TUNK3UT"},
        {"Right stops at the end", {Scan(kScanHome), Scan(kScanRight), Scan(kScanEnd), Scan(kScanRight), Key('!')}, "TUNK3OUT!"},
        {"Backspace at the start, Delete at the end", {Scan(kScanDelete), Scan(kScanHome), Key(kKeyBackspace)}, "TUNK3OUT"},
        {"Space is typed", {Key(' ')}, "TUNK3OUT "},
        {"the maximum length is kept", Keys("ABCDEFG"), "TUNK3OUTABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tk.OpenEditField(1, "TUNK3OUT", 9, 23, 0, 0, 13, 12);
        auto keys = c.keys;
        keys.push_back(Key(kKeyTab));
        EXPECT_EQ(Wait(keys, 0, 1), DialogEventKind::Tab);
        EXPECT_EQ(tk.GetEditFieldText(1), c.text);
    }
    EXPECT_EQ(term.beeps, 3);  // the three letters past the maximum
    // Left and Right go to the field; Up and Down are still reported.
    EXPECT_EQ(Wait({Scan(kScanLeft), Scan(kScanRight), Scan(kScanUp)}, 0, 1), DialogEventKind::Up);
}

TEST_F(DialogTest, FieldShowsItsCursorAndScrolls) {
    term.Add(Scan(kScanHome));
    EXPECT_THROW(tk.WaitDialogEvent(0, 1), ScriptEnded);
    EXPECT_EQ(FieldCells(), "TUNK3OUT     ");
    EXPECT_EQ(screen.At(11, 27).fore, 7);  // the cursor cell in swapped colours
    EXPECT_EQ(screen.At(11, 27).back, 0);
    EXPECT_EQ(screen.At(11, 28).back, 7);

    // Five cells shown, twelve kept: the text scrolls to keep the cursor in view.
    tk.OpenEditField(2, "", 12, 23, 0, 0, 5, 12);
    term.Add(Keys("ABCDEFGH"));
    term.Add(Key(kKeyTab));
    tk.WaitDialogEvent(0, 2);
    EXPECT_EQ(screen.Text(14, 27, 5), "EFGH ");
    EXPECT_EQ(screen.At(14, 31).back, 0);  // the cursor after the last character
    term.Add(Scan(kScanHome));
    term.Add(Key(kKeyTab));
    tk.WaitDialogEvent(0, 2);
    EXPECT_EQ(screen.Text(14, 27, 5), "ABCDE");
}

TEST_F(DialogTest, ButtonLooks) {
    EXPECT_EQ(screen.Text(4, 24, 13), "(\x07) Gregorian");
    EXPECT_EQ(screen.Text(4, 44, 10), "( ) Julian");
    EXPECT_EQ(screen.Text(18, 6, 17), "< Save and Exit >");
    EXPECT_EQ(screen.At(18, 8).fore, 15);  // state 2: the highlight colour
    EXPECT_EQ(screen.At(18, 26).fore, 0);
    tk.SetButtonState(1, 1);
    tk.SetButtonState(2, 2);
    tk.SetButtonState(30, 2);  // not open: ignored
    EXPECT_EQ(tk.ButtonState(2), 2);
    EXPECT_EQ(tk.ButtonState(30), std::nullopt);
    EXPECT_EQ(screen.Text(4, 24, 13), "( ) Gregorian");
    EXPECT_EQ(screen.Text(4, 44, 10), "(\x07) Julian");
    // The focused button is marked: pointers on a pushbutton, the highlight on an option.
    term.Add(Key(kKeyTab));
    tk.WaitDialogEvent(17, 0);
    EXPECT_EQ(term.lastFlushed.Text(18, 26, 8), "\x10 Exit \x11");
    term.Add(Key(kKeyTab));
    tk.WaitDialogEvent(2, 0);
    EXPECT_EQ(term.lastFlushed.Text(18, 26, 8), "< Exit >");
    EXPECT_EQ(term.lastFlushed.At(4, 48).fore, 15);
    EXPECT_EQ(term.lastFlushed.At(4, 24 + 4).fore, 0);
}

TEST_F(DialogTest, ClosingTheWindowDropsItsControls) {
    tk.CloseWindow(1);
    EXPECT_EQ(tk.ButtonState(16), std::nullopt);
    EXPECT_EQ(tk.GetEditFieldText(1), "");
}

}  // namespace
}  // namespace tunk

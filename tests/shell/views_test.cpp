// The views called straight on a shown screen: quick display, memory, settings view, title.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "shell/views.h"
#include "ui/messages.h"

namespace tunk {
namespace {

using Cells = std::vector<Cell>;

// Copies the whole screen row by row, colours as well as characters, so comparing two copies also
// finds a leftover cursor mark or a wrong colour where the text is right.
Cells AllCells(const TextScreen& screen) {
    Cells out;
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenColumns; ++c) out.push_back(screen.At(r, c));
    return out;
}

// What both memories hold in a new ViewState. A test that saves one kind of value compares the
// other with these to prove it was not touched. Month and day names are padded to six characters,
// so an empty name is six blanks.
const std::array<std::string, 5> kDefaultLc{"00", "00", "00", "00", "00"};
const std::array<std::string, 4> kDefaultCr{"00", "      ", "00", "      "};

class ViewsTest : public ::testing::Test {
protected:
    // The order matters: the windows must be set up and the field tables loaded before the screen
    // that prints those fields is shown. Each test therefore starts on the Calculator with the
    // cursor at row 3, column 3, in field 1.
    ViewsTest() {
        ui.toolkit.InitWindows();
        LoadFieldTables(state, false);
        ShowScreen(ctx, Screen::Calculator);
    }

    void Show(int n) {
        // Reloading the tables drops whatever an earlier case wrote into the fields. The number is
        // turned into a screen without a check, so it must be that of an existing screen.
        LoadFieldTables(state, false);
        ShowScreen(ctx, *NumberToScreen(n));
    }
    // Moves the cursor as a click in a mode does.
    void PlaceCursor(int row, int column) {
        // The mark is taken off at the old position before the state changes; afterwards the old
        // cell could no longer be found and would stay highlighted. state.currentField is left
        // alone, so a test that depends on it must set it as well.
        UnmarkCursorCell(ctx);
        state.cursorRow = row;
        state.cursorColumn = column;
        MarkCursorCell(ctx);
    }
    // A row of the work area with nothing on it but `text` at `column`.
    void PrintOnBlankRow(int row, int column, const std::string& text) {
        // The 77 blanks cover columns 2 to 78, which wipes the text of the case before. Columns 1,
        // 79 and 80 keep what they had.
        ui.screen.Print(row, 2, std::string(77, ' '), ui.colors.screenFore, ui.colors.screenBack);
        ui.screen.Print(row, column, text, ui.colors.screenFore, ui.colors.screenBack);
    }
    std::string Text(int row, int column, int length) const {
        return ui.screen.Text(row, column, length);
    }

    // Members are built in this order, and it must stay so: ui takes term, and ctx takes ui, state
    // and names. The context works on this same state, so tests can change state directly and read
    // the results from it.
    ScriptedTerminal term;
    Ui ui{term};
    ScreenState state;
    NameTables names = NamesForSpelling("NEW");
    ScreenContext ctx{ui, state, names, CalendarSettings{}};
    ViewState views;
};

// ---- quick display ----

TEST_F(ViewsTest, FindsTheRightmostLongCountWithinFifteenColumns) {
    struct Case { int lcColumn; const char* text; int cursorColumn; const char* found; };
    // The text is 14 columns long and must lie whole between 15 columns left and 15 right of the
    // cursor. Starting at 20 it ends at 33, so cursor 18 reaches it (18 + 15 = 33) and cursor 17
    // loses the last digit. In the rows with two Long Counts the second covers 35 to 48: cursor 20
    // reaches only column 35 and gets the first, while cursor 34 sees the second whole.
    const Case cases[] = {
        {20, "07.10.00.00.00", 20, "07.10.00.00.00"},
        {20, "07.10.00.00.00", 35, "07.10.00.00.00"},  // the start 15 columns left
        {20, "07.10.00.00.00", 36, ""},
        {20, "07.10.00.00.00", 18, "07.10.00.00.00"},  // the end 15 columns right
        {20, "07.10.00.00.00", 17, ""},
        {65, "07.10.00.00.00", 70, "07.10.00.00.00"},  // ends on column 78
        {66, "07.10.00.00.00", 70, ""},                // column 79 is never read
        {20, "07.10.00.00.00 09.12.11.05.18", 20, "07.10.00.00.00"},
        {20, "07.10.00.00.00 09.12.11.05.18", 34, "09.12.11.05.18"},
        {20, "*00.00.00.00.01", 20, "00.00.00.00.01"},
        {20, "07.10.00 00.00", 20, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " cursor " + std::to_string(c.cursorColumn));
        PrintOnBlankRow(20, c.lcColumn, c.text);
        // The position is set without drawing the mark, since the search is given only the row,
        // the column and the printed text.
        state.cursorRow = 20;
        state.cursorColumn = c.cursorColumn;
        EXPECT_EQ(FindLongCountNearCursor(ctx), c.found);
    }
}

TEST_F(ViewsTest, QuickDisplayExplainsThirteenBaktuns) {
    // 13 x 144000 = 1872000 days, the decimal value expected below. The station day 12.19.18.06.12
    // is 1871412, and the 588 days between them are 360 + 11 x 20 + 8, or 1.11.08.
    PrintOnBlankRow(20, 20, "13.00.00.00.00");
    PlaceCursor(20, 24);
    // Taken after the text and the cursor are in place, so that closing the window must bring back
    // exactly this picture, cursor mark included.
    const Cells before = AllCells(ui.screen);
    QuickDisplayEnter(ctx);
    // Stops the test here if no result is open, because the texts read below would then come from
    // the plain screen.
    ASSERT_TRUE(state.modes.quick.resultShown);
    EXPECT_EQ(Text(12, 44, 15), " 13.00.00.00.00");
    EXPECT_EQ(Text(17, 44, 19), "Decimal=   01872000");
    EXPECT_EQ(Text(18, 53, 15), " 12.19.18.06.12");  // station day 1871412
    EXPECT_EQ(Text(19, 54, 12), "Yellow/South");
    EXPECT_EQ(Text(20, 44, 10), "Sta#= 2288");
    EXPECT_EQ(Text(21, 60, 15), " 00.00.01.11.08");  // 588 days
    EXPECT_EQ(Text(22, 44, 25), "Press any key to continue");
    EXPECT_EQ(ui.screen.At(13, 44).fore, ui.colors.menuFore);
    EXPECT_EQ(ui.screen.At(13, 44).back, ui.colors.menuBack);
    EXPECT_NE(Text(11, 41, 40).find("LC Q - Display"), std::string::npos);
    // Column 80 is the right side of the frame. Row 22 serves as the pattern, and a line printed
    // too long would overwrite the frame in its own row.
    for (int row = 12; row <= 21; ++row) EXPECT_EQ(ui.screen.CharAt(row, 80), ui.screen.CharAt(22, 80));

    QuickDisplayEnter(ctx);  // the next key only closes it
    EXPECT_FALSE(state.modes.quick.resultShown);
    EXPECT_EQ(AllCells(ui.screen), before);
}

TEST_F(ViewsTest, StarDateIsShownWithoutItsMark) {
    PrintOnBlankRow(20, 20, "*00.00.00.00.01");
    // The star stands at column 20 and the digits begin at 21. The search returns the 14
    // characters without the star, and the window puts a blank in its place.
    PlaceCursor(20, 21);
    QuickDisplayEnter(ctx);
    EXPECT_EQ(Text(12, 44, 15), " 00.00.00.00.01");
}

TEST_F(ViewsTest, NoLongCountGivesTheErrorBoxAndTheNextKeyClosesIt) {
    PrintOnBlankRow(20, 20, "");
    PlaceCursor(20, 40);
    const Cells before = AllCells(ui.screen);
    QuickDisplayEnter(ctx);
    // The error box sets the same flag as a real result. That is why the second call below closes
    // it rather than searching again.
    EXPECT_TRUE(state.modes.quick.resultShown);
    EXPECT_NE(Text(3, 39, 42).find("* E R R O R *"), std::string::npos);
    EXPECT_EQ(Text(4, 42, 14), "INVALID  FIELD");
    EXPECT_EQ(Text(5, 42, 36), "Cursor MUST be at beginning of field");
    EXPECT_EQ(Text(6, 42, 34), "Press any key to resume LC Display");
    QuickDisplayEnter(ctx);
    EXPECT_FALSE(state.modes.quick.resultShown);
    EXPECT_EQ(AllCells(ui.screen), before);
}

TEST_F(ViewsTest, SwitchingQuickDisplayOffPutsTheCursorAndFieldBack) {
    // The picture before the mode begins. It must come back whole at the end, with the prompt
    // window gone and the mark on its first cell.
    const Cells before = AllCells(ui.screen);
    QuickDisplay(ctx);
    EXPECT_TRUE(state.modes.quick.active);
    EXPECT_FALSE(FunctionKeysOn(ui, state.modes));
    EXPECT_EQ(Text(22, 46, 26), "Place cursor on Long Count");
    EXPECT_EQ(Text(24, 46, 19), "Turn off by ALT-V-Q");

    for (auto move : {MoveRight, MoveRight, MoveRight, MoveDown, MoveDown, NextGroup}) {
        // As in PlaceCursor, the mark has to go before the position changes. The five moves by
        // cell shift the cursor, and NextGroup also changes the current field, so that there is a
        // field to put back.
        UnmarkCursorCell(ctx);
        move(ctx);
    }
    ASSERT_NE(state.currentField, 1);  // Tab went to the next group

    // The same call switches the mode on and off. This second one has to restore row, column and
    // field together, or later typing would go to a field other than the one under the cursor.
    QuickDisplay(ctx);
    EXPECT_FALSE(state.modes.quick.active);
    EXPECT_TRUE(FunctionKeysOn(ui, state.modes));
    EXPECT_EQ(state.cursorRow, 3);
    EXPECT_EQ(state.cursorColumn, 3);
    EXPECT_EQ(state.currentField, 1);
    EXPECT_EQ(AllCells(ui.screen), before);
}

TEST_F(ViewsTest, SwitchingOffWithTheResultOpenClosesBoth) {
    PrintOnBlankRow(20, 20, "09.12.11.05.18");
    // Copied after row 20 is printed but before the mode starts, with the cursor still at its
    // first place. Equality at the end thus needs both windows closed and the cursor moved back
    // from row 20.
    const Cells before = AllCells(ui.screen);
    QuickDisplay(ctx);
    PlaceCursor(20, 30);
    QuickDisplayEnter(ctx);
    ASSERT_TRUE(state.modes.quick.resultShown);
    QuickDisplay(ctx);  // an arrow key while the result is open
    EXPECT_FALSE(state.modes.quick.resultShown);
    EXPECT_FALSE(state.modes.quick.active);
    EXPECT_EQ(AllCells(ui.screen), before);
}

// ---- memory ----

TEST_F(ViewsTest, SavingTheCalendarRoundAsShownFillsOnlyItsMemory) {
    const Cells before = AllCells(ui.screen);
    // The first call only starts Save mode and shows its prompt. The next one, made while the mode
    // is on, saves what stands at the cursor.
    SaveToMemory(ctx, views);
    EXPECT_TRUE(state.modes.save.active);
    EXPECT_EQ(Text(22, 44, 33), "Move cursor to BEGINNING of field");
    EXPECT_EQ(Text(23, 44, 30), "Enter to SAVE, ALT M R to QUIT");

    UnmarkCursorCell(ctx);
    MoveEnd(ctx);  // moves the current field as well
    PlaceCursor(3, 51);  // the "0" of "04"
    SaveToMemory(ctx, views);
    // Four parts are stored as they stand on the screen: AHAW keeps its two padding blanks, while
    // KUMK'U fills all six places.
    EXPECT_EQ(views.memoryCr, (std::array<std::string, 4>{"04", "AHAW  ", "08", "KUMK'U"}));
    EXPECT_EQ(views.memoryLc, kDefaultLc);
    EXPECT_FALSE(state.modes.save.active);
    EXPECT_TRUE(FunctionKeysOn(ui, state.modes));
    EXPECT_EQ(state.cursorRow, 3);
    EXPECT_EQ(state.cursorColumn, 3);
    EXPECT_EQ(state.currentField, 1);
    EXPECT_EQ(AllCells(ui.screen), before);
}

// The shell ends Save mode before it shows another screen; should a screen change slip through,
// the cursor must still end inside a field of the screen shown.
TEST_F(ViewsTest, SaveModeEndedOnAnotherScreenLeavesTheCursorInAField) {
    // The mode begins on the Calculator and notes row 3, column 3 there. The screen then changes
    // under it, so that position belongs to a screen no longer shown when the mode ends.
    SaveToMemory(ctx, views);
    PlaceCursor(10, 70);
    RememberScreenAndSelect(state, Screen::Conversions);
    ShowScreen(ctx, Screen::Conversions);
    PlaceCursor(10, 70);
    // While Save mode is on, this call ends the mode and restores nothing.
    RestoreFromMemory(ctx, views);
    EXPECT_FALSE(state.modes.save.active);
    bool inField = false;
    // activeFields counts from 1, so the loop includes activeFieldCount. One field in the cursor's
    // row that covers its column is enough.
    for (int i = 1; i <= state.activeFieldCount; ++i) {
        const FieldDef& f = state.activeFields[i];
        inField = inField || (f.row == state.cursorRow && FieldCoversColumn(f, state.cursorColumn));
    }
    EXPECT_TRUE(inField);
    // Slot 1 belongs to the Calculator. It must hold the position from before the mode, not 10,
    // 70, where the cursor stood when the screen was left.
    EXPECT_EQ(state.saved[1].field, 1);
    EXPECT_EQ(state.saved[1].row, 3);
    EXPECT_EQ(state.saved[1].column, 3);
}

TEST_F(ViewsTest, SavingOnTheMarkColumnFailsAndOneColumnRightSucceeds) {
    SaveToMemory(ctx, views);  // the cursor stands on the mark column of field 1
    // The value must begin exactly at the cursor. Column 3 holds the mark and the digits start at
    // 4, so this attempt fails, and the one made from column 4 further down succeeds.
    SaveToMemory(ctx, views);
    EXPECT_TRUE(state.modes.save.errorShown);
    EXPECT_TRUE(state.modes.save.active);
    EXPECT_EQ(Text(4, 4, 18), "INVALID FIELD TYPE");
    EXPECT_EQ(Text(6, 4, 37), "Press any key to continue with SAVING");
    EXPECT_EQ(views.memoryLc, kDefaultLc);

    SaveToMemory(ctx, views);  // the next key only closes the box
    EXPECT_FALSE(state.modes.save.errorShown);
    EXPECT_TRUE(state.modes.save.active);

    PlaceCursor(3, 4);
    SaveToMemory(ctx, views);
    EXPECT_EQ(views.memoryLc, (std::array<std::string, 5>{"07", "10", "00", "00", "00"}));
    EXPECT_EQ(views.memoryCr, kDefaultCr);
    EXPECT_FALSE(state.modes.save.active);
}

TEST_F(ViewsTest, TrySaveNeedsTheWholePatternWithinReach) {
    struct Case {
        int column;
        const char* text;
        SaveEnd result;
        std::array<std::string, 5> lc;
        std::array<std::string, 4> cr;
    };
    // A Long Count takes 14 columns and a Calendar Round 19 (2 + 1 + 6 + 1 + 2 + 1 + 6), and the
    // last one read is 78. So 65 + 13 = 78 and 60 + 18 = 78 still fit, while starts at 66 and 61
    // do not. The month day 28 is refused because a Haab month has no such day. A refused text
    // leaves both memories as they were.
    const Case cases[] = {
        {20, "07.10.00.00.00", SaveEnd::Saved, {"07", "10", "00", "00", "00"}, kDefaultCr},
        {20, "07.10.00 00.00", SaveEnd::NoValue, kDefaultLc, kDefaultCr},
        {20, "13 IMIX   19 POP   ", SaveEnd::Saved, kDefaultLc, {"13", "IMIX  ", "19", "POP   "}},
        {20, "04 AHAW   28 KUMK'U", SaveEnd::NoValue, kDefaultLc, kDefaultCr},
        {60, "04 AHAW   08 KUMK'U", SaveEnd::Saved, kDefaultLc, {"04", "AHAW  ", "08", "KUMK'U"}},
        {61, "04 AHAW   08 KUMK'U", SaveEnd::NoValue, kDefaultLc, kDefaultCr},  // its last letter on column 79
        {65, "07.10.00.00.00", SaveEnd::Saved, {"07", "10", "00", "00", "00"}, kDefaultCr},
        {66, "07.10.00.00.00", SaveEnd::NoValue, kDefaultLc, kDefaultCr},
        {20, "", SaveEnd::NoValue, kDefaultLc, kDefaultCr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.column));
        PrintOnBlankRow(20, c.column, c.text);
        state.cursorRow = 20;
        state.cursorColumn = c.column;
        // A new memory for each case; otherwise a value saved by an earlier row could hide that
        // this one stored nothing.
        ViewState fresh;
        EXPECT_EQ(TrySave(ctx, fresh), c.result);
        EXPECT_EQ(fresh.memoryLc, c.lc);
        EXPECT_EQ(fresh.memoryCr, c.cr);
    }
}

TEST_F(ViewsTest, RestoreEndsSaveModeAndClosesTheOpenErrorBox) {
    PrintOnBlankRow(20, 40, "");
    // The memory still holds zeros here, unlike the Long Count on the Calculator. If the call
    // below restored instead of only ending the mode, these texts would change.
    const auto texts = state.tables[1].Texts();
    const Cells before = AllCells(ui.screen);
    SaveToMemory(ctx, views);
    PlaceCursor(20, 60);
    SaveToMemory(ctx, views);
    ASSERT_TRUE(state.modes.save.errorShown);

    RestoreFromMemory(ctx, views);
    EXPECT_FALSE(state.modes.save.active);
    EXPECT_FALSE(state.modes.save.errorShown);
    EXPECT_EQ(state.tables[1].Texts(), texts);
    // The box covered the cell the cursor returns to: the cursor must be drawn after it closed.
    EXPECT_EQ(AllCells(ui.screen), before);
}

TEST_F(ViewsTest, RestoreFillsTheWholeGroupOfTheCursor) {
    views.memoryLc = {"09", "12", "11", "05", "18"};
    views.memoryCr = {"13", "IMIX  ", "00", "POP   "};
    const std::vector<std::string> lc{"09", "12", "11", "05", "18"};
    const std::vector<std::string> signedLc{" 09", "12", "11", "05", "18"};
    const std::vector<std::string> cr{"13", "IMIX  ", "00", "POP   "};
    // An empty list stands for a field that takes no value from memory. Such cases have groupStart
    // 0.
    const std::vector<std::string> refused{};
    // groupStart is the field number, counted from 1, where the group begins. texts is a
    // reference, so the lists above must outlive the table.
    struct Case { int screen, field, groupStart; const std::vector<std::string>& texts; };
    const Case cases[] = {
        {1, 39, 36, cr},         // from the Haab month back to the Tzolkin number
        {1, 3, 1, signedLc},
        {1, 9, 7, lc},           // a distance number
        {1, 6, 0, refused},      // a sign
        {2, 3, 1, cr},
        {2, 20, 18, signedLc},
        {2, 23, 0, refused},     // the day count
        {2, 30, 0, refused},     // a western date
        {2, 37, 33, lc},         // the last group of the screen
        {3, 7, 0, refused},      // a Calendar Round with missing parts
        {3, 12, 10, lc},
        {4, 8, 6, lc},
        {5, 4, 1, cr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.screen) + " field " + std::to_string(c.field));
        Show(c.screen);
        // Clears the message left by the case before, so that the checks of row 25 see only what
        // this case put there.
        ShowMessage(ui, MessageKind::ClearStatus, " ");
        const FieldDef& f = state.activeFields[c.field];
        // The cursor goes to the last column of the field, often in the middle of a group, so the
        // start of the group has to be worked out and cannot be taken from the cursor.
        PlaceCursor(f.row, f.lastColumn);
        state.currentField = c.field;
        std::vector<std::string> expected = state.tables[c.screen].Texts();
        // The key must be queued before the call, because the alert reads it while
        // RestoreFromMemory is still running.
        if (c.groupStart == 0) term.Add(Key(kKeyEnter));  // dismisses the alert
        // Texts() counts from 0 and fields from 1, hence the - 1. With groupStart 36 the four
        // parts go to places 35 to 38, which are fields 36 to 39. A refused case has no texts, so
        // the loop does not run and its 0 is never used.
        for (std::size_t j = 0; j < c.texts.size(); ++j) expected[c.groupStart - 1 + j] = c.texts[j];

        RestoreFromMemory(ctx, views);
        EXPECT_EQ(state.tables[c.screen].Texts(), expected);
        if (c.groupStart == 0) {
            EXPECT_TRUE(term.Finished());  // the alert took its key
            EXPECT_EQ(Text(25, 20, 41), std::string(41, ' '));
            continue;
        }
        EXPECT_EQ(Text(25, 20, 41), "  Recalculation Needed (Press    Enter)  ");
        // The table alone is not enough: each restored part must also be printed at its own field.
        for (std::size_t j = 0; j < c.texts.size(); ++j) {
            const FieldDef& g = state.activeFields[c.groupStart + static_cast<int>(j)];
            EXPECT_EQ(Text(g.row, g.firstColumn, static_cast<int>(c.texts[j].size())), c.texts[j]);
        }
        // Printing the group covers the cursor's cell, so the mark must be drawn after the fields.
        EXPECT_EQ(ui.screen.At(state.cursorRow, state.cursorColumn).fore, ui.colors.menuCursorFore + 16);
    }
}

TEST_F(ViewsTest, MemoryViewShowsTheStartValuesAndLeavesNoTrace) {
    const Cells before = AllCells(ui.screen);
    const int w = AllocateWindow(ui);
    ShowMemoryWindow(ui, views, w);
    EXPECT_EQ(Text(12, 44, 25), "SAVED LC = 00.00.00.00.00");
    // The first gap of 8 is a blank, the six blanks of the empty day name and another blank. The
    // last 7 are a blank and the empty month name.
    EXPECT_EQ(Text(13, 44, 30), "SAVED CR = 00" + std::string(8, ' ') + "00" + std::string(7, ' '));
    EXPECT_EQ(Text(14, 44, 25), "Press any key to continue");
    CloseWindowById(ui, w);
    EXPECT_EQ(AllCells(ui.screen), before);
}

// ---- settings view ----

TEST_F(ViewsTest, SettingsViewListsTheSettingsAndTheMode) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick);
        // Copied anew in each round, so a trace left by the first window is caught before the
        // second opens.
        const Cells before = AllCells(ui.screen);
        const int w = AllocateWindow(ui);
        ShowProgramSettings(ui, Settings{}, quick, w);
        EXPECT_EQ(Text(3, 22, 28), "Change with OPTION/CONFIGURE");
        EXPECT_EQ(Text(5, 22, 26), "Jul/Greg constant:  584285");
        EXPECT_EQ(Text(6, 22, 22), "Date Format: GREGORIAN");
        EXPECT_EQ(Text(7, 22, 19), "Day/Mth format: NEW");
        EXPECT_EQ(Text(8, 22, 27), "Printing Destination: LPT1:");
        EXPECT_EQ(Text(9, 22, 31), "Formfeed after each printing: Y");
        EXPECT_EQ(Text(11, 22, 24), "Program Version: 3.02.00");
        EXPECT_EQ(Text(12, 22, 22), "Program Date: 12-24-93");
        // The shorter text is compared with four blanks behind it, which makes both 27 columns
        // long and shows that nothing stands after ACTIVE.
        EXPECT_EQ(Text(13, 22, 27), quick ? "Quick Display is ACTIVE    " : "Quick Display is NOT ACTIVE");
        EXPECT_EQ(Text(16, 22, 25), "Press any key to continue");
        CloseWindowById(ui, w);
        EXPECT_EQ(AllCells(ui.screen), before);
    }
}

TEST_F(ViewsTest, SettingsViewReportsQuickDisplayTurnedOn) {
    QuickDisplay(ctx);
    const int w = AllocateWindow(ui);
    // The flag is read from the state after the mode was switched on, and the window opens while
    // the mode's own prompt is still on the screen.
    ShowProgramSettings(ui, Settings{}, state.modes.quick.active, w);
    EXPECT_EQ(Text(13, 22, 23), "Quick Display is ACTIVE");
}

TEST_F(ViewsTest, TooLongPrintDestinationShowsNothing) {
    Settings settings;
    settings.printDestination = std::string(36, 'P');
    const Cells before = AllCells(ui.screen);
    const int w = AllocateWindow(ui);
    ShowProgramSettings(ui, settings, false, w);
    // The window number was allocated, but no window was opened under it, so there is nothing to
    // close here.
    EXPECT_FALSE(ui.toolkit.IsWindowOpen(w));
    EXPECT_EQ(AllCells(ui.screen), before);
}

// ---- title screen ----

// Notes how many flushes the terminal had seen when the wait began.
class WatchingClock : public FakeClock {
public:
    // Keeps only a reference, so the terminal must outlive the clock.
    explicit WatchingClock(const ScriptedTerminal& t) : term(t) {}
    void SleepMs(int ms) override {
        // Only the first sleep is noted. The start value -1 means no sleep yet, since 0 is a real
        // answer: slept before anything was flushed.
        if (flushesAtFirstSleep < 0) flushesAtFirstSleep = term.flushes;
        FakeClock::SleepMs(ms);
    }
    const ScriptedTerminal& term;
    int flushesAtFirstSleep = -1;
};

// A clock whose seconds never move, however long it is slept on.
class StuckClock : public Clock {
public:
    CivilDate Today() const override { return {}; }
    int SecondsOfMinute() const override { return 10; }
    // Adds up the time without really waiting, so the test ends at once and can still measure the
    // wait.
    void SleepMs(int ms) override { totalSleptMs += ms; }
    long long totalSleptMs = 0;
};

TEST(TitleScreen, ShowsItsTextsBeforeSleepingTwoToThreeSeconds) {
    // The wait ends when the clock's second is three further on, so its length depends on where in
    // a second it starts. From 58.999 the goal is 61 % 60 = 1, reached after 2001 ms; from 59.500
    // it is 2, after 2500 ms; from a full second it takes the whole 3000.
    for (const std::int64_t startMs : {0LL, 57'000LL, 58'999LL, 59'500LL}) {
        SCOPED_TRACE(startMs);
        ScriptedTerminal term;
        Ui ui{term};
        WatchingClock clock{term};
        clock.nowMs = startMs;
        ShowTitleScreen(ui, clock);

        // Reads what the terminal last received, not the screen in memory, because text that was
        // never flushed would not be seen during the wait.
        const TextScreen& shown = term.lastFlushed;
        EXPECT_EQ(shown.Text(9, 32, 16), "Kintuun Reckoner");
        EXPECT_EQ(shown.Text(11, 39, 2), "by");
        EXPECT_EQ(shown.Text(16, 28, 23), "Version Number: 3.02.00");
        EXPECT_EQ(shown.Text(17, 28, 23), "Version Date:  12-24-93");
        EXPECT_NE(shown.Text(13, 33, 40), std::string(40, ' '));
        EXPECT_EQ(shown.At(1, 1).fore, 15);
        EXPECT_EQ(shown.At(24, 80).back, 1);

        EXPECT_GE(clock.flushesAtFirstSleep, 1);
        EXPECT_EQ(clock.SecondsOfMinute(), (startMs / 1000 + 3) % 60);
        EXPECT_GE(clock.totalSleptMs, 2000);
        EXPECT_LE(clock.totalSleptMs, 3000);
    }
}

TEST(TitleScreen, AClockThatNeverArrivesCannotHoldTheProgram) {
    ScriptedTerminal term;
    Ui ui{term};
    StuckClock clock;
    ShowTitleScreen(ui, clock);
    // The limit must lie above the longest normal wait of 3000 ms, or it would cut short a working
    // title screen.
    EXPECT_GT(clock.totalSleptMs, 3000);
    EXPECT_LE(clock.totalSleptMs, 5000);
}

}  // namespace
}  // namespace tunk

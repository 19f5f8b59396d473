/*
 * Checks the keyboard side of the field screens: how keys move the cursor and change field texts,
 * how Enter validates those texts, and what is left on the screen afterwards. Apart from the
 * function-key test, the tests show one screen in a fresh ScreenHarness, act on it, then compare
 * the state, the drawn cells and the beep count. Input arrives in two ways: Press sends key
 * scripts through the editing functions, while h.Set puts a text straight into a field so that
 * validation can be tried on chosen values. Fields, rows and columns count from 1, which leaves 0
 * free to mean that no field failed.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen_harness.h"
#include "ui/messages.h"

namespace tunk {
namespace {

// The blanks are part of the expected text: it is 41 characters long, the length read back from
// row 25, column 20.
constexpr const char* kRecalcNeeded = "  Recalculation Needed (Press    Enter)  ";
// Padded to 40 characters, the length of the status line it is compared with.
constexpr const char* kInputError = "Error on Input at Cursor Location       ";

// Runs a key script as the main loop would: "{L}{R}{U}{D}{H}{E}{T}{S}" are Left, Right, Up,
// Down, Home, End, Tab and Shift+Tab (each after unmarking the cursor), "{N}" is Enter, any
// other character is typed.
void Press(ScreenHarness& h, std::string_view keys) {
    // A key in braces takes three characters: i += 2 moves to the closing brace and the loop's own
    // ++i passes it. Scripts must therefore be well formed, and a literal "{" cannot be typed.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            EnterCharacter(h.ctx, static_cast<std::uint8_t>(keys[i]));
            continue;
        }
        const char k = keys[i + 1];
        i += 2;
        // This runs before Enter as well as before the moves. Typed characters skip it, so
        // EnterCharacter must itself remove the cursor mark from the cell it leaves.
        UnmarkCursorCell(h.ctx);
        switch (k) {
            case 'L': MoveLeft(h.ctx); break;
            case 'R': MoveRight(h.ctx); break;
            case 'U': MoveUp(h.ctx); break;
            case 'D': MoveDown(h.ctx); break;
            case 'H': MoveHome(h.ctx); break;
            case 'E': MoveEnd(h.ctx); break;
            case 'T': NextGroup(h.ctx); break;
            case 'S': PreviousGroup(h.ctx); break;
            case 'N': Recalculate(h.ctx); break;
            // FAIL returns from the enclosing function, so Press has to return void. It ends only
            // the script; the calling test goes on with its own checks.
            default: FAIL() << "unknown key " << k;
        }
    }
}

// A field number with its full text, padding blanks included, since the texts are compared
// exactly.
struct Edit { int field; const char* text; };
struct KeyCase {
    const char* what;
    int screen;
    const char* keys;
    int field, row, column;  // the cursor afterwards
    // An empty list checks the cursor and the beeps alone.
    std::vector<Edit> texts; // field texts afterwards
    // The exact number of beeps, one for each refused key: backspace and escape together give 2.
    int beeps;
};

TEST(Editing, KeyScriptsMoveTheCursorAndEditTheTexts) {
    // Field 1 covers columns 3 to 5 of row 3 and field 2 columns 7 and 8, so three rights from
    // column 3 go 4, 5, 7 and skip the dot. Typing overwrites: field 2 starts as "10", so a 9 on
    // its first column gives "90" and on its last "19". In the case that keeps the column, two
    // tabs reach field 7 at row 5, column 4; four rights go 5, 7, 8, 10; up then passes the sign
    // at row 4, column 9, and lands in field 3 at row 3, column 10.
    const KeyCase cases[] = {
        {"left from field 1 wraps to the last column of the last field", 1, "{L}", 39, 3, 69, {}, 0},
        {"right from the last field wraps to field 1", 1, "{L}{R}", 1, 3, 3, {}, 0},
        {"right walks through every column of a field", 1, "{R}{R}{R}", 2, 3, 7, {}, 0},
        {"end stops at the end of the run on the row", 1, "{E}", 5, 3, 17, {}, 0},
        {"end from the Calendar Round", 1, "{S}{E}", 39, 3, 69, {}, 0},
        {"home", 1, "{E}{H}", 1, 3, 3, {}, 0},
        {"tab visits group starts", 1, "{T}{T}{T}", 12, 8, 9, {}, 0},
        {"shift+tab from field 1 wraps to the last group", 1, "{S}", 36, 3, 51, {}, 0},
        {"tab from the last group wraps to field 1", 1, "{S}{T}", 1, 3, 3, {}, 0},
        {"up from a sign goes to the nearest earlier field under it", 1, "{T}{U}", 30, 20, 9, {}, 0},
        {"down from the last sign comes round to the first", 1, "{T}{U}{D}", 6, 4, 9, {}, 0},
        {"up from a distance field keeps the column", 1, "{T}{T}{R}{R}{R}{R}{U}", 3, 3, 10, {}, 0},
        {"up with no other field under the cursor stays", 1, "{S}{U}", 36, 3, 51, {}, 0},
        {"down on screen 2 passes the rows between", 2, "{D}{D}{D}{D}{D}", 29, 16, 3, {}, 0},
        {"down from the year comes round to the first row", 2,
         "{T}{T}{T}{T}{T}{T}{T}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{R}{D}", 4, 4, 18, {}, 0},
        {"a digit on the era column is refused", 1, "1", 1, 3, 3, {{1, " 07"}}, 1},
        {"a star on the era column", 1, "*", 1, 3, 4, {{1, "*07"}}, 0},
        {"a zero on the era column is a blank", 1, "*{L}0", 1, 3, 4, {{1, " 07"}}, 0},
        {"a star after the era column is refused", 1, "{R}*", 1, 3, 4, {{1, " 07"}}, 1},
        {"a blank in a number field is a zero", 1, "{R} 5", 2, 3, 7, {{1, " 05"}}, 0},
        {"typing on the first column steps right", 1, "{R}{R}{R}9", 2, 3, 8, {{2, "90"}}, 0},
        {"typing on the last column steps into the next field", 1, "{R}{R}{R}{R}9", 3, 3, 10,
         {{2, "19"}}, 0},
        {"typing through the last field wraps to field 1", 1, "{L}X", 1, 3, 3, {{39, "KUMK'X"}}, 0},
        {"a blank sign is a plus", 1, "{T}-{L} ", 7, 5, 4, {{6, "+"}}, 0},
        {"a minus sign", 1, "{T}-", 7, 5, 4, {{6, "-"}}, 0},
        {"a letter in a sign is refused", 1, "{T}a", 6, 4, 9, {{6, "+"}}, 1},
        {"names are upper-cased; apostrophe and blank taken", 1, "{S}{R}{R}ik' ", 37, 3, 58,
         {{37, "IK'   "}}, 0},
        {"digits are refused in a name", 1, "{S}{R}{R}7", 37, 3, 54, {{37, "AHAW  "}}, 1},
        {"a question mark is refused off screen 3", 1, "?", 1, 3, 3, {{1, " 07"}}, 1},
        {"a question mark anywhere on screen 3", 3, "?", 1, 3, 24, {{1, "?9"}}, 0},
        {"a question mark in a name of screen 3", 3, "{T}{R}{R}?", 7, 4, 42, {{7, "??????"}}, 0},
        {"backspace and escape are refused", 1, "\x08\x1b", 1, 3, 3, {{1, " 07"}}, 2},
        {"a western month takes letters", 2, "{T}{T}{T}{T}{T}{T}{T}MAR", 29, 16, 6,
         {{29, "MARUARY "}}, 0},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.what);
        ScreenHarness h;
        h.Show(k.screen);
        Press(h, k.keys);
        EXPECT_EQ(h.state.currentField, k.field);
        EXPECT_EQ(h.state.cursorRow, k.row);
        EXPECT_EQ(h.state.cursorColumn, k.column);
        for (const Edit& e : k.texts) EXPECT_EQ(h.Text(e.field), e.text) << "field " << e.field;
        EXPECT_EQ(h.terminal.beeps, k.beeps);
        // The screen shows what the field holds.
        for (const Edit& e : k.texts) {
            // activeFields is indexed by the field number itself, with no shift by one.
            const FieldDef& f = h.state.activeFields[e.field];
            EXPECT_EQ(h.At(f.row, f.firstColumn, f.width), e.text) << "field " << e.field;
        }
    }
}

TEST(Editing, AcceptedKeyMarksFieldAndAsksForRecalculation) {
    ScreenHarness h;
    h.Show(1);
    Press(h, "{R}3");
    EXPECT_EQ(h.state.activeFields[1].modified, 1);
    EXPECT_EQ(h.At(25, 20, 41), kRecalcNeeded);
    // The 3 replaced the 0 of " 07" and the cursor went on to column 5, so this cell must be back
    // in the field's own colours.
    const Cell& typed = h.ui.screen.At(3, 4);
    EXPECT_EQ(typed.ch, '3');
    EXPECT_EQ(typed.back, h.ui.colors.fieldBack);
    // Foreground menuCursorFore + 16 is how these tests recognise the cell that carries the
    // cursor.
    EXPECT_EQ(h.ui.screen.At(3, 5).fore, h.ui.colors.menuCursorFore + 16);  // the moved cursor
}

TEST(Editing, RefusedKeyChangesNothing) {
    ScreenHarness h;
    h.Show(1);
    // A copy, because h.ui.screen itself may change with the key. All 25 rows are compared, so a
    // recalculation message on row 25 would also fail the test.
    const TextScreen before = h.ui.screen;
    Press(h, "1");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.ui.screen.RowText(row), before.RowText(row));
    EXPECT_EQ(h.state.activeFields[1].modified, 0);
}

TEST(CursorCell, UnmarkUsesFieldOrScreenColours) {
    ScreenHarness h;
    h.Show(1);
    UnmarkCursorCell(h.ctx);
    EXPECT_EQ(h.ui.screen.At(3, 3).back, h.ui.colors.fieldBack);
    // Setting the mode flag is enough to free the cursor: left then goes to column 2 instead of
    // wrapping to the last field, and currentField stays at 1.
    h.state.modes.quick.active = true;
    Press(h, "{L}");  // free cursor: column 2, outside every field
    EXPECT_EQ(h.state.cursorColumn, 2);
    EXPECT_EQ(h.state.currentField, 1);
    // currentField is still 1 here, so the colour has to follow from the cursor's position. Taking
    // it from the current field would paint the field background on a layout letter.
    UnmarkCursorCell(h.ctx);
    EXPECT_EQ(h.ui.screen.At(3, 2).back, h.ui.colors.screenBack);
    EXPECT_EQ(h.ui.screen.At(3, 2).ch, 'C');
}

TEST(CursorCell, FreeCursorWrapsInsideTheWorkArea) {
    struct Case { const char* keys; int row, column; };
    // The free cursor moves in rows 2 to 22 and columns 2 to 78 and wraps at each edge: from
    // column 3, two lefts go 2, then 78, and a right from there returns to 2. Up from row 2 gives
    // row 22.
    const Case cases[] = {
        {"{L}", 3, 2}, {"{L}{L}", 3, 78}, {"{R}", 3, 4}, {"{U}", 2, 3}, {"{U}{U}", 22, 3},
        {"{U}{U}{D}", 2, 3}, {"{L}{L}{R}", 3, 2}, {"{E}", 3, 17}, {"{E}{H}", 3, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys);
        ScreenHarness h;
        h.Show(1);
        h.state.modes.save.active = true;
        Press(h, k.keys);
        EXPECT_EQ(h.state.cursorRow, k.row);
        EXPECT_EQ(h.state.cursorColumn, k.column);
        EXPECT_FALSE(FunctionKeysOn(h.ui, h.state.modes));  // resumed only in normal mode
    }
}

// F1-F5 act only with no suspension in force and no mode on, whichever mode and whatever the
// suspension: a resume inside a mode cannot switch them on.
TEST(Modes, FunctionKeysActOnlyWithNoSuspensionAndNoMode) {
    struct Case { bool suspended, quick, save, on; };
    const Case cases[] = {
        {false, false, false, true}, {true, false, false, false}, {false, true, false, false},
        {false, false, true, false}, {false, true, true, false},  {true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.suspended << c.quick << c.save);
        ScriptedTerminal term;
        Ui ui{term};
        ModeState modes;
        modes.quick.active = c.quick;
        modes.save.active = c.save;
        // The suspension is set after the modes, so the cases with a mode on and no suspension run
        // a resume inside that mode, which must leave the keys off.
        if (c.suspended) SuspendFunctionKeys(ui);
        else ResumeFunctionKeys(ui);
        EXPECT_EQ(FunctionKeysOn(ui, modes), c.on);
        // The cursor is freed by either mode; a suspension alone does not free it.
        EXPECT_EQ(modes.FreeCursor(), c.quick || c.save);
    }
}

TEST(CursorCell, ArrowMovesLeaveFunctionKeysOnInNormalMode) {
    ScreenHarness h;
    h.Show(1);
    Press(h, "{R}{L}{U}{D}");
    // Reads the flag itself, so a move that suspended the keys without resuming them would show
    // here.
    EXPECT_TRUE(h.ui.functionKeysOn);
}

struct CheckCase {
    const char* what;
    int screen;
    std::vector<Edit> texts;
    // The number of the field reported, or 0 when all pass.
    int bad;
};

TEST(Validation, FirstFailingFieldWins) {
    // Single fields are checked first, in index order, and only then whether a round's parts fit;
    // a misfit is reported on the round's first field. That is why IMIX alone gives 36, but
    // together with the month XXXXXX gives 39. Day names run through 20 and the Haab through 365,
    // both multiples of 5, so a day name allows only Haab days with one remainder by 5: AHAW goes
    // with 8, IMIX with 9 and IK' with 10 or 20. The case for Haab day 20 therefore sets IK' too.
    const CheckCase cases[] = {
        {"start texts pass", 1, {}, 0},
        {"uinal above 17", 1, {{4, "18"}}, 4},
        {"katun above 19", 1, {{2, "20"}}, 2},
        {"lower index first", 1, {{4, "18"}, {2, "20"}}, 2},
        {"a star baktun is not range-checked", 1, {{1, "*99"}}, 0},
        {"Tzolkin number 0", 1, {{36, "00"}}, 36},
        {"Tzolkin number 14", 1, {{36, "14"}}, 36},
        {"Haab day 20 is allowed", 1, {{37, "IK'   "}, {38, "20"}}, 0},
        {"Haab day 21", 1, {{38, "21"}}, 38},
        {"blank month fails", 1, {{39, "      "}}, 39},
        {"a name cut to its field matches", 1, {{39, "K'ANK'"}}, 0},
        {"the old spelling is not a name in the new", 1, {{37, "AHAU  "}}, 37},
        {"day name and Haab day not fitting: the round", 1, {{37, "IMIX  "}}, 36},
        {"first pass before second pass", 1, {{37, "IMIX  "}, {39, "XXXXXX"}}, 39},
        {"western month", 2, {{29, "JANVIER "}}, 29},
        {"a month name with its blanks", 2, {{29, "JANUARY "}}, 0},
        {"western day 0", 2, {{30, "00"}}, 30},
        {"western day 32", 2, {{30, "32"}}, 30},
        {"second round of screen 2", 2, {{15, "IMIX  "}}, 14},
        {"screen 3 takes anything that may be missing", 3, {{6, "99"}, {7, "XYZ   "}, {11, "77"}}, 0},
        {"screen 3's starting Long Count is checked", 3, {{4, "18"}}, 4},
        {"screen 3 reads ?? as 0", 3, {{1, "??"}}, 0},
        {"screen 4 baktun", 4, {{6, "20"}}, 6},
        {"screen 5 second round", 5, {{6, "IK'   "}}, 5},
    };
    for (const CheckCase& k : cases) {
        SCOPED_TRACE(k.what);
        ScreenHarness h;
        h.Show(k.screen);
        for (const Edit& e : k.texts) h.Set(e.field, e.text);
        EXPECT_EQ(ValidateScreenFields(h.ctx).value_or(0), k.bad);
    }
}

// A name field holds the name's first six letters, then blanks: what the help tells users.
TEST(Validation, ANameFieldHoldsTheFirstSixLettersOfTheName) {
    struct Case { bool oldSpelling; const char* text; int bad; };
    // Both spellings are compared over all six places: "CHIK' " fails although the name begins
    // that way, and each spelling's text is refused under the other.
    const Case cases[] = {
        {false, "CHIK'C", 0}, {false, "CHIK' ", 37}, {false, "CHIKCH", 37},
        {true, "CHICCH", 0}, {true, "CHIK'C", 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScreenHarness h(c.oldSpelling);
        h.Show(1);
        h.Set(36, "05");  // 5 CHIK'CHAN fits Haab day 8 as 4 AHAW does
        h.Set(37, c.text);
        EXPECT_EQ(ValidateScreenFields(h.ctx).value_or(0), c.bad);
    }
    // YAX is also the beginning of the longer name, so the blanks after it matter: they tell the
    // whole short name from the cut long one.
    for (const char* month : {"YAX   ", "YAXK'I"}) {
        ScreenHarness h;
        h.Show(1);
        h.Set(39, month);
        EXPECT_EQ(ValidateScreenFields(h.ctx).value_or(0), 0) << month;
    }
    ScreenHarness h;
    h.Show(1);
    h.Set(39, "YAX'  ");
    // An empty optional never equals 39, so this also fails if the text is accepted.
    EXPECT_EQ(ValidateScreenFields(h.ctx), 39);
}

// A failing field does not end the clearing: fields after it lose their edit flags too.
TEST(Validation, EveryEditFlagIsClearedAlsoAfterAFailingField) {
    ScreenHarness h;
    h.Show(1);
    // Four tabs go 6, 7, 12, 13. Home returns to the first group, from where Shift+Tab wraps to
    // field 36 and two rights step into 37, whose text becomes "IHAW  ".
    Press(h, "{T}{T}{T}{T}5{H}{S}{R}{R}I");  // into fields 13 and 37
    // Without flags set beforehand, the loop at the end would pass without proving anything.
    ASSERT_EQ(h.state.activeFields[13].modified, 1);
    ASSERT_EQ(h.state.activeFields[37].modified, 1);
    // Field 4 comes before 13 and 37, so a check that returned at the first failure would leave
    // both flags set. Field 37 is now wrong too, but the lower index is reported.
    h.Set(4, "18");
    EXPECT_EQ(ValidateScreenFields(h.ctx), 4);
    for (int i = 1; i <= h.state.activeFieldCount; ++i)
        EXPECT_EQ(h.state.activeFields[i].modified, 0) << "field " << i;
}

TEST(Validation, ErrorPutsCursorOnTheFieldAndTheNextEnterClearsIt) {
    ScreenHarness h;
    h.Show(1);
    // Field 10 is the uinal of the first distance, where 17 is the highest value allowed.
    h.Set(10, "18");
    Press(h, "{N}");
    EXPECT_EQ(h.StatusLine(), kInputError);
    EXPECT_EQ(h.state.currentField, 10);
    EXPECT_EQ(h.state.cursorRow, 5);
    EXPECT_EQ(h.state.cursorColumn, 13);
    EXPECT_EQ(h.ui.screen.At(5, 13).fore, h.ui.colors.menuCursorFore + 16);
    EXPECT_TRUE(h.ui.functionKeysOn);
    EXPECT_EQ(h.At(7, 3, 15), "   .  .  .  .  ");  // the calculator did not run
    // No move is needed, as the error left the cursor on the field's first column. The distance is
    // now 17 uinals, which added to 07.10.00.00.00 gives the total below.
    Press(h, "17{N}");
    EXPECT_EQ(h.StatusLine(), std::string(40, ' '));
    EXPECT_EQ(h.At(7, 3, 15), " 07.10.00.17.00");
    EXPECT_EQ(h.state.activeFields[10].modified, 0);
}

TEST(Validation, GregorianYearZeroIsReportedOnTheMonth) {
    for (const DateFormat format : {DateFormat::Gregorian, DateFormat::Julian}) {
        ScreenHarness h;
        h.ctx.calendar.dateFormat = format;
        h.Show(2);
        h.Set(32, "0000");
        Press(h, "{N}");
        // Gregorian years go from -1 to 1, so year 0 is no date, and the error goes to field 29,
        // where the date's group starts. In the Julian format the same text passes and the cursor
        // stays on field 1.
        if (format == DateFormat::Gregorian) {
            EXPECT_EQ(h.StatusLine(), kInputError);
            EXPECT_EQ(h.state.currentField, 29);
            EXPECT_EQ(h.state.cursorColumn, 3);
        } else {
            EXPECT_EQ(h.StatusLine(), std::string(40, ' '));
            EXPECT_EQ(h.state.currentField, 1);
        }
    }
}

TEST(Recalculation, WindowIsClosedAndTheScreenRestoredAroundIt) {
    for (int screen = 1; screen <= 5; ++screen) {
        SCOPED_TRACE(screen);
        ScreenHarness h;
        h.Show(screen);
        Press(h, "{N}");
        // Rows 21-23 beside the window columns keep the layout after the window closed.
        ScreenHarness fresh;
        fresh.Show(screen);
        for (int row = 21; row <= 23; ++row) {
            // The compared columns must be ones the calculators leave alone. Screens 4 and 5 write
            // results from column 31 rightwards on these rows, so their left side is compared;
            // screen 1 has a running total on the left of row 23, so there it is the right side.
            const int from = screen >= 4 ? 1 : 45, length = screen >= 4 ? 30 : 30;
            EXPECT_EQ(h.At(row, from, length), fresh.At(row, from, length)) << "row " << row;
        }
        EXPECT_TRUE(h.ui.functionKeysOn);
        // Number 1 being free again shows that the window opened during the recalculation was
        // released.
        EXPECT_EQ(h.ui.toolkit.FindFreeWindow(), 1);
    }
}

// Thousands of random keys on every screen: in normal mode the cursor never leaves the
// fields, whatever is typed, moved or recalculated.
TEST(Editing, RandomKeysKeepTheCursorInsideAField) {
    // Mixes accepted and refused keys. "{" must stay out of this list, because Press would read it
    // as the start of a named key.
    const std::string typed = "0123456789 *?+-'AZKWabc\x08\x1b/";
    const char* moves[] = {"{L}", "{R}", "{U}", "{D}", "{H}", "{E}", "{T}", "{S}"};
    for (int screen = 1; screen <= 5; ++screen) {
        SCOPED_TRACE(screen);
        ScreenHarness h;
        h.ExpectAlerts(5000);  // any alert a random recalculation raises
        h.Show(screen);
        // A fixed seed for each screen makes a failure repeatable. The standard fixes the output
        // of mt19937 but not that of its distributions, which is a reason to keep the plain
        // remainders below.
        std::mt19937 random(1993u + static_cast<unsigned>(screen));
        for (int step = 0; step < 4000; ++step) {
            // Of 100 values, 45 move, 53 type and 2 press Enter, so about 80 of the 4000 steps
            // recalculate. Enter can also move the cursor, to a field that fails validation.
            const auto pick = static_cast<unsigned>(random() % 100);
            if (pick < 45) {
                Press(h, moves[random() % 8]);
            } else if (pick < 98) {
                const std::string key(1, typed[random() % typed.size()]);
                Press(h, key);
            } else {
                Press(h, "{N}");
            }
            const ScreenState& s = h.state;
            const FieldDef& f = s.activeFields[s.currentField];
            ASSERT_GE(s.currentField, 1);
            ASSERT_LE(s.currentField, s.activeFieldCount);
            ASSERT_EQ(s.cursorRow, f.row) << "step " << step;
            ASSERT_GE(s.cursorColumn, f.firstColumn) << "step " << step;
            ASSERT_LE(s.cursorColumn, f.lastColumn) << "step " << step;
            ASSERT_TRUE(IsCursorInCurrentField(s));
            // The mark has to follow the cursor after each step, whether the key moved it, was
            // refused or recalculated.
            ASSERT_EQ(h.ui.screen.At(s.cursorRow, s.cursorColumn).fore,
                      h.ui.colors.menuCursorFore + 16) << "step " << step;
        }
        // Texts keep their lengths through typing and the search's rewrites.
        for (int i = 1; i <= h.state.activeFieldCount; ++i)
            EXPECT_EQ(h.Text(i).size(),
                      std::string(BuiltInFields(*NumberToScreen(screen))[static_cast<std::size_t>(i - 1)].text).size())
                << "field " << i;
    }
}

}  // namespace
}  // namespace tunk

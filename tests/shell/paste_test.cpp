// A date pasted into the terminal goes into the field group under the cursor, by the rules of
// restoring a memory; anything else beeps and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/harness.h"

namespace tunk::testing {
namespace {

// Each test plays a script of keys and pastes through a Harness, lets the run finish, then reads
// the final screen cells, status line and beep count. A Where holds the keys that lead to a group
// and the cells to read there; PasteRun adds the paste after those keys and runs. Accepted pastes
// are compared with the expected cells, refused ones with a second run that has the same keys and
// no paste. The last tests put the paste, or a memory restore, after mode and box keys.
constexpr const char* kRecalcNeeded = "  Recalculation Needed (Press    Enter)  ";

// The cells are compared whole, so an expected text must be exactly length characters, padding
// included. A Calendar Round takes 19: 2 for the number, a blank, 6 for the name, a blank, 2 and a
// blank and 6 again.
struct Where {
    std::vector<KeyEvent> keys;  // from start-up to the group
    int row, column, length;     // the cells the group shows
};


// No keys: the cursor is in this group at start-up. Its 15 cells are one for the era mark and 14
// for the five two-digit places with their dots, which is why groups without that column use 14.
const Where kStartLongCount{{}, 3, 3, 15};                                   // screen 1, era column
const Where kSign1{{Key(kKeyTab)}, 4, 9, 1};                                  // screen 1, sign of DN 1
const Where kDistance1{{Key(kKeyTab), Key(kKeyTab)}, 5, 4, 14};               // screen 1, DN 1
const Where kCrList{{Scan(kScanShiftTab)}, 3, 51, 19};                        // screen 1, CR/LC
const Where kCr2{{Scan(kScanF2)}, 4, 3, 19};                                  // screen 2, CR + DN
const Where kDistance2{{Scan(kScanF2), Key(kKeyTab)}, 4, 27, 14};             // screen 2, no sign
const Where kDayCount{{Scan(kScanF2), Key(kKeyTab), Key(kKeyTab), Key(kKeyTab), Key(kKeyTab),
                       Key(kKeyTab)}, 12, 3, 8};                              // screen 2, Digits
const Where kMissingCr{{Scan(kScanF3), Key(kKeyTab)}, 4, 38, 19};             // screen 3
const Where kMissingLc{{Scan(kScanF3), Key(kKeyTab), Key(kKeyTab)}, 5, 38, 14};
const Where kFactorsLc{{Scan(kScanF4), Key(kKeyTab)}, 3, 6, 14};              // screen 4
const Where kFactorsCr{{Scan(kScanF5)}, 2, 5, 19};                            // screen 5

// The constructor does the whole run, so a test only reads the outcome from h afterwards.
struct PasteRun {
    Harness h;
    PasteRun(const Where& w, const std::string& text) {
        h.Add(w.keys);
        h.Add(KeyEvent::Paste(text));
        h.Run();
    }
};

TEST(Paste, DatesGoIntoTheGroupsThatTakeThem) {
    struct Case { const char* name; Where where; std::string text; std::string shown; };
    // Long Count places come out padded to two digits, and the era cell is blank unless the text
    // starts with a star. Names are cut or padded to six characters: Chik'chan shows as CHIK'C,
    // Pohp as POHP and two blanks. In the typographic case the three escaped bytes are one UTF-8
    // apostrophe; the n after them is no hex digit, so it ends the last escape.
    const Case cases[] = {
        {"LC into era column", kStartLongCount, "9.12.11.5.18", " 09.12.11.05.18"},
        {"LC before the base", kStartLongCount, "*9.12.11.5.18", "*09.12.11.05.18"},
        {"LC with zeros, blanks around", kStartLongCount, "  09.12.11.05.18\n", " 09.12.11.05.18"},
        {"LC into a distance", kDistance1, "0.0.1.0.0", "00.00.01.00.00"},
        {"LC into a distance without sign", kDistance2, "0.2.12.13.0", "00.02.12.13.00"},
        {"LC into a missing-parts LC", kMissingLc, "9.12.11.5.18", "09.12.11.05.18"},
        {"LC into the factors screen", kFactorsLc, "10.0.0.0.0", "10.00.00.00.00"},
        {"CR new spelling", kCrList, "13 Chik'chan 3 Yaxk'in", "13 CHIK'C 03 YAXK'I"},
        {"CR old spelling, any case", kCrList, "4 ahau 8 cumku", "04 AHAW   08 KUMK'U"},
        {"CR apostrophes left out", kCr2, "1 kan 12 kankin", "01 K'AN   12 K'ANK'"},
        {"CR as the screen shows it", kFactorsCr, "04 AHAW   08 KUMK'U", "04 AHAW   08 KUMK'U"},
        {"CR with typographic apostrophe", kFactorsCr, "9 Etz\xE2\x80\x99nab 1 Pohp", "09 ETZ'NA 01 POHP  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasteRun r(c.where, c.text);
        EXPECT_EQ(r.h.Text(c.where.row, c.where.column, c.where.length), c.shown);
        // The status shows that the paste counted as an edit whose results are not computed yet.
        EXPECT_EQ(r.h.Status(), kRecalcNeeded);
        EXPECT_EQ(r.h.term.beeps, 0);
    }
}

TEST(Paste, ASignedDistanceFillsTheSignAndThePlaces) {
    // The sign and the places are separate groups, yet the outcome must be the same whichever of
    // the two holds the cursor.
    for (const Where& w : {kSign1, kDistance1}) {
        PasteRun r(w, "-0.2.12.13.0");
        EXPECT_EQ(r.h.Text(4, 9, 1), "-");
        EXPECT_EQ(r.h.Text(5, 4, 14), "00.02.12.13.00");
        EXPECT_EQ(r.h.Status(), kRecalcNeeded);
        EXPECT_EQ(r.h.term.beeps, 0);
    }
    // Enter then computes with it: 07.10.00.00.00 - 00.02.12.13.00.
    Harness h;
    // The 13 uinals need a borrowed tun, worth 18, so 18 - 13 = 5. The tuns then give 20 - 1 - 12
    // = 7 with a borrowed katun, and the katuns 10 - 1 - 2 = 7, hence 7.7.7.5.0.
    h.Add({Key(kKeyTab), KeyEvent::Paste("-0.2.12.13.0"), Key(kKeyEnter)});
    h.Run();
    EXPECT_EQ(h.Text(7, 3, 15), " 07.07.07.05.00");
}

TEST(Paste, AnythingElseBeepsAndChangesNothing) {
    struct Case { const char* name; Where where; std::string text; };
    // Some refusals sit right beside an accepted form: one trailing newline is fine but a second
    // line is not, and a signed distance needs a group with a sign field. Others are just out of
    // range, such as uinal 18, where the highest is 17.
    const Case cases[] = {
        {"words", kStartLongCount, "hello"},
        {"empty", kStartLongCount, ""},
        {"uinal 18", kStartLongCount, "9.12.11.18.0"},
        {"baktun 20", kStartLongCount, "20.0.0.0.0"},
        {"four places", kStartLongCount, "9.12.11.5"},
        {"three digits", kStartLongCount, "9.12.11.5.018"},
        {"two lines", kStartLongCount, "9.12.11.5.18\n9.12.11.5.18"},
        {"CR into a LC group", kStartLongCount, "4 Ahaw 8 Kumk'u"},
        {"LC into a CR group", kCrList, "9.12.11.5.18"},
        {"era mark without column", kFactorsLc, "*9.12.11.5.18"},
        {"era mark on a CR", kCrList, "*4 Ahaw 8 Kumk'u"},
        {"signed distance, no sign field", kDistance2, "-0.2.12.13.0"},
        {"signed distance into a LC", kStartLongCount, "+0.2.12.13.0"},
        {"LC into the sign", kSign1, "0.2.12.13.0"},
        {"LC into a day count", kDayCount, "9.12.11.5.18"},
        {"CR into a missing-parts CR", kMissingCr, "4 Ahaw 8 Kumk'u"},
        {"number 14", kCrList, "14 Ahaw 8 Kumk'u"},
        {"number 0", kCrList, "0 Ahaw 8 Kumk'u"},
        {"Haab day 20", kCrList, "4 Ahaw 20 Kumk'u"},
        {"unknown name", kCrList, "4 Ahawx 8 Kumk'u"},
        {"three words", kCrList, "4 Ahaw 8"},
        {"five words", kCrList, "4 Ahaw 8 Kumk'u 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference run takes the same keys without the paste, so a row that differs can only
        // come from the paste.
        Harness plain;
        plain.Add(c.where.keys);
        plain.Run();
        PasteRun r(c.where, c.text);
        EXPECT_EQ(r.h.term.beeps, 1);
        // Comparing whole rows also catches a changed status line or a stray edit in another
        // group.
        for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(r.h.Row(row), plain.Row(row)) << row;
    }
}

TEST(Paste, BeepsInTheModesThatPointAtTheScreenAndWhenCut) {
    {
        Harness h;
        // The cursor has not left the era column, which takes this same text in the first test, so
        // the beep comes from the mode.
        h.Add({Alt('T'), KeyEvent::Paste("9.12.11.5.18")});  // Save mode
        h.Run();
        EXPECT_EQ(h.term.beeps, 1);
        EXPECT_EQ(h.Text(3, 3, 15), " 07.10.00.00.00");
    }
    {
        KeyEvent cut = KeyEvent::Paste("9.12.11.5.18");
        // The text is a complete, valid date; with the flag set it must still be refused rather
        // than entered.
        cut.cut = true;
        Harness h;
        h.Add(cut);
        h.Run();
        EXPECT_EQ(h.term.beeps, 1);
        EXPECT_EQ(h.Text(3, 3, 15), " 07.10.00.00.00");
    }
}

// A "Press any key" box takes a paste as a key: it closes and nothing else happens.
TEST(Paste, AnOpenBoxOnlyClosesOnAPaste) {
    Harness h;
    // Enter brings up the box, and the paste is the event that answers it.
    h.Add({Alt('V'), Key('q'), Key(kKeyEnter), KeyEvent::Paste("9.12.11.5.18")});
    h.Run();
    // No beep here: the paste is used up as a key and is not judged as a date.
    EXPECT_EQ(h.term.beeps, 0);
    EXPECT_TRUE(h.app->screens.modes.quick.active);
    EXPECT_FALSE(h.app->screens.modes.quick.resultShown);
    EXPECT_NE(h.Text(12, 44, 15), " 07.10.00.00.00");  // the result window is gone
    EXPECT_EQ(h.Text(3, 3, 15), " 07.10.00.00.00");
}

TEST(Paste, RestoreFromMemoryStillTakesTheGroupsRule) {
    // The shared rule, from the memory side: a saved Long Count into screen 4's first group.
    Harness h;
    h.Add({Alt('T')});
    // The start group is at row 3, column 3, so 36 steps right reach column 39 and the one step
    // down reaches row 4.
    h.Add(std::vector<KeyEvent>(36, Scan(kScanRight)));  // to the result on row 4, column 39
    h.Add({Scan(kScanDown), Key(kKeyEnter), Scan(kScanF4), Alt('F')});
    h.Run();
    // The group has no era column, so the saved date fills 14 cells with no leading mark.
    EXPECT_EQ(h.Text(2, 6, 14), "07.10.05.03.00");
    EXPECT_EQ(h.Status(), kRecalcNeeded);
}

}  // namespace
}  // namespace tunk::testing

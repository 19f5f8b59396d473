/*
 * Puts names into the stored field texts of screens 2 and 3, converts them from one spelling to
 * the other and reads the texts back. The conversion looks each text up in the current names and
 * writes the name at the same place in the new ones, so a text that is no current name stays as
 * typed. The tables are examined directly; neither screen is shown.
 */
#include <string>

#include <gtest/gtest.h>

#include "screen_harness.h"

namespace tunk {
namespace {

// Screen 2's first Calendar Round: day name in field 2, month in field 4; screen 3's day name
// and month take "?" as well.
TEST(RespellNameFields, NamesFollowTheSpellingAndAnythingElseStaysAsTyped) {
    // Texts are six characters wide: CHIK'CHAN is stored as CHIK'C and must still be recognised,
    // becoming CHICCH. A five-letter "CUMKU" without padding is found too.
    struct Case { bool toOld; std::string day, month, dayAfter, monthAfter; };
    const Case cases[] = {
        {true, "K'AN  ", "KUMK'U", "KAN   ", "CUMKU "},
        {true, "CHIK'C", "YAXK'I", "CHICCH", "YAXKIN"},
        {true, "AHAW  ", "WAYEB ", "AHAU  ", "UAYEB "},
        {true, "OK    ", "SAK   ", "OC    ", "ZAK   "},
        {true, "IMIX  ", "XUL   ", "IMIX  ", "XUL   "},
        {true, "KAN   ", "CUMKU ", "KAN   ", "CUMKU "},  // already old: no new name
        {true, "XYZ   ", "?     ", "XYZ   ", "?     "},
        {false, "KAN   ", "CUMKU", "K'AN  ", "KUMK'U"},
        {false, "CHICCH", "UAYEB ", "CHIK'C", "WAYEB "},
        {false, "AHAU  ", "POP   ", "AHAW  ", "POHP  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day + "/" + c.month);
        // The harness starts in the spelling opposite to the target, so h.names holds the names to
        // convert from.
        ScreenHarness h(c.toOld ? false : true);
        ScreenFieldTable& conversions = h.state.tables[2];
        conversions.records[2].text = c.day;
        conversions.records[4].text = c.month;
        h.state.tables[3].records[7].text = c.day;
        h.state.tables[3].records[9].text = c.month;
        const NameTables to = NamesForSpelling(c.toOld ? "OLD" : "NEW");
        RespellNameFields(h.state, h.names, to);
        EXPECT_EQ(conversions.records[2].text, c.dayAfter);
        EXPECT_EQ(conversions.records[4].text, c.monthAfter);
        EXPECT_EQ(h.state.tables[3].records[7].text, c.dayAfter);
        EXPECT_EQ(h.state.tables[3].records[9].text, c.monthAfter);
        EXPECT_EQ(conversions.records[1].text, "04");  // a number is no name
    }
}

TEST(RespellNameFields, QuestionMarksOfTheMissingPartsScreenStay) {
    ScreenHarness h;
    RespellNameFields(h.state, h.names, NamesForSpelling("OLD"));
    EXPECT_EQ(h.state.tables[3].records[7].text, "??????");
    // The initial month was a known name, so it changes, and is now padded to six characters.
    EXPECT_EQ(h.state.tables[3].records[9].text, "CUMKU ");
}

}  // namespace
}  // namespace tunk

#include <gtest/gtest.h>

#include "ui/text_layout.h"

namespace tunk {
namespace {

using Rows = std::vector<std::string>;

TEST(TextLayout, SplitAtBars) {
    EXPECT_EQ(SplitAtBars("one"), Rows({"one"}));
    EXPECT_EQ(SplitAtBars("a|b||c|"), Rows({"a", "b", "", "c", ""}));
}

TEST(TextLayout, Wrapping) {
    struct Case { const char* text; int width, first; bool atBlanks; Rows rows; };
    const Case cases[] = {
        {"abcdefgh", 3, 1, false, {"abc", "def", "gh"}},
        {"abcdef", 3, 1, false, {"abc", "def"}},  // an exact fit makes no empty row
        {"abcdef", 3, 3, false, {"a", "bcd", "ef"}},
        {"abc", 3, 5, false, {"", "abc"}},        // starting past the edge
        {"", 5, 1, true, {""}},
        {"the quick brown fox", 10, 1, true, {"the quick", "brown fox"}},
        {"the quick brown fox", 9, 1, true, {"the quick", "brown fox"}},
        {"  leading blanks stay", 30, 1, true, {"  leading blanks stay"}},
        {"one    two", 5, 1, true, {"one", "two"}},  // blanks at the break are dropped
        {"abcdefghijkl mn", 5, 1, true, {"abcde", "fghij", "kl mn"}},
        {"xy abcdef", 5, 1, true, {"xy", "abcde", "f"}},
        {"word", 10, 8, true, {"", "word"}},
        {"trailing  ", 10, 1, true, {"trailing  "}},
        {"ab   ", 4, 1, true, {"ab  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapText(c.text, c.width, c.first, c.atBlanks), c.rows);
    }
}

TEST(TextLayout, WrappingKeepsEveryCharacter) {
    // By character nothing is lost; at blanks only blanks are.
    const std::string text = "Kintuun Reckoner counts days in baktuns, katuns, tuns, uinals and kins.";
    for (int width = 1; width <= 40; ++width) {
        std::string joined, blanks;
        for (const auto& row : WrapText(text, width, 1, false)) {
            EXPECT_LE(static_cast<int>(row.size()), width);
            joined += row;
        }
        EXPECT_EQ(joined, text);
        std::string words;
        for (const auto& row : WrapText(text, width, 1, true)) {
            EXPECT_LE(static_cast<int>(row.size()), width);
            for (char ch : row) if (ch != ' ') words += ch;
        }
        for (char ch : text) if (ch != ' ') blanks += ch;
        EXPECT_EQ(words, blanks) << width;
    }
}

}  // namespace
}  // namespace tunk

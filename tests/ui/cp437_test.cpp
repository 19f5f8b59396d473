#include <gtest/gtest.h>

#include <set>

#include "ui/cp437.h"

namespace tunk {
namespace {

TEST(Cp437, FramePiecesAreBoxDrawingCharacters) {
    // Single and double frames have different Unicode characters but share their LineChar: 0xDA
    // and 0xC9 are both kUpperLeft. The mixed tees 0xC7 and 0xB6 likewise count as plain tees.
    struct Case { std::uint8_t code; char32_t u; LineChar line; };
    const Case cases[] = {
        {0xDA, U'\u250C', LineChar::kUpperLeft},  {0xC4, U'\u2500', LineChar::kHorizontal},
        {0xBF, U'\u2510', LineChar::kUpperRight}, {0xB3, U'\u2502', LineChar::kVertical},
        {0xC0, U'\u2514', LineChar::kLowerLeft},  {0xD9, U'\u2518', LineChar::kLowerRight},
        {0xC9, U'\u2554', LineChar::kUpperLeft},  {0xCD, U'\u2550', LineChar::kHorizontal},
        {0xBB, U'\u2557', LineChar::kUpperRight}, {0xBA, U'\u2551', LineChar::kVertical},
        {0xC8, U'\u255A', LineChar::kLowerLeft},  {0xBC, U'\u255D', LineChar::kLowerRight},
        {0xC3, U'\u251C', LineChar::kTeeRight},   {0xB4, U'\u2524', LineChar::kTeeLeft},
        {0xC7, U'\u255F', LineChar::kTeeRight},   {0xB6, U'\u2562', LineChar::kTeeLeft},
        {0xC5, U'\u253C', LineChar::kCross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(Cp437ToUnicode(c.code), c.u);
        EXPECT_EQ(Cp437ToLineChar(c.code), c.line);
    }
    // Every code from 0xB3 to 0xDA draws a box piece of U+2500-U+257F.
    for (int code = 0xB3; code <= 0xDA; ++code) {
        EXPECT_GE(Cp437ToUnicode(static_cast<std::uint8_t>(code)), U'\u2500') << code;
        EXPECT_LE(Cp437ToUnicode(static_cast<std::uint8_t>(code)), U'\u257F') << code;
    }
}

TEST(Cp437, TableIsComplete) {
    // Codes 1-255 show 255 different characters, and typing one gives its code back.
    std::set<char32_t> seen;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end. Code 0 is left out: it shows a blank, as code 32 does, so it could not be got back from
    // its character.
    for (int code = 1; code < 256; ++code) {
        const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(code));
        seen.insert(u);
        // A character missing from the way back gives an empty optional, which is unequal to any
        // code and so fails here.
        EXPECT_EQ(UnicodeToCp437(u), code) << code;
        const char a = Cp437ToAscii(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(a >= 32 && a < 127) << code;
    }
    EXPECT_EQ(seen.size(), 255u);
    EXPECT_EQ(Cp437ToUnicode(0), U' ');
    EXPECT_EQ(Cp437ToUnicode('A'), U'A');
    EXPECT_EQ(Cp437ToUnicode(0x82), U'\u00E9');
    EXPECT_EQ(Cp437ToUnicode(0xE1), U'\u00DF');
    // Codes below 32 stand for their screen symbols, not control characters: 7 is a bullet, not a
    // bell.
    EXPECT_EQ(Cp437ToUnicode(0x07), U'\u2022');
    // The euro sign is not in this code page, so there is no code to return.
    EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());
}

TEST(Cp437, AsciiStandIns) {
    EXPECT_EQ(Cp437ToAscii('q'), 'q');
    EXPECT_EQ(Cp437ToAscii(0x82), 'e');   // é
    EXPECT_EQ(Cp437ToAscii(0xA5), 'N');   // Ñ
    // Frames keep their shape in ASCII: horizontals become '-', verticals '|' and corners '+',
    // with double lines treated like single ones.
    EXPECT_EQ(Cp437ToAscii(0xC4), '-');
    EXPECT_EQ(Cp437ToAscii(0xBA), '|');
    EXPECT_EQ(Cp437ToAscii(0xC9), '+');
    EXPECT_EQ(Cp437ToAscii(0x00), ' ');
    // Letters and signs that have a look-alike in ASCII take it rather than '?'.
    EXPECT_EQ(Cp437ToAscii(0x91), 'a');   // æ
    EXPECT_EQ(Cp437ToAscii(0xE0), 'a');   // α
    EXPECT_EQ(Cp437ToAscii(0xE6), 'u');   // µ
    EXPECT_EQ(Cp437ToAscii(0xEA), 'O');   // Ω
    EXPECT_EQ(Cp437ToAscii(0xF6), '/');   // ÷
    EXPECT_EQ(Cp437ToAscii(0xF7), '~');   // ≈
    EXPECT_EQ(Cp437ToAscii(0x1D), '-');   // ↔
    EXPECT_EQ(Cp437ToAscii(0x03), '*');   // ♥
}

}  // namespace
}  // namespace tunk

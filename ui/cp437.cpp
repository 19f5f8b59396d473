/*
 * Translates one 8-bit screen code into three forms a terminal may be able to show, and a Unicode
 * character back into a code. Two of the forward translations index 256-entry tables directly, so
 * an entry's position is its code and inserting or dropping one would shift the rest. The
 * line-drawing translation searches a short list of pairs instead, since many codes have no such
 * piece. The way back searches the same Unicode table that the forward direction reads, so the two
 * cannot drift apart. The tables are constant and no call depends on an earlier one.
 */
#include "ui/cp437.h"

#include <array>
#include <utility>

namespace tunk {

namespace {

// Codes 1-31 and 127 show the PC's graphic glyphs, as text-mode video does; code 0 shows blank.
constexpr std::array<char32_t, 256> kUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// What a terminal without Unicode can show: accented letters lose the accent, Greek letters
// and symbols take the Latin letter or sign they look like, frame pieces become + - |,
// shading and blocks become #; '?' only where nothing comes close.
constexpr std::array<char, 256> kAscii = {
    ' ', 'o', 'o', '*', '*', '*', '*', '*', '#', 'o', '#', '?', '?', '?', '?', '*',  // 00
    '>', '<', '|', '!', 'P', 'S', '-', '|', '^', 'v', '>', '<', 'L', '-', '^', 'v',  // 10
    ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',  // 20
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ';', '<', '=', '>', '?',  // 30
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',  // 40
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '[', '\\', ']', '^', '_',  // 50
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',  // 60
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', '?',  // 70
    'C', 'u', 'e', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'i', 'i', 'i', 'A', 'A',  // 80
    'E', 'a', 'A', 'o', 'o', 'o', 'u', 'u', 'y', 'O', 'U', 'c', 'L', 'Y', 'P', 'f',  // 90
    'a', 'i', 'o', 'u', 'n', 'N', 'a', 'o', '?', '-', '-', '?', '?', '!', '<', '>',  // A0
    '#', '#', '#', '|', '+', '+', '+', '+', '+', '+', '|', '+', '+', '+', '+', '+',  // B0
    '+', '+', '+', '+', '-', '+', '+', '+', '+', '+', '+', '+', '+', '-', '+', '+',  // C0
    '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '#', '#', '#', '#', '#',  // D0
    'a', 's', 'G', 'p', 'S', 's', 'u', 't', 'F', 'O', 'O', 'd', '8', 'f', 'e', 'n',  // E0
    '=', '+', '>', '<', '|', '|', '/', '~', 'o', '.', '.', 'v', 'n', '2', '#', ' ',  // F0
};

// Several codes share one piece because LineChar does not tell single, double and mixed frames
// apart: 0xDA, 0xC9, 0xD5 and 0xD6 all become kUpperLeft. In the same way the three shades become
// kShade, and the full and half blocks become kBlock, so a code cannot be recovered from its
// piece. Codes are listed in ascending order, each once.
constexpr std::pair<std::uint8_t, LineChar> kLineChars[] = {
    {0x04, LineChar::kDiamond}, {0x07, LineChar::kBullet}, {0x10, LineChar::kArrowRight},
    {0x11, LineChar::kArrowLeft}, {0x18, LineChar::kArrowUp}, {0x19, LineChar::kArrowDown},
    {0x1A, LineChar::kArrowRight}, {0x1B, LineChar::kArrowLeft}, {0x1E, LineChar::kArrowUp},
    {0x1F, LineChar::kArrowDown}, {0x9C, LineChar::kSterling}, {0xB0, LineChar::kShade},
    {0xB1, LineChar::kShade}, {0xB2, LineChar::kShade}, {0xB3, LineChar::kVertical},
    {0xB4, LineChar::kTeeLeft}, {0xB5, LineChar::kTeeLeft}, {0xB6, LineChar::kTeeLeft},
    {0xB7, LineChar::kUpperRight}, {0xB8, LineChar::kUpperRight}, {0xB9, LineChar::kTeeLeft},
    {0xBA, LineChar::kVertical}, {0xBB, LineChar::kUpperRight}, {0xBC, LineChar::kLowerRight},
    {0xBD, LineChar::kLowerRight}, {0xBE, LineChar::kLowerRight}, {0xBF, LineChar::kUpperRight},
    {0xC0, LineChar::kLowerLeft}, {0xC1, LineChar::kTeeUp}, {0xC2, LineChar::kTeeDown},
    {0xC3, LineChar::kTeeRight}, {0xC4, LineChar::kHorizontal}, {0xC5, LineChar::kCross},
    {0xC6, LineChar::kTeeRight}, {0xC7, LineChar::kTeeRight}, {0xC8, LineChar::kLowerLeft},
    {0xC9, LineChar::kUpperLeft}, {0xCA, LineChar::kTeeUp}, {0xCB, LineChar::kTeeDown},
    {0xCC, LineChar::kTeeRight}, {0xCD, LineChar::kHorizontal}, {0xCE, LineChar::kCross},
    {0xCF, LineChar::kTeeUp}, {0xD0, LineChar::kTeeUp}, {0xD1, LineChar::kTeeDown},
    {0xD2, LineChar::kTeeDown}, {0xD3, LineChar::kLowerLeft}, {0xD4, LineChar::kLowerLeft},
    {0xD5, LineChar::kUpperLeft}, {0xD6, LineChar::kUpperLeft}, {0xD7, LineChar::kCross},
    {0xD8, LineChar::kCross}, {0xD9, LineChar::kLowerRight}, {0xDA, LineChar::kUpperLeft},
    {0xDB, LineChar::kBlock}, {0xDC, LineChar::kBlock}, {0xDD, LineChar::kBlock},
    {0xDE, LineChar::kBlock}, {0xDF, LineChar::kBlock}, {0xE3, LineChar::kPi},
    {0xF1, LineChar::kPlusMinus}, {0xF2, LineChar::kGreaterEqual}, {0xF3, LineChar::kLessEqual},
    {0xF8, LineChar::kDegree}, {0xF9, LineChar::kBullet}, {0xFA, LineChar::kBullet},
    {0xFE, LineChar::kBlock},
};

}  // namespace

// No range check is needed: a uint8_t reaches at most 255, the last entry. Code 0xC9, for example,
// gives U+2554, the double upper left corner.
char32_t Cp437ToUnicode(std::uint8_t code) { return kUnicode[code]; }

// Always yields exactly one char, so a row of cells keeps its width. The result is lossy: 0x82,
// 0x88, 0x89 and 0x8A are different accented letters and all give 'e'.
char Cp437ToAscii(std::uint8_t code) { return kAscii[code]; }

// The result names a piece and not a character to print; turning it into something the terminal
// can draw is left to the caller.
LineChar Cp437ToLineChar(std::uint8_t code) {
    // The first match wins, so a second row for the same code would have no effect. As the codes
    // are unique, the order of the rows does not change the result.
    for (const auto& [c, kind] : kLineChars)
        if (c == code) return kind;
    // An ordinary outcome and not an error: the letter 'A', 0x41, has no row and ends here.
    return LineChar::kNone;
}

// Undoes Cp437ToUnicode for codes 1-255, whose table entries are all different: 0x82 gives U+00E9,
// and U+00E9 gives 0x82 again. Code 0 is the exception, since its blank comes back as 32.
std::optional<std::uint8_t> UnicodeToCp437(char32_t u) {
    // Printable ASCII has the same number in both sets, so it skips the search. 0x7F is left out
    // because code 127 shows U+2302; that character is found by the loop below.
    if (u >= 0x20 && u < 0x7F) return static_cast<std::uint8_t>(u);
    // Code 0 and code 32 both show a blank; typing a blank means 32.
    for (int code = 1; code < 256; ++code)
        if (kUnicode[code] == u) return static_cast<std::uint8_t>(code);
    // Control characters end here too, as the table holds glyphs for codes 1-31: U+0009 has no
    // entry, while U+25CB gives code 9. Only exact matches count, so Greek beta U+03B2 is not
    // found although 0xE1, listed as U+00DF, looks much like it.
    return std::nullopt;
}

}  // namespace tunk

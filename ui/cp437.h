#pragma once
// The PC's 8-bit character set (code page 437) as a terminal can show it.
#include <cstdint>
#include <optional>

namespace tunk {

// The frame, shading and symbol pieces a terminal's line-drawing set (curses ACS) can stand in
// for when the locale has no Unicode.
enum class LineChar : std::uint8_t {
    kNone, kUpperLeft, kUpperRight, kLowerLeft, kLowerRight, kHorizontal, kVertical,
    kTeeRight, kTeeLeft, kTeeDown, kTeeUp, kCross, kShade, kBlock, kBullet, kDiamond, kDegree,
    kPlusMinus, kArrowUp, kArrowDown, kArrowLeft, kArrowRight, kLessEqual, kGreaterEqual, kPi,
    kSterling,
};

// The Unicode character of a CP437 code (all 256 codes; 0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t code);
// A printable ASCII stand-in: the letter without its accent, + - | for frames, '?' otherwise.
char Cp437ToAscii(std::uint8_t code);
// The line-drawing piece for a frame or symbol code, kNone for the others. A tee is named by
// the side its stem points to (kTeeRight is the left-hand tee of a separator, like 0xC3).
LineChar Cp437ToLineChar(std::uint8_t code);
// The CP437 code of a typed character, none when the code page lacks it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t u);

}  // namespace tunk

#pragma once
// Frames in the CP437 box-drawing codes.
#include <cstdint>

#include "ui/text_screen.h"

namespace tunk {

struct FrameChars {
    std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
    std::uint8_t teeLeft, teeRight;  // where a separator meets the left and right sides
};
inline constexpr FrameChars kSingleFrame{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0xC3, 0xB4};
// A double frame takes a single-line separator with double-to-single tees, as PC dialogs do.
inline constexpr FrameChars kDoubleFrame{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xC7, 0xB6};
inline constexpr std::uint8_t kSeparatorLine = 0xC4;

// border 2 is double, anything else single.
inline const FrameChars& FrameOf(int border) { return border == 2 ? kDoubleFrame : kSingleFrame; }

// A frame whose corners stand at (top, left) and (bottom, right); the inside is not touched.
void DrawFrame(TextScreen& screen, int top, int left, int bottom, int right, int fore, int back,
               int border);
// A line on `row` between the frame columns left and right, joined to a frame of `border`
// (0: no frame, the line only).
void DrawSeparator(TextScreen& screen, int row, int left, int right, int fore, int back, int border);

}  // namespace tunk

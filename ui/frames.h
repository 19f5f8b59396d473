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

// The line a window is framed with; None draws no frame.
enum class Border : std::uint8_t { None, Single, Double };

// Border::Double is double, anything else single.
inline const FrameChars& FrameOf(Border border) {
    return border == Border::Double ? kDoubleFrame : kSingleFrame;
}

// A frame whose corners stand at (top, left) and (bottom, right); the inside is not touched.
void DrawFrame(TextScreen& screen, int top, int left, int bottom, int right, int fore, int back,
               Border border);
// A line on `row` between the frame columns left and right, joined to a frame of `border`
// (Border::None: no frame, the line only).
void DrawSeparator(TextScreen& screen, int row, int left, int right, int fore, int back,
                   Border border);

}  // namespace tunk

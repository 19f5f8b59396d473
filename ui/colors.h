#pragma once
// The 18 colour settings every drawing uses, in palette order.
#include <array>
#include <cstdint>

namespace tunk {

using Palette = std::array<std::int16_t, 18>;  // entries 1-18 at [0]-[17]

struct ColorSettings {
    int screenFore = 14, screenBack = 1;
    int fieldFore = 0, fieldBack = 7;
    int noticeFore = 12, noticeBack = 7;
    int hintFore = 11, hintBack = 1;
    int titleFore = 10, titleBack = 1;
    int borderColor = 1;
    int menuFore = 14, menuBack = 7, menuAccent = 12, menuDisabled = 8;
    int menuCursorFore = 15, menuCursorBack = 0, menuCursorAccent = 12;
};

// Copies the 18 entries into the colour settings.
void ApplyPalette(const Palette& palette, ColorSettings& colors);

}  // namespace tunk

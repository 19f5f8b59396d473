#pragma once
// The settings record and its two colour palettes.
#include <array>
#include <cstdint>
#include <string>

#include "calendar/western.h"

namespace tunk {

// The 18 colours of the colour settings (ui/colors.h), entries 1-18 at [0]-[17].
using Palette = std::array<std::int16_t, 18>;

// The built-in palettes, entries 1-18 in the order of ColorSettings.
inline constexpr Palette kColorPalette{14, 1, 0, 7, 12, 7, 11, 1, 10, 1, 1, 14, 7, 12, 8, 15, 0, 12};
inline constexpr Palette kMonochromePalette{0, 7, 0, 7, 15, 0, 0, 7, 7, 0, 7, 7, 0, 7, 0, 15, 0, 15};

struct Settings {
    std::int32_t jdnCorrelation = kGmt2Correlation;
    std::string dateFormat = "GREGORIAN";
    std::string spellingStyle = "NEW";
    std::string printDestination = "LPT1:";
    std::string formFeedAfterPrint = "Y";
    std::string displayType = "C";
    // A fresh record carries the built-in palettes, so a default profile is right even before
    // start-up fills them.
    Palette colorPalette = kColorPalette;
    Palette monoPalette = kMonochromePalette;

    CalendarSettings Calendar() const { return {jdnCorrelation, DateFormatOf(dateFormat)}; }
    bool OldSpelling() const { return spellingStyle == "OLD"; }
};

void FillColorPalette(Palette& palette);
void FillMonochromePalette(Palette& palette);
// The palette of the display type: colorPalette for "C", monoPalette for anything else.
const Palette& ActivePalette(const Settings& settings);

}  // namespace tunk

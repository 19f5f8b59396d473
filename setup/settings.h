#pragma once
// The settings record and its two colour palettes.
#include <cstdint>
#include <string>

#include "calendar/western.h"
#include "ui/colors.h"

namespace tunk {

struct Settings {
    std::int32_t jdnCorrelation = 584285;
    std::string dateFormat = "GREGORIAN";
    std::string spellingStyle = "NEW";
    std::string printDestination = "LPT1:";
    std::string formFeedAfterPrint = "Y";
    std::string displayType = "C";
    Palette colorPalette{};
    Palette monoPalette{};

    CalendarSettings Calendar() const { return {jdnCorrelation, DateFormatOf(dateFormat)}; }
    bool OldSpelling() const { return spellingStyle == "OLD"; }
};

void FillColorPalette(Palette& palette);
void FillMonochromePalette(Palette& palette);
// The palette of the display type: colorPalette for "C", monoPalette for anything else.
const Palette& ActivePalette(const Settings& settings);

}  // namespace tunk

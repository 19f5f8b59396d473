#pragma once
// The colour settings every drawing uses, taken from a palette of the settings.
#include "setup/settings.h"
#include "ui/colors.h"

namespace tunk {

// Copies the 18 entries into the colour settings.
void ApplyPalette(const Palette& palette, ColorSettings& colors);

}  // namespace tunk

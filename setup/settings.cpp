#include "setup/settings.h"

namespace tunk {

void FillColorPalette(Palette& palette) { palette = kColorPalette; }

void FillMonochromePalette(Palette& palette) { palette = kMonochromePalette; }

const Palette& ActivePalette(const Settings& settings) {
    return settings.displayType == "C" ? settings.colorPalette : settings.monoPalette;
}

}  // namespace tunk

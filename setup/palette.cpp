#include "setup/palette.h"

namespace tunk {

void ApplyPalette(const Palette& p, ColorSettings& c) {
    int* const targets[18] = {&c.screenFore, &c.screenBack, &c.fieldFore, &c.fieldBack,
                              &c.noticeFore, &c.noticeBack, &c.hintFore, &c.hintBack,
                              &c.titleFore, &c.titleBack, &c.borderColor, &c.menuFore,
                              &c.menuBack, &c.menuAccent, &c.menuDisabled, &c.menuCursorFore,
                              &c.menuCursorBack, &c.menuCursorAccent};
    // A hand-edited profile may hold any number. Foregrounds are text colours 0-15: the blink
    // bit (16) belongs to the cursor cell alone, so 16-31 shows as 0-15 without blinking.
    // Backgrounds are 0-7 where they are drawn.
    for (int i = 0; i < 18; ++i) *targets[i] = p[i];
    for (int* fore : {&c.screenFore, &c.fieldFore, &c.noticeFore, &c.hintFore, &c.titleFore,
                      &c.menuFore, &c.menuAccent, &c.menuDisabled,
                      &c.menuCursorFore, &c.menuCursorAccent})
        *fore &= 15;
}

}  // namespace tunk

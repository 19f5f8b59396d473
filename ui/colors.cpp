/*
 * Copies a palette's 18 numbers into the named colour settings by position.
 */
#include "ui/colors.h"

namespace tunk {

void ApplyPalette(const Palette& p, ColorSettings& c) {
    // The order fixes what each index means: p[0] sets screenFore, p[10] borderColor and p[17]
    // menuCursorAccent.
    int* const targets[18] = {&c.screenFore, &c.screenBack, &c.fieldFore, &c.fieldBack,
                              &c.noticeFore, &c.noticeBack, &c.hintFore, &c.hintBack,
                              &c.titleFore, &c.titleBack, &c.borderColor, &c.menuFore,
                              &c.menuBack, &c.menuAccent, &c.menuDisabled, &c.menuCursorFore,
                              &c.menuCursorBack, &c.menuCursorAccent};
    for (int i = 0; i < 18; ++i) *targets[i] = p[i];
}

}  // namespace tunk

/*
 * Draws window frames and the separators across them cell by cell into a TextScreen; a separator
 * must come after its frame, because DrawFrame writes the side cells too and would wipe out the
 * tees.
 */
#include "ui/frames.h"

namespace tunk {

void DrawFrame(TextScreen& screen, int top, int left, int bottom, int right, int fore, int back,
               Border border) {
    const FrameChars& f = FrameOf(border);
    // Both loops leave out the corners: left 20 and right 60 fill columns 21 to 59.
    for (int c = left + 1; c < right; ++c) {
        screen.Put(top, c, f.horizontal, fore, back);
        screen.Put(bottom, c, f.horizontal, fore, back);
    }
    for (int r = top + 1; r < bottom; ++r) {
        screen.Put(r, left, f.vertical, fore, back);
        screen.Put(r, right, f.vertical, fore, back);
    }
    screen.Put(top, left, f.topLeft, fore, back);
    screen.Put(top, right, f.topRight, fore, back);
    screen.Put(bottom, left, f.bottomLeft, fore, back);
    screen.Put(bottom, right, f.bottomRight, fore, back);
}

void DrawSeparator(TextScreen& screen, int row, int left, int right, int fore, int back,
                   Border border) {
    for (int c = left + 1; c < right; ++c) screen.Put(row, c, kSeparatorLine, fore, back);
    // Without a border the cells at left and right keep what they held.
    if (border != Border::None) {
        const FrameChars& f = FrameOf(border);
        screen.Put(row, left, f.teeLeft, fore, back);
        screen.Put(row, right, f.teeRight, fore, back);
    }
}

}  // namespace tunk

#pragma once
// The 18 colour settings every drawing uses, in palette order.
namespace tunk {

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

}  // namespace tunk

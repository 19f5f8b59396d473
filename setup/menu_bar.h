#pragma once
// The five menus of row 1 and the wait used by the views.
#include <span>

#include "ui/ui.h"

namespace tunk {

// One entry of the menu table: item 0 is the menu's title; access is the 1-based position of
// the access letter in the text.
struct MenuEntry {
    int menu = 0;
    int item = 0;
    const char* text = "";
    int access = 0;
};

// The 34 entries, menu by menu, title first.
std::span<const MenuEntry> MenuEntries();

// Defines the 34 entries, sets the menu colours from the colour settings, lays the bar out.
// It does not draw; whether the bar fits is what a further LayoutMenuBar reports.
void BuildMenuBar(Ui& ui);
// Gives the toolkit the menu colours menuFore ... menuCursorAccent of ui.colors (palette
// entries 12-18 once the palette is applied).
void SetMenuColors(Ui& ui);
// Returns after a key, a menu choice (left pending for the main loop) or a mouse button.
void WaitForKeyOrClick(Ui& ui);

}  // namespace tunk

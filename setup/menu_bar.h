#pragma once
// The five menus of row 1 and the wait used by the views.
#include <cstdint>
#include <span>

#include "ui/ui.h"

namespace tunk {

// What choosing a menu item does. The main loop runs it; the entry's number says which screen
// or help topic.
enum class MenuCommand : std::uint8_t {
    None,  // a title or the separator line
    SelectScreen,
    ExitProgram,
    QuickDisplay,
    SkyDisplay,
    ShowSettings,
    PrintScreen,
    ShowMemory,
    Configure,
    SaveToMemory,
    RestoreFromMemory,
    HelpTopic,
};

// One entry of the menu table: item 0 is the menu's title; access is the 1-based position of
// the access letter in the text. The command stands beside its text, so an item inserted into
// the table takes its command along and re-wires nothing.
struct MenuEntry {
    int menu = 0;
    int item = 0;
    const char* text = "";
    int access = 0;
    MenuCommand command = MenuCommand::None;
    int number = 0;  // SelectScreen: the screen 1-5; HelpTopic: the topic 1-15
};

// The 35 entries, menu by menu, title first.
std::span<const MenuEntry> MenuEntries();
// The entry the toolkit's choice names; an entry of MenuCommand::None for numbers outside the
// table.
MenuEntry MenuEntryOf(MenuChoice choice);

// Defines the 35 entries, sets the menu colours from the colour settings, lays the bar out.
// It does not draw; whether the bar fits is what a further LayoutMenuBar reports.
void BuildMenuBar(Ui& ui);
// Gives the toolkit the menu colours menuFore ... menuCursorAccent of ui.colors (palette
// entries 12-18 once the palette is applied).
void SetMenuColors(Ui& ui);
// Returns after a key, a menu choice (left pending for the main loop) or a mouse button.
void WaitForKeyOrClick(Ui& ui);

}  // namespace tunk

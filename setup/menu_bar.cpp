/*
 * Keeps the whole menu in one constant table and uses it both ways: to define the toolkit's menu
 * items, and to turn the user's choice back into a command with its argument. Colours are passed
 * on separately from the items, so they can be set again after a palette change without rebuilding
 * the menu. It also provides the wait that keeps a view on screen until a key or click.
 */
#include "setup/menu_bar.h"

#include <array>

namespace tunk {

namespace {

// The blanks in the first menu line the key names up in one column.
constexpr std::array<MenuEntry, 35> kMenuTable{{
    {1, 0, "Reckonings", 1},
    {1, 1, "Calculator           F1", 1, MenuCommand::SelectScreen, 1},
    {1, 2, "Conversions          F2", 4, MenuCommand::SelectScreen, 2},
    {1, 3, "Missing Parts        F3", 1, MenuCommand::SelectScreen, 3},
    {1, 4, "Cycles - LCS         F4", 10, MenuCommand::SelectScreen, 4},
    {1, 5, "Cycles - CRs         F5", 11, MenuCommand::SelectScreen, 5},
    {1, 6, "-", 1},
    {1, 7, "Exit                   ", 2, MenuCommand::ExitProgram},
    {2, 0, "Views", 1},
    {2, 1, "LC Quick Display", 4, MenuCommand::QuickDisplay},
    {2, 2, "Program Settings", 9, MenuCommand::ShowSettings},
    {2, 3, "Print Screen", 1, MenuCommand::PrintScreen},
    {2, 4, "Display Memory", 1, MenuCommand::ShowMemory},
    {2, 5, "Sky Display", 2, MenuCommand::SkyDisplay},
    {3, 0, "Options", 1},
    {3, 1, "Configure", 1, MenuCommand::Configure},
    {4, 0, "Memory", 1},
    {4, 1, "Save to Memory", 1, MenuCommand::SaveToMemory},
    {4, 2, "Restore from Memory", 1, MenuCommand::RestoreFromMemory},
    {5, 0, "Help-Press AltH", 1},
    {5, 1, "Authors, Version, and Program Notes", 1, MenuCommand::HelpTopic, 1},
    {5, 2, "Keyboard and Screen", 1, MenuCommand::HelpTopic, 2},
    {5, 3, "Function Keys", 1, MenuCommand::HelpTopic, 3},
    {5, 4, "Views", 1, MenuCommand::HelpTopic, 4},
    {5, 5, "Configuration", 1, MenuCommand::HelpTopic, 5},
    {5, 6, "Recalculation", 1, MenuCommand::HelpTopic, 6},
    {5, 7, "Save/Restore", 3, MenuCommand::HelpTopic, 7},
    {5, 8, "Long Counts", 1, MenuCommand::HelpTopic, 8},
    {5, 9, "Mayan Months/Days", 1, MenuCommand::HelpTopic, 9},
    {5, 10, "Use of a Mouse", 1, MenuCommand::HelpTopic, 10},
    {5, 11, "Screen 1: Calculator", 8, MenuCommand::HelpTopic, 11},
    {5, 12, "Screen 2: Conversions", 8, MenuCommand::HelpTopic, 12},
    {5, 13, "Screen 3: Missing Parts", 8, MenuCommand::HelpTopic, 13},
    {5, 14, "Screen 4: Factors for LC", 8, MenuCommand::HelpTopic, 14},
    {5, 15, "Screen 5: Factors for CR", 8, MenuCommand::HelpTopic, 15},
}};

}  // namespace

// The table lives as long as the program, so the span may be kept.
std::span<const MenuEntry> MenuEntries() { return kMenuTable; }

// Menu 1, item 4 gives SelectScreen with argument 4. A pair that is not in the table gives a
// default entry rather than an error.
MenuEntry MenuEntryOf(MenuChoice choice) {
    for (const MenuEntry& e : kMenuTable)
        if (e.menu == choice.menu && e.item == choice.item) return e;
    return MenuEntry{};
}

// Must be called again whenever ui.colors changes. It does not redraw the bar itself; the
// configuration dialog does that right after.
void SetMenuColors(Ui& ui) {
    const ColorSettings& c = ui.colors;
    ui.toolkit.SetMenuColors(c.menuFore, c.menuBack, c.menuAccent, c.menuDisabled,
                             c.menuCursorFore, c.menuCursorBack, c.menuCursorAccent);
}

// Items and colours are handed over before the layout, which needs the complete set of entries.
void BuildMenuBar(Ui& ui) {
    for (const MenuEntry& e : kMenuTable) ui.toolkit.DefineMenuItem(e.menu, e.item, 1, e.text, e.access);
    SetMenuColors(ui);
    // A bar too long for the screen is the caller's to report: LayoutMenuBar tells it again.
    ui.toolkit.LayoutMenuBar();
}

// Returns on any key, menu choice, paste or button press, and discards what it was. A resize or an
// empty read keeps waiting.
void WaitForKeyOrClick(Ui& ui) {
    for (;;) {
        const KeyEvent e = ui.toolkit.ReadMenuKey();
        switch (e.kind) {
            case KeyEvent::Kind::Char:
            case KeyEvent::Kind::Extended:
            case KeyEvent::Kind::Menu:
            case KeyEvent::Kind::Paste:
                return;
            case KeyEvent::Kind::Mouse:
                // Mouse events without the left or right button, such as plain movement, do not
                // close the view.
                if (e.left || e.right) return;
                break;
            case KeyEvent::Kind::None:
            case KeyEvent::Kind::Resize:
                break;
        }
        // A press can also show up in the polled state instead of as an event, so both are checked
        // in each round.
        const MouseState m = ui.toolkit.PollMouse();
        if (m.left || m.right) {
            // The click closes the view and does nothing more; a mode must not act on it.
            ui.toolkit.TakeMousePress();
            return;
        }
        if (ui.terminal.QuitRequested()) return;  // the main loop ends the run
    }
}

}  // namespace tunk

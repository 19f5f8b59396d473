#pragma once
// The five menus of row 1 and the wait used by the views.
#include "ui/ui.h"

namespace tunk {

// Defines the 34 entries, sets the menu colours from the colour settings, lays the bar out.
void BuildMenuBar(Ui& ui);
// Returns after a key, a menu choice (left pending for the main loop) or a mouse button.
void WaitForKeyOrClick(Ui& ui);

}  // namespace tunk

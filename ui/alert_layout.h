#pragma once
// The alert box without a screen: where its text, separator and buttons stand, and what one
// key or click does while it waits. The toolkit draws and reads keys around these.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/key_event.h"
#include "ui/toolkit.h"

namespace tunk {

// One row of an alert's text and the interior column (0-based) it starts at.
struct AlertLine {
    std::string text;
    int offset = 0;
};

// A pushbutton of the box: its name (empty when the box has no such button) and the screen
// column its face "< name >" starts at.
struct AlertButton {
    std::string name;
    int column = 0;
    int Width() const { return static_cast<int>(name.size()) + 4; }
};

struct AlertLayout {
    Rect box;                            // the interior, screen cells
    bool separator = false;              // a line on the next-to-last interior row
    int textRows = 0;                    // the rows from box.top the text is shown on
    std::array<AlertButton, 3> buttons;  // on the last interior row, b1 first
    std::optional<int> cancel;           // the button Esc chooses (1-3), if one is CANCEL
    std::vector<AlertLine> lines;
    int firstRow = 0;   // the text row the first line stands on before any scrolling
    int maxOffset = 0;  // how many lines the text scrolls: those beyond textRows
};

// What the keys change while the box waits: the focused button (an index into buttons) and
// the first line shown.
struct AlertState {
    int focus = 0;
    int offset = 0;
};

// The box over `box` with the text split at "|" and set as `flow` says; b1 empty is "OK".
// Nothing when the box lies outside rows 3-24 and columns 2-79 or has no cells.
std::optional<AlertLayout> LayOutAlert(TextFlow flow, std::string_view text, Rect box,
                                       std::string_view b1, std::string_view b2,
                                       std::string_view b3);

// How the box ends: the chosen button 1-3, or none (Esc without a cancel button).
struct AlertAnswer {
    std::optional<int> button;
    friend bool operator==(const AlertAnswer&, const AlertAnswer&) = default;
};

// Applies one event to the state. Returns the answer when the event ends the box: the chosen
// button, or the cancel button for Esc. `press` says the event is a new press of the left mouse
// button.
std::optional<AlertAnswer> AlertKey(const AlertLayout& layout, AlertState& state, const KeyEvent& e,
                                    bool press);

}  // namespace tunk

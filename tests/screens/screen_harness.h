#pragma once
// A screen run without an App: a scripted terminal, the Ui, the screen state and the names.
#include <string>
#include <string_view>

#include "screens/screens.h"
#include "ui/terminal.h"

namespace tunk {

struct ScreenHarness {
    explicit ScreenHarness(bool oldSpelling = false)
        : names(NamesForSpelling(oldSpelling ? "OLD" : "NEW")) {
        LoadFieldTables(state, oldSpelling);
    }

    // Leaves the current screen as the main loop does and shows screen n (1-5).
    void Show(int n) {
        const Screen screen = *NumberToScreen(n);
        RememberScreenAndSelect(state, screen);
        ShowScreen(ctx, screen);
    }
    std::string& Text(int field) { return state.Current().records[field].text; }
    // Sets a field text and repaints it, as typing would leave it.
    void Set(int field, std::string_view text) {
        Text(field) = std::string(text);
        PaintField(ctx, field);
    }
    std::string At(int row, int column, int length) const {
        return ui.screen.Text(row, column, length);
    }
    std::string StatusLine() const { return At(25, 20, 40); }
    // Each modal alert the code under test shows reads one key: Enter dismisses it.
    void ExpectAlerts(int count) {
        for (int i = 0; i < count; ++i) terminal.Add(Key(kKeyEnter));
    }
    bool AlertsUsed() const { return terminal.Finished(); }

    ScriptedTerminal terminal;
    Ui ui{terminal};
    ScreenState state;
    NameTables names;
    ScreenContext ctx{ui, state, names, CalendarSettings{}};
};

}  // namespace tunk

#pragma once
// The headless harness: an App driven by a ScriptedTerminal and a FakeClock in a data folder of
// its own, run until its script is used up; a test then reads any cell.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "shell/app.h"
#include "tests/temp_folder.h"
#include "ui/clock.h"
#include "ui/terminal.h"

namespace tunk::testing {

struct Harness {
    TempDir dir;
    ScriptedTerminal term;
    FakeClock clock;
    AppOptions options;
    std::unique_ptr<App> app;

    Harness() {
        options.showTitle = false;
        options.programDir = TUNK_BINARY_DIR;  // the packed help file lies there
        options.devices = {};
    }

    // Builds a fresh App and runs start-up and the main loop until the script is used up or the
    // program ends.
    void Run() {
        app = std::make_unique<App>(term, clock, dir.path(), options);
        try {
            app->Run();
        } catch (const ScriptEnded&) {
        }
    }

    void Add(const KeyEvent& e) { term.Add(e); }
    void Add(const std::vector<KeyEvent>& es) { term.Add(es); }

    const TextScreen& Screen() const { return app->ui.screen; }
    std::string Row(int row) const { return app->ui.screen.RowText(row); }
    std::string Text(int row, int column, int length) const {
        return app->ui.screen.Text(row, column, length);
    }
    // The screen as it was last shown before the program waited for input (for example the
    // alert box that the script then dismissed).
    std::string ShownRow(int row) const { return term.lastFlushed.RowText(row); }
    std::string Status() const { return app->ui.screen.Text(25, 20, 41); }
};

// Whether the text stands on some row from `from` to `to`.
inline bool ScreenShows(const TextScreen& screen, const std::string& text, int from = 1, int to = 25) {
    for (int r = from; r <= to; ++r)
        if (screen.RowText(r).find(text) != std::string::npos) return true;
    return false;
}

}  // namespace tunk::testing

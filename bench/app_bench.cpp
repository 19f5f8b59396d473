// Speed of what the user waits for between two keys: the recalculation of each screen, a screen
// switch, typing one character, and the slowest missing-parts searches as the screen runs them.
// Everything runs headless: the screens draw into the cell buffer and a scripted terminal takes
// the flushes, so these figures leave out the curses driver (terminal_output measures that).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "screens/screens.h"
#include "shell/app.h"
#include "tests/temp_folder.h"
#include "ui/clock.h"
#include "ui/terminal.h"

namespace tunk {
namespace {

// One screen without an App, as the screen tests build it: the cheapest way to time a routine
// on its own.
struct ScreenBench {
    ScreenBench() : names(NamesForSpelling("NEW")) { LoadFieldTables(state, false); }

    void Show(int n) {
        const Screen screen = *NumberToScreen(n);
        RememberScreenAndSelect(state, screen);
        ShowScreen(ctx, screen);
    }
    // Sets field texts from `from` on; nullptr keeps a text.
    void Fill(int from, std::vector<const char*> texts) {
        for (std::size_t k = 0; k < texts.size(); ++k) {
            if (!texts[k]) continue;
            const int field = from + static_cast<int>(k);
            state.Current().records[field].text = texts[k];
            PaintField(ctx, field);
        }
    }
    std::string StatusLine() const { return ui.screen.Text(25, 20, 40); }

    ScriptedTerminal terminal;
    Ui ui{terminal};
    ScreenState state;
    NameTables names;
    ScreenContext ctx{ui, state, names, CalendarSettings{}};
};

// A recalculation that reports a check failure measures the wrong path: stop the run instead.
bool SkipOnMessage(benchmark::State& state, const ScreenBench& b) {
    const std::string status = b.StatusLine();
    if (status.find_first_not_of(' ') == std::string::npos) return false;
    state.SkipWithError(("the recalculation reported: " + status).c_str());
    return true;
}

// ---- Recalculate of each screen from its start texts ----

void BM_Recalculate(benchmark::State& state) {
    ScreenBench b;
    b.Show(static_cast<int>(state.range(0)));
    Recalculate(b.ctx);
    if (SkipOnMessage(state, b)) return;
    for (auto _ : state) {
        Recalculate(b.ctx);
        benchmark::DoNotOptimize(b.ui.screen);
    }
}
BENCHMARK(BM_Recalculate)->DenseRange(1, 5)->ArgName("screen")->Unit(benchmark::kMicrosecond);

// ---- a screen switch: the new screen drawn and recalculated ----

// What App::SwitchScreen does below the App: remember the cursor, show, recalculate. Each
// iteration switches to the other screen of the pair.
void BM_ShowScreenAndRecalculate(benchmark::State& state) {
    ScreenBench b;
    const int screens[2] = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    int next = 0;
    for (auto _ : state) {
        b.Show(screens[next]);
        Recalculate(b.ctx);
        next ^= 1;
        benchmark::DoNotOptimize(b.ui.screen);
    }
}
BENCHMARK(BM_ShowScreenAndRecalculate)
    ->Args({1, 2})->Args({1, 3})->Args({4, 5})->ArgNames({"from", "to"})
    ->Unit(benchmark::kMicrosecond);

// A data folder of its own, removed afterwards, so no profile of the user's is read or written.
using testing::TempDir;

// A started App on screen 1, its help file found beside the built program.
struct AppBench {
    AppBench() {
        AppOptions options;
        options.showTitle = false;
        options.programDir = TUNK_BINARY_DIR;
        options.devices = {};
        app = std::make_unique<App>(terminal, clock, dir.path(), options);
        app->Startup();
    }

    TempDir dir;
    ScriptedTerminal terminal;
    FakeClock clock;
    std::unique_ptr<App> app;
};

// F1-F5 as the main loop runs them: each iteration switches to the other screen of the pair.
void BM_AppSwitchScreen(benchmark::State& state) {
    AppBench b;
    if (!b.terminal.Finished()) {
        state.SkipWithError("start-up waited for a key");
        return;
    }
    const int screens[2] = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    if (screens[0] != 1) b.app->SwitchScreen(*NumberToScreen(screens[0]));
    int next = 1;
    for (auto _ : state) {
        b.app->SwitchScreen(*NumberToScreen(screens[next]));
        next ^= 1;
        benchmark::DoNotOptimize(b.app->ui.screen);
    }
}
BENCHMARK(BM_AppSwitchScreen)
    ->Args({1, 2})->Args({1, 3})->Args({2, 4})->Args({4, 5})->ArgNames({"from", "to"})
    ->Unit(benchmark::kMicrosecond);

// ---- typing one character ----

// A digit typed into screen 1's katun field (columns 7-8 of row 3) at its first column, then
// Left back onto it, each key handled as the main loop does: unmark, act.
void BM_TypeDigitAndMoveBack(benchmark::State& state) {
    ScreenBench b;
    b.Show(1);
    Recalculate(b.ctx);
    for (int k = 0; k < 3; ++k) {  // columns 3, 4, 5 of the baktun field, then 7
        UnmarkCursorCell(b.ctx);
        MoveRight(b.ctx);
    }
    if (b.state.currentField != 2 || b.state.cursorColumn != 7) {
        state.SkipWithError("the cursor is not on the katun field");
        return;
    }
    const bool typeOnly = state.range(0) == 1;
    for (auto _ : state) {
        UnmarkCursorCell(b.ctx);
        EnterCharacter(b.ctx, '5');
        UnmarkCursorCell(b.ctx);
        if (typeOnly) {
            // Back without a key: the reset costs that one cell write, not a move.
            b.state.currentField = 2;
            b.state.cursorColumn = 7;
        } else {
            MoveLeft(b.ctx);
        }
    }
    if (b.state.Current().records[2].text != "50")
        state.SkipWithError("the katun field did not take the digit");
}
BENCHMARK(BM_TypeDigitAndMoveBack)->Arg(0)->Arg(1)->ArgName("typeOnly");

// The same two keys through the App's main loop: reading the key, the menu-bar check, the
// dispatch and the flush to the (scripted) terminal. Runs batches so that the exception that
// ends each batch's script costs next to nothing per key.
void BM_MainLoopDigitAndLeft(benchmark::State& state) {
    constexpr int kPairs = 1000;
    AppBench b;
    for (int k = 0; k < 3; ++k) b.terminal.Add(Scan(kScanRight));  // onto the katun field
    try {
        b.app->MainLoop();
    } catch (const ScriptEnded&) {
    }
    if (b.app->screens.currentField != 2 || b.app->screens.cursorColumn != 7) {
        state.SkipWithError("the cursor is not on the katun field");
        return;
    }
    while (state.KeepRunningBatch(kPairs)) {
        // A fresh script per batch keeps the event list from growing with the run.
        state.PauseTiming();
        b.terminal = ScriptedTerminal();
        for (int k = 0; k < kPairs; ++k) {
            b.terminal.Add(Key('5'));
            b.terminal.Add(Scan(kScanLeft));
        }
        state.ResumeTiming();
        try {
            b.app->MainLoop();
        } catch (const ScriptEnded&) {
        }
    }
    if (b.app->screens.Current().records[2].text != "50" || b.app->screens.cursorColumn != 7 ||
        b.terminal.flushes < kPairs)
        state.SkipWithError("the keys did not reach the katun field");
    state.SetItemsProcessed(state.iterations() * 2);  // keys per second
}
BENCHMARK(BM_MainLoopDigitAndLeft);

// ---- missing-parts searches through screen 3 ----

struct SearchCase {
    std::vector<const char*> start, cr, lc;
};

void RunScreenSearch(benchmark::State& state, const SearchCase& c) {
    ScreenBench b;
    b.Show(3);
    b.Fill(1, c.start);
    b.Fill(6, c.cr);
    b.Fill(10, c.lc);
    Recalculate(b.ctx);
    if (SkipOnMessage(state, b)) return;
    for (auto _ : state) {
        Recalculate(b.ctx);
        benchmark::DoNotOptimize(b.ui.screen);
    }
    int lines = 0;
    for (int row = 6; row <= 15; ++row)
        lines += b.ui.screen.Text(row, 3, 15) != std::string(15, ' ');
    state.counters["found"] = lines;
}

constexpr const char* kNoCr[] = {"??", "??????", "??", "??????"};
const std::vector<const char*> kAllCrMissing(std::begin(kNoCr), std::end(kNoCr));
const std::vector<const char*> kFromZero{"00", "00", "00", "00", "00"};

// Every Calendar Round part missing and the two high places fixed: the matches lie at the top
// of the range, far from the start.
void BM_ScreenSearchNoCrHighPlacesFixed(benchmark::State& state) {
    RunScreenSearch(state, {kFromZero, kAllCrMissing, {"19", "19", "??", "??", "??"}});
}
BENCHMARK(BM_ScreenSearchNoCrHighPlacesFixed)->Unit(benchmark::kMicrosecond);

// No Calendar Round part and only the low places fixed: one day in 7 200 over the range.
void BM_ScreenSearchNoCrLowPlacesFixed(benchmark::State& state) {
    RunScreenSearch(state, {kFromZero, kAllCrMissing, {"??", "??", "07", "03", "11"}});
}
BENCHMARK(BM_ScreenSearchNoCrLowPlacesFixed)->Unit(benchmark::kMicrosecond);

// A uinal of 18 is kept as typed and no day has it: the search runs to the pattern's top.
void BM_ScreenSearchUinal18(benchmark::State& state) {
    RunScreenSearch(state, {kFromZero, kAllCrMissing, {"??", "??", "??", "18", "??"}});
}
BENCHMARK(BM_ScreenSearchUinal18)->Unit(benchmark::kMicrosecond);

// The full Calendar Round, the matches only in baktun 19.
void BM_ScreenSearchFullCrFar(benchmark::State& state) {
    RunScreenSearch(state, {kFromZero, {"04", "AHAW  ", "08", "KUMK'U"},
                            {"19", "??", "??", "??", "??"}});
}
BENCHMARK(BM_ScreenSearchFullCrFar)->Unit(benchmark::kMicrosecond);

// The full Calendar Round with katun, tun and uinal fixed: no day fits.
void BM_ScreenSearchFullCrNoMatch(benchmark::State& state) {
    RunScreenSearch(state, {kFromZero, {"04", "AHAW  ", "08", "KUMK'U"},
                            {"??", "03", "04", "05", "??"}});
}
BENCHMARK(BM_ScreenSearchFullCrNoMatch)->Unit(benchmark::kMicrosecond);

// Tzolkin number and month with a fixed tun and uinal: the slowest of the calendar searches.
void BM_ScreenSearchNumberMonthTunUinal(benchmark::State& state) {
    RunScreenSearch(state, {kFromZero, {"07", "??????", "??", "WAYEB "},
                            {"??", "??", "11", "17", "??"}});
}
BENCHMARK(BM_ScreenSearchNumberMonthTunUinal)->Unit(benchmark::kMicrosecond);

// ---- the next page of a search (PgUp on screen 3) ----

void BM_NextMissingPartsPage(benchmark::State& state) {
    ScreenBench b;
    b.Show(3);
    Recalculate(b.ctx);
    for (auto _ : state) {
        NextMissingPartsPage(b.ctx);
        benchmark::DoNotOptimize(b.ui.screen);
    }
}
BENCHMARK(BM_NextMissingPartsPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tunk

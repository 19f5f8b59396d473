// Arbitrary key, mouse, resize, timeout and quit streams against a headless App that starts
// from a profile the input chooses, in a folder of its own. After every event:
//   - exactly one cell blinks and it is the cursor (a window or box over the cursor may hide it);
//   - in normal mode the cursor stands inside a field of the current screen;
//   - every field text fits the columns it is shown in;
//   - with no window, menu or box open, rows 2-24 show the current screen as a fresh redraw
//     shows it (fixed texts and fields), and nothing else there is a frame character;
//   - the run has not taken the abnormal exit.
// When the input is used up, a few rounds of Esc, Alt+R, "x", Enter must end the program.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/fuzz_events.h"
#include "screens/screens.h"
#include "setup/profile.h"
#include "shell/app.h"

namespace {

using namespace tunk;

std::uint64_t eventsRun = 0, inputsRun = 0;

void PrintCount() {
    std::fprintf(stderr, "app_fuzz: %llu events in %llu inputs\n",
                 static_cast<unsigned long long>(eventsRun), static_cast<unsigned long long>(inputsRun));
}

[[noreturn]] void Fail(const char* what, int row = 0, int column = 0) {
    std::fprintf(stderr, "app_fuzz: %s (%d,%d)\n", what, row, column);
    std::abort();
}



// The checks are not part of what is fuzzed: coverage there would only slow every event.
#define TUNK_NOT_FUZZED __attribute__((no_sanitize("coverage")))

TUNK_NOT_FUZZED inline bool IsFrameCharacter(std::uint8_t ch) { return ch >= 0xB3 && ch <= 0xDA; }

// Plain pointer arithmetic: a checking routine does not inline the instrumented library code.
TUNK_NOT_FUZZED inline const Cell& CellOf(const TextScreen& screen, int row, int column) {
    return screen.Cells().data()[(row - 1) * kScreenColumns + column - 1];
}

TUNK_NOT_FUZZED inline bool SameCell(const Cell& a, const Cell& b) {
    return a.ch == b.ch && a.fore == b.fore && a.back == b.back;
}

TUNK_NOT_FUZZED inline bool SameScreen(const TextScreen& a, const TextScreen& b) {
    return std::memcmp(a.Cells().data(), b.Cells().data(), sizeof(Cell) * a.Cells().size()) == 0;
}

TUNK_NOT_FUZZED inline bool IsLetter(std::uint8_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// A screen's fixed texts as ShowScreen draws them on a cleared work area, kept per screen and
// colours: they depend on nothing else.
class Redraw {
public:
    TUNK_NOT_FUZZED const TextScreen& Of(const App& app) {
        const Screen n = app.screens.currentScreen;
        Cached& c = cached_[Index(n)];
        if (!c.valid || !SameColors(c.colors, app.ui.colors)) {
            ui_.colors = app.ui.colors;
            state_ = app.screens;
            ScreenContext ctx{ui_, state_, app.names, app.settings.Calendar()};
            ShowScreen(ctx, n);
            ui_.toolkit.UnmarkCell();
            c = {true, app.ui.colors, ui_.screen};
        }
        return c.screen;
    }

private:
    struct Cached {
        bool valid = false;
        ColorSettings colors;
        TextScreen screen;
    };
    static bool SameColors(const ColorSettings& a, const ColorSettings& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    ScriptedTerminal terminal_;
    Ui ui_{terminal_};
    ScreenState state_;
    std::array<Cached, 6> cached_{};
};

class FuzzTerminal : public ScriptedTerminal {
public:
    FuzzTerminal(std::vector<fuzzing::FuzzEvent> script, FakeClock& clock)
        : script_(std::move(script)), clock_(clock) {}
    App* app = nullptr;

    KeyEvent ReadEvent(int timeoutMs) override {
        if (app != nullptr) Check(*app);
        ++eventsRun;
        if (quit_) {
            // Every wait must end on a quit request; one that reads on would spin for ever.
            if (++readsAfterQuit_ > 100) Fail("a wait goes on reading after a quit request");
            return KeyEvent{};
        }
        if (next_ < script_.size()) {
            const fuzzing::FuzzEvent& e = script_[next_++];
            switch (e.kind) {
                case fuzzing::FuzzEvent::Kind::Quit: quit_ = true; return KeyEvent{};
                case fuzzing::FuzzEvent::Kind::Timeout:
                    clock_.SleepMs(timeoutMs > 0 ? timeoutMs : 1000);
                    return KeyEvent{};
                case fuzzing::FuzzEvent::Kind::Event: return e.event;
            }
        }
        // The way out: whatever is open, Esc closes it (or is one more save attempt, whose
        // error box the next Esc closes); then Reckonings, Exit, and YES.
        static const KeyEvent kExit[] = {KeyEvent::Char(kKeyEsc), KeyEvent::Char(kKeyEsc),
                                         KeyEvent::Char(kKeyEsc), KeyEvent::Extended(AltScanCode('R')),
                                         KeyEvent::Char('x'), KeyEvent::Char(kKeyEnter)};
        if (exitStep_ < 4 * std::size(kExit)) return kExit[exitStep_++ % std::size(kExit)];
        throw ScriptEnded();
    }
    bool QuitRequested() const override { return quit_; }

private:
    TUNK_NOT_FUZZED void Check(const App& a) {
        if (a.EndedAbnormally()) Fail("abnormal exit");
        const ScreenState& s = a.screens;
        const TextScreen& screen = a.ui.screen;
        const Toolkit& toolkit = a.ui.toolkit;
        if (s.activeFieldCount == 0) return;  // before the first screen is drawn

        const bool covered = toolkit.IsCovered(s.cursorRow, s.cursorColumn);
        // A screen, cursor and cover as at the last check passed then and pass now.
        const bool changed = !SameScreen(screen, lastScreen_);
        if (changed) lastScreen_ = screen;
        if (changed || !blinkChecked_ || s.cursorRow != blinkRow_ ||
            s.cursorColumn != blinkColumn_ || covered != blinkCovered_) {
            for (int r = 1; r <= kScreenRows; ++r)
                for (int c = 1; c <= kScreenColumns; ++c) {
                    const bool blinks = CellOf(screen, r, c).fore >= 16;
                    const bool cursor = r == s.cursorRow && c == s.cursorColumn;
                    if (blinks && !cursor) Fail("a cell other than the cursor blinks", r, c);
                    if (cursor && !blinks && !covered) Fail("the cursor does not blink", r, c);
                }
            blinkChecked_ = true;
            blinkRow_ = s.cursorRow, blinkColumn_ = s.cursorColumn, blinkCovered_ = covered;
        }

        if (!s.FreeCursor()) {
            const FieldDef& f = s.activeFields[s.currentField];
            const bool inside = s.currentField >= 1 && s.currentField <= s.activeFieldCount &&
                                s.cursorRow == f.row && s.cursorColumn >= f.firstColumn &&
                                s.cursorColumn <= f.lastColumn;
            if (!inside) Fail("cursor outside its field", s.cursorRow, s.cursorColumn);
        }

        for (int t = 1; t <= 5; ++t) {
            const ScreenFieldTable& table = s.tables[t];
            for (int i = 1; i <= table.fieldCount; ++i) {
                const FieldDef& f = table.records[i];
                const int columns = std::max<int>(f.width, f.lastColumn - f.firstColumn + 1);
                if (static_cast<int>(f.text.size()) > columns) Fail("field text too long", t, i);
            }
        }

        if (s.FreeCursor() || toolkit.AnythingOpen()) {
            layoutChecked_ = false;
            return;
        }
        // Nothing has been drawn since the last check that passed on this screen.
        if (!changed && layoutChecked_ && s.currentScreen == checkedScreen_) return;
        static Redraw redraw;  // one for the process: the cache outlives the input
        const TextScreen& fresh = redraw.Of(a);
        // The cells that belong to a field: those showing its text are checked against it.
        bool field[kScreenRows + 1][kScreenColumns + 1] = {};
        const Cell* const have = screen.Cells().data();
        const Cell* const want = fresh.Cells().data();
        const Cell fieldCell{0, static_cast<std::uint8_t>(a.ui.colors.fieldFore & 31),
                             static_cast<std::uint8_t>(a.ui.colors.fieldBack & 7)};
        for (int i = 1; i <= s.activeFieldCount; ++i) {
            const FieldDef& f = s.activeFields[i];
            const std::string& text = s.tables[Index(s.currentScreen)].records[i].text;
            const int span = std::max<int>(f.width, f.lastColumn - f.firstColumn + 1);
            for (int k = 0; k < span; ++k) {
                const int c = f.firstColumn + k;
                if (f.row < 1 || f.row > kScreenRows || c < 1 || c > kScreenColumns) continue;
                field[f.row][c] = true;
                if (k >= f.width || k >= static_cast<int>(text.size())) continue;
                if (f.row == s.cursorRow && c == s.cursorColumn) continue;
                Cell expected = fieldCell;
                expected.ch = static_cast<std::uint8_t>(text[static_cast<std::size_t>(k)]);
                if (!SameCell(CellOf(screen, f.row, c), expected))
                    Fail("a field does not show its text", f.row, c);
            }
        }
        for (int r = 2; r <= 24; ++r)
            for (int c = 1; c <= kScreenColumns; ++c) {
                const int at = (r - 1) * kScreenColumns + c - 1;
                if (field[r][c] || (r == s.cursorRow && c == s.cursorColumn)) continue;
                // Results overprint the blanks and dots of the fixed texts, never their words.
                if (IsLetter(want[at].ch) && !SameCell(want[at], have[at]))
                    Fail("a label of the screen is not shown", r, c);
                if (IsFrameCharacter(have[at].ch) && !IsFrameCharacter(want[at].ch))
                    Fail("a frame is left on the screen", r, c);
            }
        layoutChecked_ = true;
        checkedScreen_ = s.currentScreen;
    }

    std::vector<fuzzing::FuzzEvent> script_;
    FakeClock& clock_;
    std::size_t next_ = 0, exitStep_ = 0;
    bool quit_ = false;
    int readsAfterQuit_ = 0;
    TextScreen lastScreen_;
    bool blinkChecked_ = false, layoutChecked_ = false;
    int blinkRow_ = 0, blinkColumn_ = 0;
    bool blinkCovered_ = false;
    std::optional<Screen> checkedScreen_;
};

// An input that starts with 0xF0 or more chooses every line of a profile from its next 24
// bytes (values the program writes, and others a hand-edited profile may hold); any other
// input starts without a profile, which the program then writes with the defaults.
std::size_t WriteProfile(const std::uint8_t* data, std::size_t size, const std::filesystem::path& folder) {
    if (size == 0 || data[0] < 0xF0) return 0;
    std::size_t i = 1;
    auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    static const char* const kCorrelations[] = {" 584285", " 584283", " 0", "-2000000000", " 99999999999"};
    static const char* const kFormats[] = {"GREGORIAN", "JULIAN", "", "gregorian"};
    static const char* const kSpellings[] = {"NEW", "OLD", "", "old"};
    static const char* const kDestinations[] = {"LPT1:", "LPT2:", "COM1:", "COM2:", "PRINT.TXT",
                                                "TUNKOUT.FIL", "", "A.VERY.LONG.NAME.TXT"};
    static const char* const kYesNo[] = {"Y", "N", ""};
    static const char* const kDisplays[] = {"C", "M", "X"};
    std::string text;
    auto line = [&](const std::string& l) { text += l + "\r\n"; };
    line(kCorrelations[next() % 5]);
    line(kFormats[next() % 4]);
    line(kSpellings[next() % 4]);
    line(kDestinations[next() % 8]);
    line(kYesNo[next() % 3]);
    line(kDisplays[next() % 3]);
    for (int k = 0; k < 36; ++k) {
        const std::uint8_t b = next();
        // Mostly colours 0-15, sometimes any signed byte.
        line(" " + std::to_string(b < 0xC0 ? b % 16 : static_cast<int>(static_cast<std::int8_t>(b))));
    }
    std::ofstream(folder / kProfileName, std::ios::binary) << text;
    return i;
}

std::filesystem::path FreshFolder() {
    std::string pattern = (fuzzing::ScratchFolder() / "run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(PrintCount);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++inputsRun;
    const std::filesystem::path folder = FreshFolder();
    const std::size_t used = WriteProfile(data, size, folder);
    // A plain file stands in for one serial port, a missing one for the other.
    std::ofstream(folder / "COM2.DEV").flush();
    FakeClock clock;
    FuzzTerminal terminal(fuzzing::FuzzEventsFromBytes(data + used, size - used), clock);
    AppOptions options;
    options.showTitle = false;
    options.programDir = TUNK_BINARY_DIR;
    options.devices = {{"LPT1:", "/dev/null"},
                       {"LPT2:", "/dev/full"},
                       {"COM1:", folder / "COM1.DEV"},
                       {"COM2:", folder / "COM2.DEV"}};
    {
        App app(terminal, clock, folder, options);
        terminal.app = &app;
        try {
            app.Run();
        } catch (const ScriptEnded&) {
        }
        if (app.EndedAbnormally()) Fail("abnormal exit");
        if (!app.Ended()) Fail("the exit could not be reached by keys");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // Also now and then, for a run that is stopped rather than left to finish.
    if (inputsRun % 1000 == 0) PrintCount();
    return 0;
}

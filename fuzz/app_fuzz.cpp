// Arbitrary key and mouse streams against a headless App. After every event the program must
// not have crashed, and in normal mode the cursor must stand inside a field of the current
// screen.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_events.h"
#include "screens/screens.h"
#include "shell/app.h"

namespace {

using namespace tunk;

class CheckingTerminal : public ScriptedTerminal {
public:
    using ScriptedTerminal::ScriptedTerminal;
    App* app = nullptr;
    KeyEvent ReadEvent(int timeoutMs) override {
        if (app != nullptr) Check(*app);
        return ScriptedTerminal::ReadEvent(timeoutMs);
    }

private:
    static void Check(App& a) {
        const ScreenState& s = a.screens;
        if (s.activeFieldCount == 0 || s.FreeCursor()) return;
        const FieldDef& f = s.activeFields[s.currentField];
        const bool inside = s.currentField >= 1 && s.currentField <= s.activeFieldCount &&
                            s.cursorRow == f.row && s.cursorColumn >= f.firstColumn &&
                            s.cursorColumn <= f.lastColumn;
        if (!inside) {
            std::fprintf(stderr, "cursor outside its field: screen %d field %d at %d,%d\n",
                         s.currentScreen, s.currentField, s.cursorRow, s.cursorColumn);
            std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingTerminal terminal(fuzzing::EventsFromBytes(data, size));
    FakeClock clock;
    AppOptions options;
    options.showTitle = false;
    options.programDir = TUNK_BINARY_DIR;
    options.devices = {{"LPT1:", "/dev/null"}, {"LPT2:", "/dev/full"}};
    // Each run starts from the default profile, whatever an earlier run saved.
    std::error_code ec;
    std::filesystem::remove(fuzzing::ScratchFolder() / "TUNK3.PRO", ec);
    App app(terminal, clock, fuzzing::ScratchFolder(), options);
    terminal.app = &app;
    try {
        app.Run();
    } catch (const ScriptEnded&) {
    }
    return 0;
}

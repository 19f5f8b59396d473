// The title screen shown once at start-up, before anything else is drawn.
#include <string>

#include "shell/views.h"

namespace tunk {

namespace {

struct TitleText {
    int row, column;
    std::string text;
};

constexpr int kTitleFore = 15, kTitleBack = 1;  // bright white on blue
constexpr int kPollMs = 50;
// The wait ends when the seconds reach their target; a clock that never gets there must not
// hold the program, so the sleeping stops a little after the longest proper wait.
constexpr int kMaxWaitMs = 4000;

}  // namespace

void ShowTitleScreen(Ui& ui, Clock& clock) {
    const TitleText texts[] = {
        {9, 32, "Kintuun Reckoner"},
        {11, 39, "by"},
        {13, 33, "the Kintuun Reckoner"},
        {14, 33, "developers"},
        {16, 28, std::string("Version Number: ") + kProgramVersion},
        {17, 28, std::string("Version Date:  ") + kProgramDate},
    };
    ui.screen.Clear(kTitleFore, kTitleBack);
    for (const auto& t : texts) ui.screen.Print(t.row, t.column, t.text, kTitleFore, kTitleBack);
    ui.toolkit.Flush();

    // Three seconds on from the current second; it stays two to three seconds in all. The
    // wait is the terminal's, so that a resize meanwhile is drawn again and a quit signal or a
    // hang-up ends the run at once; typed keys are kept for after it.
    const int target = (clock.SecondsOfMinute() + 3) % 60;
    for (int slept = 0; clock.SecondsOfMinute() != target && slept < kMaxWaitMs; slept += kPollMs) {
        ui.terminal.Idle(kPollMs, clock);
        if (ui.terminal.QuitRequested()) throw TerminalClosed();
    }
}

}  // namespace tunk

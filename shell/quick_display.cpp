// LC quick display: a mode in which Enter or a click explains the Long Count that stands on the
// screen near the cursor, read off the cell buffer rather than the field tables.
#include <algorithm>
#include <array>
#include <string>

#include "calendar/explain.h"
#include "calendar/text_number.h"
#include "shell/views.h"
#include "ui/messages.h"

namespace tunk {

namespace {

constexpr std::array<const char*, 4> kPromptLines{
    "Quick Display", "Place cursor on Long Count", "Press Enter to Display Data",
    "Turn off by ALT-V-Q"};
constexpr std::array<const char*, 4> kErrorLines{
    "* E R R O R *", "INVALID  FIELD", "Cursor MUST be at beginning of field",
    "Press any key to resume LC Display"};

constexpr int kReach = 15;          // columns searched on either side of the cursor
constexpr int kLastColumn = 78;     // the search never reads the frame column
constexpr int kLongCountWidth = static_cast<int>(kLongCountTextWidth);

// The result window: inner rows 12-22 from column 42; the composed lines start at column 44.
constexpr int kResultTop = 12, kResultLeft = 42, kResultLineCount = 12;
constexpr int kLinesColumn = 44, kLinesRightColumn = 79;

void SetLines(Ui& ui, const std::array<const char*, 4>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) ui.messageLines[i + 1] = lines[i];
}

void SwitchOn(ScreenContext& ctx) {
    ScreenState& state = ctx.state;
    QuickDisplayState& quick = state.modes.quick;
    const SaveModeState& save = state.modes.save;
    quick.active = true;
    const ModeStart start = StartFreeCursorMode(ctx, kPromptLines, 22, 44);
    quick.promptWindow = start.promptWindow;
    // Likewise from Save mode: come back to the field position Save mode remembered.
    quick.saved = save.active && state.currentScreen == save.savedScreen ? save.saved : start.saved;
}

void SwitchOff(ScreenContext& ctx) {
    ScreenState& state = ctx.state;
    QuickDisplayState& quick = state.modes.quick;
    if (quick.resultShown) {
        CloseWindowById(ctx.ui, quick.resultWindow);
        quick.resultShown = false;
    }
    UnmarkCursorCell(ctx);
    // The field goes back with the position: Tab, Home and End change it in the mode, and
    // typing after the mode needs the cursor inside its current field.
    state.cursorRow = quick.saved.row;
    state.cursorColumn = quick.saved.column;
    state.currentField = quick.saved.field;
    MarkCursorCell(ctx);
    CloseWindowById(ctx.ui, quick.promptWindow);
    quick.active = false;
}

}  // namespace

void QuickDisplay(ScreenContext& ctx) {
    if (ctx.state.modes.quick.active) SwitchOff(ctx);
    else SwitchOn(ctx);
}

void QuickDisplayEnter(ScreenContext& ctx) {
    QuickDisplayState& quick = ctx.state.modes.quick;
    if (quick.resultShown) {
        CloseWindowById(ctx.ui, quick.resultWindow);
        quick.resultShown = false;
        // Enter unmarked the cursor before the result opened over it; show it again.
        MarkCursorCell(ctx);
        return;
    }
    quick.resultWindow = AllocateWindow(ctx.ui);
    const QuickDisplayEnd result = ShowQuickDisplay(ctx, quick.resultWindow);
    quick.resultShown = true;
    if (result == QuickDisplayEnd::NoLongCount) {
        SetLines(ctx.ui, kErrorLines);
        OpenMessageWindow(ctx.ui, quick.resultWindow, 4, 4, 40);
    }
}

QuickDisplayEnd ShowQuickDisplay(ScreenContext& ctx, int window) {
    const std::string s = FindLongCountNearCursor(ctx);
    if (s.empty()) return QuickDisplayEnd::NoLongCount;
    const LongCount lc = LongCountTextToLongCount(SplitLongCountText(s));

    Ui& ui = ctx.ui;
    ui.messageLines[1] = "LC Q - Display";
    ui.messageLines[2] = std::string(34, ' ');
    for (int i = 3; i <= 11; ++i) ui.messageLines[i] = "";
    ui.messageLines[12] = "Press any key to continue";
    if (OpenMessageWindow(ui, window, kResultLineCount, kResultTop, kResultLeft) !=
        MessageWindowEnd::Opened)
        return QuickDisplayEnd::Shown;

    const auto lines = ComposeQuickDisplayLines(lc, ctx.names, ctx.calendar.jdnCorrelation);
    const std::size_t room = kLinesRightColumn - kLinesColumn + 1;  // keeps the right frame intact
    for (std::size_t i = 0; i < lines.size(); ++i)
        ui.screen.Print(kResultTop + static_cast<int>(i), kLinesColumn, lines[i].substr(0, room),
                        ui.colors.menuFore, ui.colors.menuBack);
    return QuickDisplayEnd::Shown;
}

std::string FindLongCountNearCursor(const ScreenContext& ctx) {
    const int right = std::min(ctx.state.cursorColumn + kReach, kLastColumn);
    const int left = std::max(ctx.state.cursorColumn - kReach, 1);
    if (right < left) return "";
    const std::string s = ctx.ui.screen.Text(ctx.state.cursorRow, left, right - left + 1);
    // From the right end leftwards, so the rightmost Long Count in reach wins; n is 0-based here.
    for (int n = static_cast<int>(s.size()) - kLongCountWidth; n >= 0; --n) {
        const std::string_view candidate =
            std::string_view(s).substr(static_cast<std::size_t>(n), kLongCountWidth);
        if (SplitLongCountText(candidate).dotted) return std::string(candidate);
    }
    return "";
}

}  // namespace tunk

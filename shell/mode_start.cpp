// The start that the modes freeing the cursor share: Quick Display and Save mode each open a
// prompt and remember where the cursor stood, to put it back when the mode ends.
#include "shell/views.h"
#include "ui/messages.h"

namespace tunk {

ModeStart StartFreeCursorMode(ScreenContext& ctx, std::span<const char* const> prompt, int top,
                              int left) {
    Ui& ui = ctx.ui;
    ModeStart start;
    start.promptWindow = AllocateWindow(ui);
    for (std::size_t i = 0; i < prompt.size() && i + 1 < ui.messageLines.size(); ++i)
        ui.messageLines[i + 1] = prompt[i];
    OpenMessageWindow(ui, start.promptWindow, static_cast<int>(prompt.size()), top, left);
    UnmarkCursorCell(ctx);
    const ScreenState& state = ctx.state;
    start.saved = {state.currentField, state.cursorRow, state.cursorColumn};
    MarkCursorCell(ctx);
    return start;
}

}  // namespace tunk

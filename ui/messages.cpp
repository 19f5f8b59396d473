#include "ui/messages.h"

#include <algorithm>
#include <string>

namespace tunk {

namespace {
constexpr int kStatusRow = 25;
constexpr int kStatusColumn = 20;
constexpr int kStatusLength = 40;
constexpr int kStatusClearLength = 47;
constexpr const char* kRecalcNeeded = "  Recalculation Needed (Press    Enter)  ";
}  // namespace

void ShowMessage(Ui& ui, int kind, std::string_view text) {
    switch (kind) {
        case 1:
            ui.toolkit.ShowAlert(3, text, 6, 20, 10, 60, "", "", "");
            break;
        case 3: {
            std::string line(text.substr(0, kStatusLength));
            line.resize(kStatusLength, ' ');
            ui.screen.Print(kStatusRow, kStatusColumn, line, ui.colors.noticeFore, ui.colors.noticeBack);
            break;
        }
        case 4:
            ClearStatusLine(ui);
            break;
        default:
            break;
    }
}

void ShowRecalcNeeded(Ui& ui) {
    ui.screen.Print(kStatusRow, kStatusColumn, kRecalcNeeded, ui.colors.noticeFore, ui.colors.noticeBack);
}

void ClearStatusLine(Ui& ui) {
    ui.screen.Print(kStatusRow, kStatusColumn, std::string(kStatusClearLength, ' '), ui.colors.screenFore,
                    ui.colors.screenBack);
}

int AllocateWindow(Ui& ui) { return ui.toolkit.FindFreeWindow(); }

MessageWindowEnd OpenMessageWindow(Ui& ui, int number, int count, int top, int left) {
    if (count <= 0) return MessageWindowEnd::NoLines;
    count = std::min(count, 15);
    int width = 0;
    for (int i = 1; i <= count; ++i) width = std::max(width, static_cast<int>(ui.messageLines[i].size()));
    if (left + width + 3 > 80) return MessageWindowEnd::TooWide;
    const ColorSettings& c = ui.colors;
    // A window the toolkit refuses (a bad number or position) shows nothing; its lines must not
    // land in whatever window is open beneath.
    if (!ui.toolkit.OpenWindow(number, top, left, top + count - 2, left + width + 3, c.menuFore,
                               c.menuBack, c.menuCursorFore, c.menuBack, c.menuAccent, false, false,
                               false, false, 2, ui.messageLines[1]))
        return MessageWindowEnd::Opened;
    for (int i = 2; i <= count; ++i) {
        ui.toolkit.LocateInWindow(i - 1, 3);
        ui.toolkit.PrintInWindow(-1, ui.messageLines[i]);
    }
    return MessageWindowEnd::Opened;
}

void CloseWindowById(Ui& ui, int number) { ui.toolkit.CloseWindow(number); }

void SuspendFunctionKeys(Ui& ui) { ui.functionKeysOn = false; }

void ResumeFunctionKeys(Ui& ui, bool modeActive) {
    ui.functionKeysOn = !modeActive;
}

}  // namespace tunk

#pragma once
// The small shared routines every part uses for status-line notices and message windows.
//
// Why these live in ui/ although they are the program's and not the toolkit's: the status line
// at row 25 from column 20, the "OK" box at rows 6-10, the recalculation notice and the
// message windows built from Ui::messageLines are shared by screens/ (the field checks, the
// recalculation window, the missing-parts search), setup/ (the profile and help failures,
// the configuration dialog) and shell/ (the views, the memories, printing, the abnormal exit).
// screens/ and setup/ sit below shell/ and must not include it, and neither may include the
// other, so ui/ is the one folder all three see. The routines stay plain functions over Ui
// and draw through the toolkit; the toolkit itself knows none of these texts or places.
//
// The function-key suspension is here for the same reason: the commands in screens/, setup/
// and shell/ suspend F1-F5 while they run. It says nothing about the modes: whether one is on
// is the modes' own state (screens/screens.h), and FunctionKeysOn there combines the two.
#include <cstdint>
#include <string_view>

#include "ui/ui.h"

namespace tunk {

// How ShowMessage shows its text, valued as the message kinds 1, 3 and 4.
enum class MessageKind : std::uint8_t {
    Alert = 1,        // a modal alert (rows 6-10, columns 20-60, one "OK")
    Status = 3,       // the text padded and cut to 40 characters at row 25, column 20, in the
                      // notice colours
    ClearStatus = 4,  // ClearStatusLine; the text is not shown
};

void ShowMessage(Ui& ui, MessageKind kind, std::string_view text);
// "  Recalculation Needed (Press    Enter)  " at row 25, column 20 in the notice colours.
void ShowRecalcNeeded(Ui& ui);
// 47 blanks at row 25, column 20 in the screen colours.
void ClearStatusLine(Ui& ui);
// The lowest free window number.
int AllocateWindow(Ui& ui);
// Not [[nodiscard]]: most windows have fixed lines that fit, and their callers need no answer.
enum class MessageWindowEnd : std::uint8_t { Opened, NoLines, TooWide };
// Shows messageLines 1..count in window `number`. Opened also when the toolkit refuses the
// window (a bad number or position): then nothing shows.
MessageWindowEnd OpenMessageWindow(Ui& ui, int number, int count, int top, int left);
void CloseWindowById(Ui& ui, int number);
void SuspendFunctionKeys(Ui& ui);
void ResumeFunctionKeys(Ui& ui);

// Suspends F1-F5 for its scope and puts back the suspension as it was before, also when the
// scope is left by an exception. Nested guards therefore end where the outer one began.
class FunctionKeysSuspended {
public:
    explicit FunctionKeysSuspended(Ui& ui) : ui_(ui), wasOn_(ui.functionKeysOn) {
        SuspendFunctionKeys(ui_);
    }
    ~FunctionKeysSuspended() {
        if (wasOn_) ResumeFunctionKeys(ui_);
        else SuspendFunctionKeys(ui_);
    }
    FunctionKeysSuspended(const FunctionKeysSuspended&) = delete;
    FunctionKeysSuspended& operator=(const FunctionKeysSuspended&) = delete;

private:
    Ui& ui_;
    bool wasOn_;
};

}  // namespace tunk

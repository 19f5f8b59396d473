// The two memories: Save mode copies a Long Count or a Calendar Round off the screen text at the
// cursor, restore pastes a memory into the field group under the cursor, the view shows both.
#include <algorithm>
#include <array>
#include <string>

#include "shell/views.h"
#include "ui/messages.h"

namespace tunk {

namespace {

constexpr std::array<const char*, 3> kPromptLines{
    "Save LC/CR", "Move cursor to BEGINNING of field", "Enter to SAVE, ALT M R to QUIT"};
constexpr std::array<const char*, 4> kErrorLines{
    "* E R R O R *", "INVALID FIELD TYPE", "Cursor must be at BEGINNING of field",
    "Press any key to continue with SAVING"};
constexpr const char* kInvalidRestore = "Invalid Field Type for SAVE";

constexpr int kSaveReach = 19;   // "04 AHAW   08 KUMK'U" is the longest value saved
constexpr int kLastColumn = 78;  // never read the frame column
constexpr int kCalendarRoundLength = 19;
constexpr int kLongCountFields = 5;
constexpr int kCalendarRoundFields = 4;

template <std::size_t N>
void SetLines(Ui& ui, const std::array<const char*, N>& lines) {
    for (std::size_t i = 0; i < N; ++i) ui.messageLines[i + 1] = lines[i];
}

// Character k (1-based) of s, or 0 when s does not reach it.
char At(const std::string& s, int k) {
    return k >= 1 && k <= static_cast<int>(s.size()) ? s[k - 1] : '\0';
}

std::string Part(const std::string& s, int from, int to) { return s.substr(from - 1, to - from + 1); }

void SwitchOn(ScreenContext& ctx, ViewState& views) {
    ScreenState& state = ctx.state;
    state.saveModeActive = true;
    views.savePromptWindow = AllocateWindow(ctx.ui);
    SetLines(ctx.ui, kPromptLines);
    OpenMessageWindow(ctx.ui, views.savePromptWindow, 3, 22, 42);
    UnmarkCursorCell(ctx);
    views.saveSavedRow = state.cursorRow;
    views.saveSavedColumn = state.cursorColumn;
    views.saveSavedField = state.currentField;
    views.saveSavedScreen = state.currentScreen;
    if (state.quickDisplayActive) {
        // Started from Quick Display the cursor is free; the place to come back to is the field
        // position that Quick Display remembered, whichever mode ends last.
        views.saveSavedRow = views.quickSavedRow;
        views.saveSavedColumn = views.quickSavedColumn;
        views.saveSavedField = views.quickSavedField;
    }
    MarkCursorCell(ctx);
    ResumeFunctionKeys(ctx.ui, state.FreeCursor());
}

void ShowSaveError(Ui& ui, ViewState& views) {
    views.saveErrorWindow = AllocateWindow(ui);
    SetLines(ui, kErrorLines);
    OpenMessageWindow(ui, views.saveErrorWindow, 4, 4, 2);
    views.saveErrorShown = true;
}

// Normal mode needs the cursor inside its current field. The remembered position belongs to
// the screen where Save mode began; should another screen be shown by now, that screen gets its
// remembered cursor back and the cursor goes to the start of the current field instead.
void PutCursorBack(ScreenState& state, const ViewState& views) {
    if (state.currentScreen == views.saveSavedScreen) {
        state.cursorRow = views.saveSavedRow;
        state.cursorColumn = views.saveSavedColumn;
        state.currentField = views.saveSavedField;
        return;
    }
    if (views.saveSavedScreen >= 1 && views.saveSavedScreen <= 5)
        state.saved[views.saveSavedScreen] = {views.saveSavedField, views.saveSavedRow,
                                              views.saveSavedColumn};
    if (IsCursorInCurrentField(state)) return;
    state.currentField = std::clamp(state.currentField, 1, std::max(state.activeFieldCount, 1));
    const FieldDef& f = state.activeFields[state.currentField];
    state.cursorRow = f.row;
    state.cursorColumn = f.firstColumn;
}

// The groups a saved Long Count fits: five places led by a baktun (with or without its era
// mark, or one that may be missing). A day count (Digits) is a single field and never one.
bool IsLongCountGroup(const ScreenState& state, int g) {
    const auto type = state.activeFields[g].type;
    using enum FieldType;
    if (type != LcPlace && type != SignedBaktun && type != LcPlaceOrMissing) return false;
    if (g + kLongCountFields - 1 > state.activeFieldCount) return false;
    for (int j = 1; j < kLongCountFields; ++j)
        if (state.activeFields[g + j].groupStart == 1) return false;
    return g + kLongCountFields > state.activeFieldCount ||
           state.activeFields[g + kLongCountFields].groupStart == 1;
}

bool IsCalendarRoundGroup(const ScreenState& state, int g) {
    return state.activeFields[g].type == FieldType::DayNumber &&
           g + kCalendarRoundFields - 1 <= state.activeFieldCount;
}

void WriteField(ScreenContext& ctx, int i, std::string text) {
    const FieldDef& f = ctx.state.activeFields[i];
    const std::string shown = text.substr(0, static_cast<std::size_t>(std::max<int>(f.width, 0)));
    ctx.ui.screen.Print(f.row, f.firstColumn, shown, ctx.ui.colors.fieldFore, ctx.ui.colors.fieldBack);
    ctx.state.Current().records[i].text = std::move(text);
}

}  // namespace

void SaveToMemory(ScreenContext& ctx, ViewState& views) {
    if (views.saveErrorShown) {
        CloseSaveErrorBox(ctx.ui, views);
        return;
    }
    if (!ctx.state.saveModeActive) {
        SwitchOn(ctx, views);
        return;
    }
    if (TrySave(ctx, views) == SaveEnd::Saved) EndSaveMode(ctx, views);
    else ShowSaveError(ctx.ui, views);
}

SaveEnd TrySave(ScreenContext& ctx, ViewState& views) {
    const int row = ctx.state.cursorRow, column = ctx.state.cursorColumn;
    const int last = std::min(column + kSaveReach - 1, kLastColumn);
    const std::string s = last >= column ? ctx.ui.screen.Text(row, column, last - column + 1) : "";
    // A value that runs past what s reaches is cut off, so it counts as no value at all: a
    // shorter text would not keep the width of the field it is later restored into.
    if (At(s, 3) == ' ') {
        const bool fits = static_cast<int>(s.size()) >= kCalendarRoundLength && At(s, 10) == ' ' &&
                          At(s, 13) == ' ' && (At(s, 11) == '0' || At(s, 11) == '1');
        if (!fits) return SaveEnd::NoValue;
        views.memoryCr = {Part(s, 1, 2), Part(s, 4, 9), Part(s, 11, 12), Part(s, 14, 19)};
        return SaveEnd::Saved;
    }
    if (At(s, 3) == '.') {
        const LongCountText lc = SplitLongCountText(s);
        if (!lc.dotted) return SaveEnd::NoValue;
        for (std::size_t k = 0; k < lc.places.size(); ++k) views.memoryLc[k] = lc.places[k];
        return SaveEnd::Saved;
    }
    return SaveEnd::NoValue;
}

void EndSaveMode(ScreenContext& ctx, ViewState& views) {
    // The error box closes before the cursor is drawn again: it may cover the remembered cell,
    // and closing it afterwards would put back the cell as it was without the cursor.
    CloseSaveErrorBox(ctx.ui, views);
    UnmarkCursorCell(ctx);
    PutCursorBack(ctx.state, views);
    MarkCursorCell(ctx);
    CloseWindowById(ctx.ui, views.savePromptWindow);
    ctx.state.saveModeActive = false;
    ResumeFunctionKeys(ctx.ui, ctx.state.FreeCursor());
}

void CloseSaveErrorBox(Ui& ui, ViewState& views) {
    if (!views.saveErrorShown) return;
    CloseWindowById(ui, views.saveErrorWindow);
    views.saveErrorShown = false;
}

void RestoreFromMemory(ScreenContext& ctx, ViewState& views) {
    if (ctx.state.saveModeActive) {
        EndSaveMode(ctx, views);
        return;
    }
    RestoreIntoFields(ctx, views, ctx.state.currentField);
}

void RestoreIntoFields(ScreenContext& ctx, ViewState& views, int field) {
    const ScreenState& state = ctx.state;
    if (field < 1 || field > state.activeFieldCount) return;
    int g = field;
    while (g > 1 && state.activeFields[g].groupStart != 1) --g;

    if (IsCalendarRoundGroup(state, g)) {
        for (int j = 0; j < kCalendarRoundFields; ++j) WriteField(ctx, g + j, views.memoryCr[j]);
    } else if (IsLongCountGroup(state, g)) {
        // The era mark column of a signed baktun gets a blank: a saved Long Count never holds
        // the mark, since saving starts on the first digit.
        const bool signedBaktun = state.activeFields[g].type == FieldType::SignedBaktun;
        for (int j = 0; j < kLongCountFields; ++j) {
            const std::string& place = views.memoryLc[j];
            WriteField(ctx, g + j, j == 0 && signedBaktun ? " " + place : place);
        }
    } else {
        ShowMessage(ctx.ui, MessageKind::Alert, kInvalidRestore);
        return;
    }
    ShowRecalcNeeded(ctx.ui);
    MarkCursorCell(ctx);
}

void ShowMemoryWindow(Ui& ui, const ViewState& views, int window) {
    const auto& lc = views.memoryLc;
    const auto& cr = views.memoryCr;
    ui.messageLines[1] = "MEMORY DISPLAY";
    ui.messageLines[2] = "SAVED LC = " + lc[0] + "." + lc[1] + "." + lc[2] + "." + lc[3] + "." + lc[4];
    ui.messageLines[3] = "SAVED CR = " + cr[0] + " " + cr[1] + " " + cr[2] + " " + cr[3];
    ui.messageLines[4] = "Press any key to continue";
    OpenMessageWindow(ui, window, 4, 12, 42);
}

}  // namespace tunk

#include "calendar/text_number.h"
#include "screens/screens.h"
#include "ui/messages.h"

namespace tunk {

namespace {

constexpr std::string_view kRecalcInProcess = "Recalculation in Process";
constexpr std::string_view kInputError = "Error on Input at Cursor Location";

bool InRange(int v, int low, int high) { return low <= v && v <= high; }

bool PassesFieldCheck(int type, const std::string& text, const NameTables& names) {
    const int v = TextInt(text);
    switch (type) {
        case LcPlace: return InRange(v, 0, 19);
        case UinalPlace: return InRange(v, 0, 17);
        case DayName: return FindName(text, names.dayNames) != 0;
        case MonthName: return FindName(text, names.haabMonthNames) != 0;
        case DayNumber: return InRange(v, 1, 13);
        case MonthDay: return InRange(v, 0, 20);
        case WesternMonth:
            // The 13th entry is the January of the following year, not a month to type.
            return FindName(text, std::span(kWesternMonthNames).first(12)) != 0;
        case WesternDay: return InRange(v, 1, 31);
        default: return true;  // digits, signs and the fields that may hold "?"
    }
}

// The screen's own checks and calculator; a field index to report, or 0.
int CheckAndCalculate(ScreenContext& ctx, bool& searchFailed) {
    int bad = ValidateScreenFields(ctx);
    if (bad != 0) return bad;
    switch (ctx.state.currentScreen) {
        case 1:
            RecalcLongCountCalculator(ctx);
            return RecalcCalendarRoundList(ctx);
        case 2: {
            const auto texts = ctx.state.Current().Texts();
            const WesternDateFields date = ReadWesternDateFields(texts, 29);
            // The Gregorian count has no year 0; reported on the month, the group's first field.
            if (date.year == 0 && ctx.calendar.dateFormat == DateFormat::Gregorian) return 29;
            RecalcConversions(ctx);
            return 0;
        }
        case 3:
            searchFailed = RecalcMissingParts(ctx) != 0;
            return 0;
        case 4: RecalcLongCountFactors(ctx); return 0;
        case 5: RecalcCalendarRoundFactors(ctx); return 0;
        default: return 0;
    }
}

}  // namespace

int ValidateScreenFields(ScreenContext& ctx) {
    ScreenState& s = ctx.state;
    const ScreenFieldTable& table = s.Current();
    // The pass goes on after a failure: every edit flag is cleared by a recalculation, and the
    // lowest failing index is the one reported.
    int bad = 0;
    for (int i = 1; i <= s.activeFieldCount; ++i) {
        s.activeFields[i].modified = 0;
        if (bad == 0 && !PassesFieldCheck(s.activeFields[i].type, table.records[i].text, ctx.names))
            bad = i;
    }
    if (bad != 0) return bad;
    // Only when every field passed on its own: each Tzolkin number starts a Calendar Round.
    const auto texts = table.Texts();
    for (int i = 1; i <= s.activeFieldCount; ++i) {
        if (s.activeFields[i].type != DayNumber) continue;
        if (CheckCalendarRound(ReadCalendarRoundFields(texts, i), ctx.names) != 0) return i;
    }
    return 0;
}

void Recalculate(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    ScreenState& s = ctx.state;
    ShowMessage(ui, 4, " ");
    SuspendFunctionKeys(ui);
    const int window = AllocateWindow(ui);
    ui.messageLines[1] = "";
    ui.messageLines[2] = std::string(kRecalcInProcess);
    OpenMessageWindow(ui, window, 2, 22, s.currentScreen >= 4 ? 2 : 46);
    UnmarkCursorCell(ctx);

    bool searchFailed = false;
    const int bad = CheckAndCalculate(ctx, searchFailed);
    if (searchFailed) {
        // The search has put its own message on the status line; the cursor stays.
        CloseWindowById(ui, window);
        MarkCursorCell(ctx);
        ResumeFunctionKeys(ui, s.FreeCursor());
        return;
    }
    if (bad != 0) {
        CloseWindowById(ui, window);
        ShowMessage(ui, 3, kInputError);
        s.currentField = bad;
        s.cursorColumn = s.activeFields[bad].firstColumn;
        s.cursorRow = s.activeFields[bad].row;
        MarkCursorCell(ctx);
        ResumeFunctionKeys(ui, s.FreeCursor());
        return;
    }
    ClearStatusLine(ui);
    MarkCursorCell(ctx);
    ResumeFunctionKeys(ui, s.FreeCursor());
    CloseWindowById(ui, window);
}

}  // namespace tunk

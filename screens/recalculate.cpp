#include <cstdint>
#include <optional>

#include "calendar/text_number.h"
#include "screens/screens.h"
#include "ui/messages.h"

namespace tunk {

namespace {

constexpr std::string_view kRecalcInProcess = "Recalculation in Process";
constexpr std::string_view kInputError = "Error on Input at Cursor Location";

bool InRange(int v, int low, int high) { return low <= v && v <= high; }

bool PassesFieldCheck(FieldType type, const std::string& text, const NameTables& names) {
    using enum FieldType;
    const int v = TextInt(text);
    switch (type) {
        case LcPlace: return InRange(v, 0, 19);
        case UinalPlace: return InRange(v, 0, 17);
        case DayName: return FindName(text, names.dayNames).has_value();
        case MonthName: return FindName(text, names.haabMonthNames).has_value();
        case DayNumber: return InRange(v, 1, 13);
        case MonthDay: return InRange(v, 0, 20);
        case WesternMonth:
            // The 13th entry is the January of the following year, not a month to type.
            return FindName(text, std::span(kWesternMonthNames).first(12)).has_value();
        case WesternDay: return InRange(v, 1, 31);
        default: return true;  // digits, signs and the fields that may hold "?"
    }
}

// How a recalculation ended: the calculator ran, a field failed a check (the cursor goes to
// `field`), or the missing-parts search stopped with its own message on the status line.
enum class RecalcEnd : std::uint8_t { Calculated, FieldFailed, SearchStopped };
struct [[nodiscard]] RecalcOutcome {
    RecalcEnd end = RecalcEnd::Calculated;
    int field = 0;  // FieldFailed only
};

RecalcOutcome FailedAt(std::optional<int> field) {
    return field ? RecalcOutcome{RecalcEnd::FieldFailed, *field} : RecalcOutcome{};
}

// The screen's own checks and calculator.
RecalcOutcome CheckAndCalculate(ScreenContext& ctx) {
    if (const std::optional<int> bad = ValidateScreenFields(ctx)) return FailedAt(bad);
    switch (ctx.state.currentScreen) {
        case Screen::Calculator:
            RecalcLongCountCalculator(ctx);
            return FailedAt(RecalcCalendarRoundList(ctx));
        case Screen::Conversions: {
            constexpr int kDateField = conversion_fields::kWesternDate;
            const auto texts = ctx.state.Current().Texts();
            const WesternDateFields date = ReadWesternDateFields(texts, kDateField);
            // The Gregorian count has no year 0; reported on the month, the group's first field.
            if (date.year == 0 && ctx.calendar.dateFormat == DateFormat::Gregorian)
                return FailedAt(kDateField);
            RecalcConversions(ctx);
            return {};
        }
        case Screen::MissingParts:
            if (RecalcMissingParts(ctx) == MissingPartsEnd::CheckFailed)
                return {RecalcEnd::SearchStopped};
            return {};
        case Screen::LongCountFactors: RecalcLongCountFactors(ctx); return {};
        case Screen::CalendarRoundFactors: RecalcCalendarRoundFactors(ctx); return {};
    }
    return {};
}

}  // namespace

std::optional<int> ValidateScreenFields(ScreenContext& ctx) {
    ScreenState& s = ctx.state;
    const ScreenFieldTable& table = s.Current();
    // The pass goes on after a failure: every edit flag is cleared by a recalculation, and the
    // lowest failing index is the one reported.
    std::optional<int> bad;
    for (int i = 1; i <= s.activeFieldCount; ++i) {
        s.activeFields[i].modified = 0;
        if (!bad && !PassesFieldCheck(s.activeFields[i].type, table.records[i].text, ctx.names))
            bad = i;
    }
    if (bad) return bad;
    // Only when every field passed on its own: each Tzolkin number starts a Calendar Round.
    const auto texts = table.Texts();
    for (int i = 1; i <= s.activeFieldCount; ++i) {
        if (s.activeFields[i].type != FieldType::DayNumber) continue;
        if (CheckCalendarRound(ReadCalendarRoundFields(texts, i), ctx.names) ==
            CalendarRoundCheck::NotReal)
            return i;
    }
    return std::nullopt;
}

void Recalculate(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    ScreenState& s = ctx.state;
    ShowMessage(ui, MessageKind::ClearStatus, " ");
    const FunctionKeysSuspended suspended(ui);
    const int window = AllocateWindow(ui);
    ui.messageLines[1] = "";
    ui.messageLines[2] = std::string(kRecalcInProcess);
    // The cursor stays marked: a calculator may stop at an alert, and the cursor shows
    // meanwhile. A field rewritten under it gets the mark again below.
    // The factor screens' results fill the right half; the others', the left.
    const bool factors = s.currentScreen == Screen::LongCountFactors || s.currentScreen == Screen::CalendarRoundFactors;
    OpenMessageWindow(ui, window, 2, 22, factors ? 2 : 46);

    const RecalcOutcome outcome = CheckAndCalculate(ctx);
    if (outcome.end == RecalcEnd::SearchStopped) {
        // The search has put its own message on the status line; the cursor stays.
        CloseWindowById(ui, window);
        MarkCursorCell(ctx);
        return;
    }
    if (outcome.end == RecalcEnd::FieldFailed) {
        CloseWindowById(ui, window);
        ShowMessage(ui, MessageKind::Status, kInputError);
        s.currentField = outcome.field;
        s.cursorColumn = s.activeFields[outcome.field].firstColumn;
        s.cursorRow = s.activeFields[outcome.field].row;
        MarkCursorCell(ctx);
        return;
    }
    ClearStatusLine(ui);
    MarkCursorCell(ctx);
    CloseWindowById(ui, window);
}

}  // namespace tunk

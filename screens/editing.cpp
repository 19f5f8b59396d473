#include <optional>

#include "screens/screens.h"
#include "ui/messages.h"

namespace tunk {

namespace {

// The free cursor of Quick Display and Save mode stays inside rows 2-22, columns 2-78.
constexpr int kFreeTop = 2, kFreeBottom = 22, kFreeLeft = 2, kFreeRight = 78;

int NextIndex(const ScreenState& s, int i) { return i >= s.activeFieldCount ? 1 : i + 1; }
int PreviousIndex(const ScreenState& s, int i) { return i <= 1 ? s.activeFieldCount : i - 1; }

void GoToFirstColumn(ScreenState& s, int field) {
    s.currentField = field;
    s.cursorRow = s.activeFields[field].row;
    s.cursorColumn = s.activeFields[field].firstColumn;
}

void GoToLastColumn(ScreenState& s, int field) {
    s.currentField = field;
    s.cursorRow = s.activeFields[field].row;
    s.cursorColumn = s.activeFields[field].lastColumn;
}

// The vertical moves take the nearest field in table order (not on screen) whose columns
// cover the cursor column; the current field covers it, so the walk always ends.
void MoveVertically(ScreenState& s, int (*step)(const ScreenState&, int)) {
    int f = step(s, s.currentField);
    while (f != s.currentField && !FieldCoversColumn(s.activeFields[f], s.cursorColumn))
        f = step(s, f);
    s.currentField = f;
    s.cursorRow = s.activeFields[f].row;
}

void MoveRightInFields(ScreenState& s) {
    ++s.cursorColumn;
    if (s.cursorColumn > s.activeFields[s.currentField].lastColumn)
        GoToFirstColumn(s, NextIndex(s, s.currentField));
}

int Wrap(int v, int low, int high) { return v < low ? high : v > high ? low : v; }

std::uint8_t UpperCase(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The character a key stores in a field of this type; nothing for a rejected key.
std::optional<std::uint8_t> AcceptedCharacter(FieldType type, bool onFirstColumn,
                                              bool missingAllowed, std::uint8_t key) {
    using enum FieldType;
    const std::optional<std::uint8_t> digit =
        key == ' ' ? std::optional<std::uint8_t>('0')
                   : IsDigit(key) ? std::optional(key) : std::nullopt;
    if (key == '?') return missingAllowed ? std::optional(key) : std::nullopt;
    switch (type) {
        case Digits: case LcPlace: case UinalPlace: case DayNumber: case MonthDay:
        case WesternDay: case LcPlaceOrMissing: case UinalPlaceOrMissing:
        case DayNumberOrMissing: case MonthDayOrMissing:
            return digit;
        case SignedBaktun:
            if (!onFirstColumn) return digit;
            if (key == '0') return ' ';
            return key == ' ' || key == '*' ? std::optional(key) : std::nullopt;
        case DayName: case MonthName: case WesternMonth: case DayNameOrMissing:
        case MonthNameOrMissing:
            if ((key >= 'A' && key <= 'Z') || key == ' ' || key == '\'') return key;
            return std::nullopt;
        case Sign:
            if (key == ' ') return '+';
            return key == '+' || key == '-' ? std::optional(key) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The toolkit draws the mark over whatever shows at the cell and puts back exactly what it
// covered, so the free cursor of the modes leaves titles, hints and mode windows as they were.
void MarkCursorCell(ScreenContext& ctx) {
    const ScreenState& s = ctx.state;
    const ColorSettings& c = ctx.ui.colors;
    ctx.ui.toolkit.MarkCell(s.cursorRow, s.cursorColumn, (c.menuCursorFore & 15) + kBlink,
                            c.menuCursorBack);
}

void UnmarkCursorCell(ScreenContext& ctx) { ctx.ui.toolkit.UnmarkCell(); }

void NextGroup(ScreenContext& ctx) {
    ScreenState& s = ctx.state;
    int f = NextIndex(s, s.currentField);
    while (s.activeFields[f].groupStart != 1 && f != s.currentField) f = NextIndex(s, f);
    GoToFirstColumn(s, f);
    MarkCursorCell(ctx);
}

void PreviousGroup(ScreenContext& ctx) {
    ScreenState& s = ctx.state;
    int f = PreviousIndex(s, s.currentField);
    while (s.activeFields[f].groupStart != 1 && f != s.currentField) f = PreviousIndex(s, f);
    GoToFirstColumn(s, f);
    MarkCursorCell(ctx);
}

void MoveHome(ScreenContext& ctx) {
    GoToFirstColumn(ctx.state, 1);
    MarkCursorCell(ctx);
}

void MoveEnd(ScreenContext& ctx) {
    ScreenState& s = ctx.state;
    // The last field of the unbroken run on this row that follows the current field in table
    // order, not the rightmost field of the row.
    const int row = s.activeFields[s.currentField].row;
    int f = s.currentField;
    while (f <= s.activeFieldCount && s.activeFields[f].row == row) ++f;
    GoToLastColumn(s, f - 1);
    MarkCursorCell(ctx);
}

void MoveUp(ScreenContext& ctx) {
    const FunctionKeysSuspended suspended(ctx.ui);
    ScreenState& s = ctx.state;
    if (s.FreeCursor())
        s.cursorRow = Wrap(s.cursorRow - 1, kFreeTop, kFreeBottom);
    else
        MoveVertically(s, PreviousIndex);
    MarkCursorCell(ctx);
}

void MoveDown(ScreenContext& ctx) {
    const FunctionKeysSuspended suspended(ctx.ui);
    ScreenState& s = ctx.state;
    if (s.FreeCursor())
        s.cursorRow = Wrap(s.cursorRow + 1, kFreeTop, kFreeBottom);
    else
        MoveVertically(s, NextIndex);
    MarkCursorCell(ctx);
}

void MoveLeft(ScreenContext& ctx) {
    const FunctionKeysSuspended suspended(ctx.ui);
    ScreenState& s = ctx.state;
    if (s.FreeCursor()) {
        s.cursorColumn = Wrap(s.cursorColumn - 1, kFreeLeft, kFreeRight);
    } else {
        --s.cursorColumn;
        if (s.cursorColumn < s.activeFields[s.currentField].firstColumn)
            GoToLastColumn(s, PreviousIndex(s, s.currentField));
    }
    MarkCursorCell(ctx);
}

void MoveRight(ScreenContext& ctx) {
    const FunctionKeysSuspended suspended(ctx.ui);
    ScreenState& s = ctx.state;
    if (s.FreeCursor())
        s.cursorColumn = Wrap(s.cursorColumn + 1, kFreeLeft, kFreeRight);
    else
        MoveRightInFields(s);
    MarkCursorCell(ctx);
}

void EnterCharacter(ScreenContext& ctx, std::uint8_t key) {
    ScreenState& s = ctx.state;
    FieldDef& field = s.activeFields[s.currentField];
    const std::optional<std::uint8_t> accepted = AcceptedCharacter(
        field.type, s.cursorColumn == field.firstColumn, s.currentScreen == Screen::MissingParts, UpperCase(key));
    if (!accepted) {
        ctx.ui.toolkit.Beep();
        return;
    }
    const std::uint8_t c = *accepted;
    field.modified = 1;
    ctx.ui.screen.Put(s.cursorRow, s.cursorColumn, c, ctx.ui.colors.fieldFore,
                      ctx.ui.colors.fieldBack);
    // The text keeps its length: a column beyond a shorter text ("CUMKU" in six columns)
    // shows the character but stores nothing.
    std::string& text = s.Current().records[s.currentField].text;
    const std::size_t position = static_cast<std::size_t>(s.cursorColumn - field.firstColumn);
    if (position < text.size()) text[position] = static_cast<char>(c);
    MoveRight(ctx);
    ShowRecalcNeeded(ctx.ui);
}

}  // namespace tunk

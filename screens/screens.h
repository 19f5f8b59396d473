#pragma once
// The five calculator screens: field tables, layouts, the cursor cell, field editing and
// validation, and the screen calculators.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar_round.h"
#include "calendar/long_count.h"
#include "calendar/western.h"
#include "ui/ui.h"

namespace tunk {

enum FieldType : std::int16_t {
    Digits = 0, LcPlace = 1, UinalPlace = 2, DayName = 3, MonthName = 4, DayNumber = 5,
    MonthDay = 6, Sign = 7, WesternMonth = 8, WesternDay = 9,
    LcPlaceOrMissing = 21, UinalPlaceOrMissing = 22, DayNameOrMissing = 23,
    MonthNameOrMissing = 24, DayNumberOrMissing = 25, MonthDayOrMissing = 26,
    SignedBaktun = 31,
};

struct FieldDef {
    std::int16_t groupStart = 0, row = 0, firstColumn = 0, lastColumn = 0, type = 0,
                 modified = 0, width = 0;
    std::string text;
};

inline constexpr int kMaxFields = 40;

struct ScreenFieldTable {
    int fieldCount = 0;
    std::array<FieldDef, kMaxFields + 1> records{};  // 1-based
    // The texts of fields 1..fieldCount, for the readers that take FieldTexts.
    std::vector<std::string> Texts() const;
};

struct SavedCursor {
    int field = 1, row = 0, column = 0;
};

// Cursor and screen state: the five tables, the active copy, the cursor, the remembered
// cursors, the mode flags that free the cursor, and the CR/LC list bounds.
struct ScreenState {
    std::array<ScreenFieldTable, 6> tables{};  // screens 1-5
    std::array<FieldDef, kMaxFields + 1> activeFields{};  // geometry, type and modified only
    int activeFieldCount = 0;
    int currentScreen = 1, currentField = 1, cursorRow = 3, cursorColumn = 3;
    std::array<SavedCursor, 6> saved{};
    bool quickDisplayActive = false, saveModeActive = false;
    LongCount listLowest{}, listHighest{};

    ScreenFieldTable& Current() { return tables[currentScreen]; }
    bool FreeCursor() const { return quickDisplayActive || saveModeActive; }
};

// What the screen routines work with; built by the application for each call.
struct ScreenContext {
    Ui& ui;
    ScreenState& state;
    const NameTables& names;
    CalendarSettings calendar;
};

// ---- field tables ----
// Loads the five tables from the built-in data (old spelling replaces "AHAW  " and "KUMK'U"),
// and sets every remembered cursor to field 1 and the cursor to screen 1's.
void LoadFieldTables(ScreenState& state, bool oldSpelling);
void SwitchToScreenFields(ScreenState& state, int screen);
void RememberScreenAndSelect(ScreenState& state, int screen);
bool IsCursorInField(const ScreenState& state);

// ---- layouts ----
void ClearWorkArea(Ui& ui);
// Shows screen 1-5: activates its fields, clears rows 2-24, draws texts and fields, marks
// the cursor.
void ShowScreen(ScreenContext& ctx, int screen);

// ---- the cursor cell and editing ----
void MarkCursorCell(ScreenContext& ctx);
void UnmarkCursorCell(ScreenContext& ctx);
// Each cursor move ends with MarkCursorCell; the caller unmarks first.
void NextGroup(ScreenContext& ctx);
void PreviousGroup(ScreenContext& ctx);
void MoveHome(ScreenContext& ctx);
void MoveEnd(ScreenContext& ctx);
void MoveUp(ScreenContext& ctx);
void MoveDown(ScreenContext& ctx);
void MoveLeft(ScreenContext& ctx);
void MoveRight(ScreenContext& ctx);
void EnterCharacter(ScreenContext& ctx, std::uint8_t key);
void Recalculate(ScreenContext& ctx);
int ValidateScreenFields(ScreenContext& ctx);

// ---- paging ----
void PageCalendarRoundListDown(ScreenContext& ctx);
void PageCalendarRoundListUp(ScreenContext& ctx);
void NextMissingPartsPage(ScreenContext& ctx);

}  // namespace tunk

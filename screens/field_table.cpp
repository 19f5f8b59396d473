#include "screens/screens.h"

#include <utility>

namespace tunk {

namespace {

using enum FieldType;

// The built-in records: groupStart, row, firstColumn, lastColumn, type, modified, width and the
// initial text, in table order.
// Screen 1: Long Count calculator and CR/LC list.
constexpr FieldRecord kScreen1Fields[] = {
    {1, 3, 3, 5, SignedBaktun, 0, 3, " 07"},  // 1: start Long Count: baktun
    {0, 3, 7, 8, LcPlace, 0, 2, "10"},  // 2: start Long Count: katun
    {0, 3, 10, 11, LcPlace, 0, 2, "00"},  // 3: start Long Count: tun
    {0, 3, 13, 14, UinalPlace, 0, 2, "00"},  // 4: start Long Count: uinal
    {0, 3, 16, 17, LcPlace, 0, 2, "00"},  // 5: start Long Count: kin
    {1, 4, 9, 9, Sign, 0, 1, "+"},  // 6: sign of distance 1
    {1, 5, 4, 5, LcPlace, 0, 2, "00"},  // 7: distance 1: baktun
    {0, 5, 7, 8, LcPlace, 0, 2, "00"},  // 8: distance 1: katun
    {0, 5, 10, 11, LcPlace, 0, 2, "00"},  // 9: distance 1: tun
    {0, 5, 13, 14, UinalPlace, 0, 2, "00"},  // 10: distance 1: uinal
    {0, 5, 16, 17, LcPlace, 0, 2, "00"},  // 11: distance 1: kin
    {1, 8, 9, 9, Sign, 0, 1, "+"},  // 12: sign of distance 2
    {1, 9, 4, 5, LcPlace, 0, 2, "00"},  // 13: distance 2: baktun
    {0, 9, 7, 8, LcPlace, 0, 2, "00"},  // 14: distance 2: katun
    {0, 9, 10, 11, LcPlace, 0, 2, "00"},  // 15: distance 2: tun
    {0, 9, 13, 14, UinalPlace, 0, 2, "00"},  // 16: distance 2: uinal
    {0, 9, 16, 17, LcPlace, 0, 2, "00"},  // 17: distance 2: kin
    {1, 12, 9, 9, Sign, 0, 1, "+"},  // 18: sign of distance 3
    {1, 13, 4, 5, LcPlace, 0, 2, "00"},  // 19: distance 3: baktun
    {0, 13, 7, 8, LcPlace, 0, 2, "00"},  // 20: distance 3: katun
    {0, 13, 10, 11, LcPlace, 0, 2, "00"},  // 21: distance 3: tun
    {0, 13, 13, 14, UinalPlace, 0, 2, "00"},  // 22: distance 3: uinal
    {0, 13, 16, 17, LcPlace, 0, 2, "00"},  // 23: distance 3: kin
    {1, 16, 9, 9, Sign, 0, 1, "+"},  // 24: sign of distance 4
    {1, 17, 4, 5, LcPlace, 0, 2, "00"},  // 25: distance 4: baktun
    {0, 17, 7, 8, LcPlace, 0, 2, "00"},  // 26: distance 4: katun
    {0, 17, 10, 11, LcPlace, 0, 2, "00"},  // 27: distance 4: tun
    {0, 17, 13, 14, UinalPlace, 0, 2, "00"},  // 28: distance 4: uinal
    {0, 17, 16, 17, LcPlace, 0, 2, "00"},  // 29: distance 4: kin
    {1, 20, 9, 9, Sign, 0, 1, "+"},  // 30: sign of distance 5
    {1, 21, 4, 5, LcPlace, 0, 2, "00"},  // 31: distance 5: baktun
    {0, 21, 7, 8, LcPlace, 0, 2, "00"},  // 32: distance 5: katun
    {0, 21, 10, 11, LcPlace, 0, 2, "00"},  // 33: distance 5: tun
    {0, 21, 13, 14, UinalPlace, 0, 2, "00"},  // 34: distance 5: uinal
    {0, 21, 16, 17, LcPlace, 0, 2, "00"},  // 35: distance 5: kin
    {1, 3, 51, 52, DayNumber, 0, 2, "04"},  // 36: Calendar Round: Tzolkin number
    {0, 3, 54, 59, DayName, 0, 6, "AHAW  "},  // 37: Calendar Round: Tzolkin day name
    {0, 3, 61, 62, MonthDay, 0, 2, "08"},  // 38: Calendar Round: Haab day
    {0, 3, 64, 69, MonthName, 0, 6, "KUMK'U"},  // 39: Calendar Round: Haab month
};

// Screen 2: Mayan Conversions.
constexpr FieldRecord kScreen2Fields[] = {
    {1, 4, 3, 4, DayNumber, 0, 2, "04"},  // 1: Calendar Round (row 4): Tzolkin number
    {0, 4, 6, 11, DayName, 0, 6, "AHAW  "},  // 2: Calendar Round (row 4): Tzolkin day name
    {0, 4, 13, 14, MonthDay, 0, 2, "08"},  // 3: Calendar Round (row 4): Haab day
    {0, 4, 16, 21, MonthName, 0, 6, "KUMK'U"},  // 4: Calendar Round (row 4): Haab month
    {1, 4, 27, 28, LcPlace, 0, 2, "00"},  // 5: distance (row 4): baktun
    {0, 4, 30, 31, LcPlace, 0, 2, "00"},  // 6: distance (row 4): katun
    {0, 4, 33, 34, LcPlace, 0, 2, "00"},  // 7: distance (row 4): tun
    {0, 4, 36, 37, UinalPlace, 0, 2, "00"},  // 8: distance (row 4): uinal
    {0, 4, 39, 40, LcPlace, 0, 2, "00"},  // 9: distance (row 4): kin
    {1, 7, 3, 4, DayNumber, 0, 2, "04"},  // 10: first Calendar Round (row 7): Tzolkin number
    {0, 7, 6, 11, DayName, 0, 6, "AHAW  "},  // 11: first Calendar Round (row 7): Tzolkin day name
    {0, 7, 13, 14, MonthDay, 0, 2, "08"},  // 12: first Calendar Round (row 7): Haab day
    {0, 7, 16, 21, MonthName, 0, 6, "KUMK'U"},  // 13: first Calendar Round (row 7): Haab month
    {1, 7, 27, 28, DayNumber, 0, 2, "04"},  // 14: second Calendar Round (row 7): Tzolkin number
    {0, 7, 30, 35, DayName, 0, 6, "AHAW  "},  // 15: second Calendar Round (row 7): Tzolkin day name
    {0, 7, 37, 38, MonthDay, 0, 2, "08"},  // 16: second Calendar Round (row 7): Haab day
    {0, 7, 40, 45, MonthName, 0, 6, "KUMK'U"},  // 17: second Calendar Round (row 7): Haab month
    {1, 11, 2, 4, SignedBaktun, 0, 3, " 00"},  // 18: Long Count (row 11): baktun
    {0, 11, 6, 7, LcPlace, 0, 2, "00"},  // 19: Long Count (row 11): katun
    {0, 11, 9, 10, LcPlace, 0, 2, "00"},  // 20: Long Count (row 11): tun
    {0, 11, 12, 13, UinalPlace, 0, 2, "00"},  // 21: Long Count (row 11): uinal
    {0, 11, 15, 16, LcPlace, 0, 2, "00"},  // 22: Long Count (row 11): kin
    {1, 12, 3, 10, Digits, 0, 8, "00000000"},  // 23: day count (row 12)
    {1, 15, 3, 4, LcPlace, 0, 2, "12"},  // 24: Long Count (row 15): baktun
    {0, 15, 6, 7, LcPlace, 0, 2, "18"},  // 25: Long Count (row 15): katun
    {0, 15, 9, 10, LcPlace, 0, 2, "17"},  // 26: Long Count (row 15): tun
    {0, 15, 12, 13, UinalPlace, 0, 2, "12"},  // 27: Long Count (row 15): uinal
    {0, 15, 15, 16, LcPlace, 0, 2, "14"},  // 28: Long Count (row 15): kin
    {1, 16, 3, 10, WesternMonth, 0, 8, "JANUARY "},  // 29: western date: month name
    {0, 16, 13, 14, WesternDay, 0, 2, "02"},  // 30: western date: day of month
    {0, 16, 17, 17, Sign, 0, 1, "+"},  // 31: western date: year sign
    {0, 16, 18, 21, Digits, 0, 5, "1991"},  // 32: western date: year
    {1, 19, 3, 4, LcPlace, 0, 2, "00"},  // 33: Long Count (row 19): baktun
    {0, 19, 6, 7, LcPlace, 0, 2, "00"},  // 34: Long Count (row 19): katun
    {0, 19, 9, 10, LcPlace, 0, 2, "00"},  // 35: Long Count (row 19): tun
    {0, 19, 12, 13, UinalPlace, 0, 2, "00"},  // 36: Long Count (row 19): uinal
    {0, 19, 15, 16, LcPlace, 0, 2, "00"},  // 37: Long Count (row 19): kin
};

// Screen 3: Missing Calendar Round calculator.
constexpr FieldRecord kScreen3Fields[] = {
    {1, 3, 23, 24, LcPlace, 0, 2, "09"},  // 1: starting Long Count: baktun
    {0, 3, 26, 27, LcPlace, 0, 2, "00"},  // 2: starting Long Count: katun
    {0, 3, 29, 30, LcPlace, 0, 2, "00"},  // 3: starting Long Count: tun
    {0, 3, 32, 33, UinalPlace, 0, 2, "00"},  // 4: starting Long Count: uinal
    {0, 3, 35, 36, LcPlace, 0, 2, "00"},  // 5: starting Long Count: kin
    {1, 4, 38, 39, DayNumberOrMissing, 0, 2, "??"},  // 6: Calendar Round with missing parts: Tzolkin number
    {0, 4, 41, 46, DayNameOrMissing, 0, 6, "??????"},  // 7: Calendar Round with missing parts: Tzolkin day name
    {0, 4, 48, 49, MonthDayOrMissing, 0, 2, "??"},  // 8: Calendar Round with missing parts: Haab day
    {0, 4, 51, 56, MonthNameOrMissing, 0, 6, "KUMK'U"},  // 9: Calendar Round with missing parts: Haab month
    {1, 5, 38, 39, LcPlaceOrMissing, 0, 2, "??"},  // 10: Long Count with missing parts: baktun
    {0, 5, 41, 42, LcPlaceOrMissing, 0, 2, "??"},  // 11: Long Count with missing parts: katun
    {0, 5, 44, 45, LcPlaceOrMissing, 0, 2, "??"},  // 12: Long Count with missing parts: tun
    {0, 5, 47, 48, UinalPlaceOrMissing, 0, 2, "??"},  // 13: Long Count with missing parts: uinal
    {0, 5, 50, 51, LcPlaceOrMissing, 0, 2, "??"},  // 14: Long Count with missing parts: kin
};

// Screen 4: factors of two Long Counts.
constexpr FieldRecord kScreen4Fields[] = {
    {1, 2, 6, 7, LcPlace, 0, 2, "07"},  // 1: first Long Count: baktun
    {0, 2, 9, 10, LcPlace, 0, 2, "10"},  // 2: first Long Count: katun
    {0, 2, 12, 13, LcPlace, 0, 2, "00"},  // 3: first Long Count: tun
    {0, 2, 15, 16, UinalPlace, 0, 2, "00"},  // 4: first Long Count: uinal
    {0, 2, 18, 19, LcPlace, 0, 2, "00"},  // 5: first Long Count: kin
    {1, 3, 6, 7, LcPlace, 0, 2, "00"},  // 6: second Long Count: baktun
    {0, 3, 9, 10, LcPlace, 0, 2, "00"},  // 7: second Long Count: katun
    {0, 3, 12, 13, LcPlace, 0, 2, "00"},  // 8: second Long Count: tun
    {0, 3, 15, 16, UinalPlace, 0, 2, "00"},  // 9: second Long Count: uinal
    {0, 3, 18, 19, LcPlace, 0, 2, "00"},  // 10: second Long Count: kin
};

// Screen 5: factors of two Calendar Rounds.
constexpr FieldRecord kScreen5Fields[] = {
    {1, 2, 5, 6, DayNumber, 0, 2, "04"},  // 1: first Calendar Round: Tzolkin number
    {0, 2, 8, 13, DayName, 0, 6, "AHAW  "},  // 2: first Calendar Round: Tzolkin day name
    {0, 2, 15, 16, MonthDay, 0, 2, "08"},  // 3: first Calendar Round: Haab day
    {0, 2, 18, 23, MonthName, 0, 6, "KUMK'U"},  // 4: first Calendar Round: Haab month
    {1, 3, 5, 6, DayNumber, 0, 2, "04"},  // 5: second Calendar Round: Tzolkin number
    {0, 3, 8, 13, DayName, 0, 6, "AHAW  "},  // 6: second Calendar Round: Tzolkin day name
    {0, 3, 15, 16, MonthDay, 0, 2, "08"},  // 7: second Calendar Round: Haab day
    {0, 3, 18, 23, MonthName, 0, 6, "KUMK'U"},  // 8: second Calendar Round: Haab month
};

}  // namespace

std::span<const FieldRecord> BuiltInFields(Screen screen) {
    switch (screen) {
        case Screen::Calculator: return kScreen1Fields;
        case Screen::Conversions: return kScreen2Fields;
        case Screen::MissingParts: return kScreen3Fields;
        case Screen::LongCountFactors: return kScreen4Fields;
        case Screen::CalendarRoundFactors: return kScreen5Fields;
    }
    return {};
}

std::vector<std::string> ScreenFieldTable::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(fieldCount));
    for (int i = 1; i <= fieldCount; ++i) texts.push_back(records[i].text);
    return texts;
}

void LoadFieldTable(ScreenFieldTable& table, std::span<const FieldRecord> records,
                    bool oldSpelling) {
    table.fieldCount = static_cast<int>(records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        const FieldRecord& r = records[k];
        FieldDef& f = table.records[k + 1];
        f = FieldDef{r.groupStart, r.row, r.firstColumn, r.lastColumn, r.type, r.modified,
                     r.width, r.text};
        // Only the texts of the data are respelled; "CUMKU" is five characters, so its
        // six-column field shows a trailing blank.
        if (oldSpelling && f.text == "AHAW  ") f.text = "AHAU  ";
        if (oldSpelling && f.text == "KUMK'U") f.text = "CUMKU";
    }
}

void LoadFieldTables(ScreenState& state, bool oldSpelling) {
    for (const Screen s : kAllScreens) {
        LoadFieldTable(state.tables[Index(s)], BuiltInFields(s), oldSpelling);
        const FieldDef& first = state.tables[Index(s)].records[1];
        state.saved[Index(s)] = SavedCursor{1, first.row, first.firstColumn};
    }
    state.currentScreen = Screen::Calculator;
    const SavedCursor& start = state.saved[Index(Screen::Calculator)];
    state.currentField = start.field;
    state.cursorRow = start.row;
    state.cursorColumn = start.column;
}

void RespellNameFields(ScreenState& state, const NameTables& from, const NameTables& to) {
    for (const Screen s : kAllScreens) {
        ScreenFieldTable& table = state.tables[Index(s)];
        for (int i = 1; i <= table.fieldCount; ++i) {
            FieldDef& f = table.records[i];
            const bool day = f.type == DayName || f.type == DayNameOrMissing;
            const bool month = f.type == MonthName || f.type == MonthNameOrMissing;
            if (!day && !month) continue;
            const std::span<const std::string> fromNames =
                day ? std::span<const std::string>(from.dayNames) : from.haabMonthNames;
            const std::span<const std::string> toNames =
                day ? std::span<const std::string>(to.dayNames) : to.haabMonthNames;
            const std::optional<int> n = FindName(f.text, fromNames);
            if (!n) continue;
            std::string name = toNames[static_cast<std::size_t>(*n - 1)];
            name.resize(static_cast<std::size_t>(f.width), ' ');
            f.text = std::move(name);
        }
    }
}

void SwitchToScreenFields(ScreenState& state, Screen screen) {
    if (!NumberToScreen(static_cast<int>(screen))) return;
    const SavedCursor& saved = state.saved[Index(screen)];
    const ScreenFieldTable& table = state.tables[Index(screen)];
    state.currentField = saved.field;
    state.activeFieldCount = table.fieldCount;
    state.cursorColumn = saved.column;
    state.cursorRow = saved.row;
    state.currentScreen = screen;
    // The edit flags stay as they were: only geometry and type belong to the screen.
    for (int i = 1; i <= table.fieldCount; ++i) {
        const FieldDef& from = table.records[i];
        FieldDef& to = state.activeFields[i];
        to.groupStart = from.groupStart;
        to.row = from.row;
        to.firstColumn = from.firstColumn;
        to.lastColumn = from.lastColumn;
        to.width = from.width;
        to.type = from.type;
    }
}

void RememberScreenAndSelect(ScreenState& state, Screen screen) {
    state.saved[Index(state.currentScreen)] =
        SavedCursor{state.currentField, state.cursorRow, state.cursorColumn};
    state.currentScreen = screen;
}

namespace {

bool HoldsCursor(const FieldDef& f, const ScreenState& state) {
    return f.row == state.cursorRow && FieldCoversColumn(f, state.cursorColumn);
}

}  // namespace

bool IsCursorInCurrentField(const ScreenState& state) {
    if (state.currentField < 1 || state.currentField > state.activeFieldCount) return false;
    return HoldsCursor(state.activeFields[state.currentField], state);
}

}  // namespace tunk

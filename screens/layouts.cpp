/*
 * Draws the fixed layout of the five calculator screens on the text screen. ShowScreen picks the
 * screen's own function, which hands a drawing routine to ShowScreenWith. That routine prints a
 * constant table of labels and then paints the field texts held in the screen state over the gaps
 * left in them. The screen's fields have to be activated before drawing starts, because the
 * painting reads both the active field geometry and the current table.
 */
#include <algorithm>
#include <span>
#include <string_view>

#include "calendar/cycles.h"
#include "screens/screens.h"

namespace tunk {

namespace {

// Each value stands for a foreground and background pair that DrawTexts looks up at drawing time,
// so the tables stay constant while the colour settings can change.
enum class Colors : std::uint8_t { Normal, Title, Hint, Field };

struct FixedText {
    int row, column;
    Colors colors;
    std::string_view text;
};

// The blanks between the dots are room for the fields: in "LC   .  .  .  .  " from column 1 the
// dots fall on columns 6, 9, 12 and 15, with two cells between neighbours.
constexpr FixedText kLongCountCalcTexts[] = {
    {2, 3, Colors::Title, "   Long Count Calculator"},
    {3, 1, Colors::Normal, "LC   .  .  .  .  "},
    {5, 1, Colors::Normal, "DN   .  .  .  .  "},
    {6, 1, Colors::Normal, "=================="},
    {7, 1, Colors::Normal, "LC   .  .  .  .  "},
    {9, 1, Colors::Normal, "DN   .  .  .  .  "},
    {10, 1, Colors::Normal, "=================="},
    {11, 1, Colors::Normal, "LC   .  .  .  .  "},
    {13, 1, Colors::Normal, "DN   .  .  .  .  "},
    {14, 1, Colors::Normal, "=================="},
    {15, 1, Colors::Normal, "LC   .  .  .  .  "},
    {17, 1, Colors::Normal, "DN   .  .  .  .  "},
    {18, 1, Colors::Normal, "=================="},
    {19, 1, Colors::Normal, "LC   .  .  .  .  "},
    {21, 1, Colors::Normal, "DN   .  .  .  .  "},
    {22, 1, Colors::Normal, "=================="},
    {23, 1, Colors::Normal, "LC   .  .  .  .  "},
};

// These texts start at column 42 or further right, so they share the screen with the Long Count
// calculator, whose texts end by column 26.
constexpr FixedText kCrLcCalcTexts[] = {
    {2, 52, Colors::Title, "CR/LC Calculator"},
    {3, 42, Colors::Normal, "CR date"},
    {23, 47, Colors::Hint, "Pgup for HIGHER dates"},
    {24, 47, Colors::Hint, "Pgdn for LOWER dates"},
};

// Spacing here has to agree with the code that prints results. On row 19 "G=" ends at column 24,
// "Moon age=" at 39 and "Moon number=" at 60, just before the columns 25, 40 and 61 that
// ShowLunarRow uses.
constexpr FixedText kConversionsTexts[] = {
    {2, 30, Colors::Title, "Mayan Conversions"},
    {4, 3, Colors::Normal, "                    +/-   .  .  .  .   ="},
    {7, 23, Colors::Normal, "-/+                     =   .  .  .  .    .  .  .  ."},
    {10, 20, Colors::Normal, "Long Count / Decimal Conversions"},
    {11, 3, Colors::Normal, "  .  .  .  .    -->            +  JDN  ="},
    {12, 3, Colors::Normal, "                -->    .  .  .  ."},
    {14, 15, Colors::Normal, "Long Count / Jul/Greg  calendar conversions"},
    {15, 3, Colors::Normal, "  .  .  .  .          -->                 "},
    {16, 3, Colors::Normal, "                      -->      .  .  .  ."},
    {18, 26, Colors::Normal, "Lunar data"},
    {19, 3, Colors::Normal, "  .  .  .  .        G=      Moon age=         Moon number= "},
};

// The dots of this screen's two Long Counts are in the field colours, so that each shows as
// one block.
constexpr FixedText kMissingCrTexts[] = {
    {2, 22, Colors::Title, "Missing Calendar Round Calculator"},
    {3, 3, Colors::Normal, "Starting Long Count"},
    {3, 25, Colors::Field, ".  .  .  .  "},
    {4, 3, Colors::Normal, "Enter CR with Missing values or ? "},
    {5, 40, Colors::Field, ".  .  .  .  "},
    {5, 3, Colors::Normal, "Enter LC with Missing values or ? "},
    {19, 40, Colors::Hint, "PgUp - Next Sequence of dates"},
};

// LC1 shares row 2 with the title: it ends at column 17 and the title begins at 26.
constexpr FixedText kLcFactorsTexts[] = {
    {2, 26, Colors::Title, "Factors of difference of two Long Counts"},
    {2, 2, Colors::Normal, "LC1   .  .  .  ."},
    {3, 2, Colors::Normal, "LC2   .  .  .  ."},
};

constexpr FixedText kCrFactorsTexts[] = {
    {2, 26, Colors::Title, "Factors of difference of two Calendar Rounds"},
    {2, 2, Colors::Normal, "CR"},
    {3, 2, Colors::Normal, "CR"},
};

void DrawTexts(Ui& ui, std::span<const FixedText> texts) {
    const ColorSettings& c = ui.colors;
    for (const FixedText& t : texts) {
        // Starting from the screen colours means Normal needs no assignment below.
        int fore = c.screenFore, back = c.screenBack;
        switch (t.colors) {
            case Colors::Normal: break;
            case Colors::Title: fore = c.titleFore; back = c.titleBack; break;
            case Colors::Hint: fore = c.hintFore; back = c.hintBack; break;
            case Colors::Field: fore = c.fieldFore; back = c.fieldBack; break;
        }
        ui.screen.Print(t.row, t.column, t.text, fore, back);
    }
}

// Field numbers are 1-based and `last` is included, so it may not exceed kMaxFields.
void PaintFields(ScreenContext& ctx, int last) {
    for (int i = 1; i <= last; ++i) PaintField(ctx, i);
}

void ShowScreenWith(ScreenContext& ctx, Screen screen, void (*draw)(ScreenContext&)) {
    // Must come first: PaintField and activeFieldCount would otherwise still refer to the previous
    // screen.
    SwitchToScreenFields(ctx.state, screen);
    ClearWorkArea(ctx.ui);
    draw(ctx);
    // Comes last, since painting a field afterwards would cover the mark.
    MarkCursorCell(ctx);
}

void DrawLongCountCalc(ScreenContext& ctx) {
    DrawTexts(ctx.ui, kLongCountCalcTexts);
    // Five places of the starting Long Count plus five distances of six fields each (sign and five
    // places) make 35.
    PaintFields(ctx, 35);
}

void DrawCrLcCalc(ScreenContext& ctx) {
    DrawTexts(ctx.ui, kCrLcCalcTexts);
    // Fields 36 to 39 are the list's Calendar Round; counting from 1 also repaints the first 35.
    PaintFields(ctx, 39);
}

void DrawConversions(ScreenContext& ctx) {
    DrawTexts(ctx.ui, kConversionsTexts);
    PaintFields(ctx, ctx.state.activeFieldCount);
}

void DrawMissingCr(ScreenContext& ctx) {
    DrawTexts(ctx.ui, kMissingCrTexts);
    PaintFields(ctx, ctx.state.activeFieldCount);
}

void DrawLcFactors(ScreenContext& ctx) {
    DrawTexts(ctx.ui, kLcFactorsTexts);
    DrawCycleLabels(ctx.ui, ctx.ui.colors.screenFore, ctx.ui.colors.screenBack);
    PaintFields(ctx, ctx.state.activeFieldCount);
}

void DrawCrFactors(ScreenContext& ctx) {
    DrawTexts(ctx.ui, kCrFactorsTexts);
    DrawCycleLabels(ctx.ui, ctx.ui.colors.screenFore, ctx.ui.colors.screenBack);
    PaintFields(ctx, ctx.state.activeFieldCount);
}

}  // namespace

void ClearWorkArea(Ui& ui) {
    // Row 1 is left as it is.
    for (int row = 2; row <= 24; ++row)
        ui.screen.Print(row, 1, std::string(80, ' '), ui.colors.screenFore, ui.colors.screenBack);
}

// Label n lands on row 4 + n, so the order of kCycleLabels must match the factor lines
// ShowCycleFactors prints on the same rows.
void DrawCycleLabels(Ui& ui, int fore, int back) {
    int row = 5;
    for (std::string_view label : kCycleLabels) ui.screen.Print(row++, 3, label, fore, back);
}

void PaintField(ScreenContext& ctx, int field) {
    // Position and width come from the active copy, but the text comes from the screen's table,
    // because the active copy does not keep texts.
    const FieldDef& f = ctx.state.activeFields[field];
    const std::string& text = ctx.state.Current().records[field].text;
    // The year field of screen 2 is five characters wide on four cursor columns.
    const std::string_view shown = std::string_view(text).substr(
        0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(f.width)));
    // A text shorter than the width is not padded: "5" in a two-character field leaves the second
    // cell as it was.
    ctx.ui.screen.Print(f.row, f.firstColumn, shown, ctx.ui.colors.fieldFore,
                        ctx.ui.colors.fieldBack);
}

void ShowScreen1(ScreenContext& ctx) {
    // The lambda captures nothing, which lets it convert to the plain function pointer
    // ShowScreenWith takes.
    ShowScreenWith(ctx, Screen::Calculator, [](ScreenContext& c) {
        DrawLongCountCalc(c);
        DrawCrLcCalc(c);
    });
}
void ShowScreen2(ScreenContext& ctx) { ShowScreenWith(ctx, Screen::Conversions, DrawConversions); }
void ShowScreen3(ScreenContext& ctx) { ShowScreenWith(ctx, Screen::MissingParts, DrawMissingCr); }
void ShowScreen4(ScreenContext& ctx) { ShowScreenWith(ctx, Screen::LongCountFactors, DrawLcFactors); }
void ShowScreen5(ScreenContext& ctx) { ShowScreenWith(ctx, Screen::CalendarRoundFactors, DrawCrFactors); }

void ShowScreen(ScreenContext& ctx, Screen screen) {
    // There is no default case, so a value outside the five screens draws nothing.
    switch (screen) {
        case Screen::Calculator: ShowScreen1(ctx); break;
        case Screen::Conversions: ShowScreen2(ctx); break;
        case Screen::MissingParts: ShowScreen3(ctx); break;
        case Screen::LongCountFactors: ShowScreen4(ctx); break;
        case Screen::CalendarRoundFactors: ShowScreen5(ctx); break;
    }
}

}  // namespace tunk

#include <cstdlib>
#include <optional>

#include "calendar/arith.h"
#include "screens/screens.h"
#include "ui/messages.h"

namespace tunk {

namespace {

constexpr std::string_view kPriorToEarliest =
    "Attempted to calculate a date prior to *00.00.00.00.01";
constexpr std::string_view kFarEnough = "You've gone far enough.....";

// Everything the calculators print is in the screen's normal colours.
struct Printer {
    ScreenContext& ctx;
    int fore() const { return ctx.ui.colors.screenFore; }
    int back() const { return ctx.ui.colors.screenBack; }
    void LongCountAt(int row, int column, const LongCount& lc) const {
        ShowLongCount(ctx.ui.screen, row, column, fore(), back(), lc);
    }
    void CalendarRoundAt(int row, int column, const LongCount& lc) const {
        ShowCalendarRound(ctx.ui.screen, row, column, fore(), back(),
                          LongCountToCalendarRound(lc, ctx.names));
    }
    void WesternDateAt(int row, int column, const LongCount& lc) const {
        ShowWesternDate(ctx.ui.screen, row, column, fore(), back(),
                        LongCountToWesternDate(lc, ctx.calendar), ctx.calendar);
    }
    void DayCountAt(int row, int column, DayCount n) const {
        ShowDayCount(ctx.ui.screen, row, column, fore(), back(), n);
    }
    // One line of the CR/LC list; the lunar line overprints the last blank of the date.
    void ListLine(int row, const LongCount& lc) const {
        LongCountAt(row, 38, lc);
        WesternDateAt(row, 54, lc);
        ShowLunarLine(ctx.ui.screen, row, 69, fore(), back(), lc);
    }
};

// The Calendar Round of a day count of any size: the round repeats every 18 980 days, so the
// day is first brought into the first round, where every conversion is defined.
CalendarRound DayCountToCalendarRound(std::int64_t n, const NameTables& names) {
    return LongCountToCalendarRound(
        DayCountToLongCount(static_cast<DayCount>(FloorMod(n, 18'980))), names);
}

// The day count of a western date. The Long Count of the conversion is written in the
// traditional form (baktun 0 as 13, earlier dates counted back from 13.00.00.00.00), so it can
// stand for days k x 1 872 000 earlier (k = 0..3 within the range of the system, which ends
// 3 744 000 days before the base). The candidate whose own western year is nearest to the
// typed year is the date itself: candidates lie more than 5 000 years apart.
std::optional<std::int64_t> WesternDateToDayCount(const WesternDateFields& date,
                                                  const CalendarSettings& settings) {
    constexpr std::int64_t kThirteenBaktuns = 1'872'000;
    const std::optional<LongCount> lc =
        WesternDateToLongCount(date.year, date.month, date.day, settings);
    if (!lc) return std::nullopt;
    const std::int64_t written = LongCountToDayCount(*lc);
    std::optional<std::int64_t> best;
    int bestGap = 0;
    for (int k = 0; k <= 3; ++k) {
        const std::int64_t candidate = written - kThirteenBaktuns * k;
        if (candidate < -2 * kThirteenBaktuns) break;
        const WesternDate w = DayCountToWesternDate(static_cast<DayCount>(candidate), settings);
        const int gap = std::abs(w.year - date.year);
        if (!best || gap < bestGap) {
            best = candidate;
            bestGap = gap;
        }
    }
    return best;
}

}  // namespace

void RecalcLongCountCalculator(ScreenContext& ctx) {
    const Printer out{ctx};
    const auto texts = ctx.state.Current().Texts();
    LongCount lc = ReadLongCountFields(texts, 1);
    out.CalendarRoundAt(3, 19, lc);
    out.WesternDateAt(4, 19, lc);
    for (int k = 1; k <= 5; ++k) {
        const int sign = 6 * k, row = 4 * k + 3;
        const LongCount dist = ReadLongCountFields(texts, sign + 1);
        // Anything but a plain "+" subtracts.
        if (texts[sign - 1] == "+") {
            AddDistanceNumber(lc, dist);
        } else if (SubtractDistanceNumber(lc, dist)) {
            ShowMessage(ctx.ui, 1, kPriorToEarliest);
            return;
        }
        out.LongCountAt(row, 3, lc);
        out.CalendarRoundAt(row, 19, lc);
        out.WesternDateAt(row + 1, 19, lc);
    }
}

int RecalcCalendarRoundList(ScreenContext& ctx) {
    const Printer out{ctx};
    const auto texts = ctx.state.Current().Texts();
    const std::optional<LongCount> first =
        CalendarRoundToLongCount(ReadCalendarRoundFields(texts, 36), ctx.names);
    if (!first) return 36;
    LongCount lc = *first;
    out.ListLine(4, lc);
    ctx.state.listLowest = lc;
    for (int row = 5; row <= 20; ++row) {
        AddDistanceNumber(lc, kCalendarRoundStep);
        out.ListLine(row, lc);
    }
    ctx.state.listHighest = lc;
    return 0;
}

void PageCalendarRoundListDown(ScreenContext& ctx) {
    const Printer out{ctx};
    ScreenState& s = ctx.state;
    LongCount lc = s.listLowest;
    out.ListLine(20, lc);
    s.listHighest = lc;
    for (int row = 19; row >= 4; --row) {
        if (SubtractDistanceNumber(lc, kCalendarRoundStep)) {
            ShowMessage(ctx.ui, 1, kPriorToEarliest);
            return;
        }
        out.ListLine(row, lc);
    }
    s.listLowest = lc;
}

void PageCalendarRoundListUp(ScreenContext& ctx) {
    const Printer out{ctx};
    ScreenState& s = ctx.state;
    LongCount lc = s.listHighest;
    if (lc.baktun >= 20) {
        ShowMessage(ctx.ui, 1, kFarEnough);
        return;
    }
    out.ListLine(4, lc);
    s.listLowest = lc;
    for (int row = 5; row <= 20; ++row) {
        AddDistanceNumber(lc, kCalendarRoundStep);
        out.ListLine(row, lc);
    }
    s.listHighest = lc;
}

void RecalcConversions(ScreenContext& ctx) {
    const Printer out{ctx};
    const auto texts = ctx.state.Current().Texts();

    // Row 4: a Calendar Round moved forward and back by a distance. The checks passed, so the
    // round has a date; the guard only keeps a wrong table from printing nonsense.
    const LongCount dist = ReadLongCountFields(texts, 5);
    if (const auto base = CalendarRoundToLongCount(ReadCalendarRoundFields(texts, 1), ctx.names)) {
        LongCount ahead = *base;
        AddDistanceNumber(ahead, dist);
        out.CalendarRoundAt(4, 48, ahead);
        LongCount behind = *base;
        const LongCount back =
            DayCountToLongCount(static_cast<DayCount>(FloorMod(DistanceSpan(dist), 18'980)));
        if (SubtractDistanceNumber(behind, back)) {
            ShowMessage(ctx.ui, 1, kPriorToEarliest);
            return;
        }
        out.CalendarRoundAt(5, 58, behind);
    }

    // Row 7: the distances between two Calendar Rounds.
    const CalendarRoundDistanceResult d = CalendarRoundDistance(
        ReadCalendarRoundFields(texts, 10), ReadCalendarRoundFields(texts, 14), ctx.names);
    out.LongCountAt(7, 49, d.forward);
    out.LongCountAt(7, 65, d.backward);

    // Row 11: the day count of the Long Count itself, so that a star form gives the day the
    // other conversions give it (*12.19.19.17.19 is day -1), not the span of its places.
    const DayCount v = LongCountToDayCount(ReadLongCountFields(texts, 18));
    out.DayCountAt(11, 24, v);
    // The profile may hold any 32-bit correlation: add in 64 bits and keep the 32-bit day
    // count's wrap, since a signed 32-bit sum that overflows is undefined.
    out.DayCountAt(11, 45, static_cast<DayCount>(std::int64_t{v} + ctx.calendar.jdnCorrelation));

    // Row 12: a day count back to its Long Count.
    out.LongCountAt(12, 24, DayCountToLongCount(ReadDayCountField(texts, 23)));

    // Row 15: Long Count to western date and Calendar Round.
    const LongCount lc15 = ReadLongCountFields(texts, 24);
    out.WesternDateAt(15, 32, lc15);
    out.CalendarRoundAt(15, 57, lc15);

    // Row 16: western date to Long Count, written as the conversion writes it, and the
    // Calendar Round of the date's own day (the written Long Count names a day 1 872 000
    // days later for dates before 01.00.00.00.00).
    const WesternDateFields date = ReadWesternDateFields(texts, 29);
    if (const auto lc16 = WesternDateToLongCount(date.year, date.month, date.day, ctx.calendar)) {
        out.LongCountAt(16, 32, *lc16);
        if (const auto n = WesternDateToDayCount(date, ctx.calendar))
            ShowCalendarRound(ctx.ui.screen, 16, 57, out.fore(), out.back(),
                              DayCountToCalendarRound(*n, ctx.names));
    }

    // Row 19: lunar data.
    ShowLunarRow(ctx.ui.screen, 19, out.fore(), out.back(),
                 ComputeLunarData(ReadLongCountFields(texts, 33)));
}

void RecalcLongCountFactors(ScreenContext& ctx) {
    const Printer out{ctx};
    const auto texts = ctx.state.Current().Texts();
    const std::int32_t diff = std::abs(DistanceSpan(ReadLongCountFields(texts, 1)) -
                                       DistanceSpan(ReadLongCountFields(texts, 6)));
    out.LongCountAt(3, 33, DayCountToLongCount(diff));
    ShowCycleFactors(ctx.ui.screen, diff, 33, out.fore(), out.back());
}

void RecalcCalendarRoundFactors(ScreenContext& ctx) {
    const Printer out{ctx};
    const auto texts = ctx.state.Current().Texts();
    const CalendarRoundDistanceResult d = CalendarRoundDistance(
        ReadCalendarRoundFields(texts, 1), ReadCalendarRoundFields(texts, 5), ctx.names);
    out.LongCountAt(3, 31, d.forward);
    out.LongCountAt(3, 58, d.backward);
    ShowCycleFactors(ctx.ui.screen, DistanceSpan(d.forward), 33, out.fore(), out.back());
    ShowCycleFactors(ctx.ui.screen, DistanceSpan(d.backward), 60, out.fore(), out.back());
}

}  // namespace tunk

/*
 * Builds the ten text lines that explain one day. Both entry points reduce their input to a day
 * count and a first line, then share one composer, which derives the other nine lines from the
 * count, the name tables and the correlation. Labels are padded so that values start at fixed
 * screen columns.
 */
#include "calendar/explain.h"

#include "calendar/day_count.h"
#include "calendar/lunar.h"
#include "calendar/text_number.h"
#include "calendar/western.h"

namespace tunk {
namespace {

// Index 0 of each line stands at this screen column, so column 57 is index 13.
constexpr int kFirstColumn = 44;

// Pads `line` with blanks up to screen column `column`, so the next text starts there.
void PadTo(std::string& line, int column) {
    // The column must be 44 or more, since a smaller one would wrap to a huge unsigned index.
    const auto index = static_cast<std::size_t>(column - kFirstColumn);
    // Text already past the column is kept whole, and the next value then starts later.
    if (line.size() < index) line.resize(index, ' ');
}

// Every value of the window is a function of the day n; only the first line is given.
std::array<std::string, 10> ComposeLines(std::string firstLine, DayCount n,
                                         const NameTables& names, std::int32_t jdnCorrelation) {
    std::array<std::string, 10> lines;
    lines[0] = std::move(firstLine);
    lines[1] = FormatCalendarRound(DayCountToCalendarRound(n, names));

    // Conversion and formatting must get the same settings, because the year is numbered
    // historically only with the Gregorian calendar.
    const CalendarSettings julian{jdnCorrelation, DateFormat::Julian};
    const CalendarSettings gregorian{jdnCorrelation, DateFormat::Gregorian};
    lines[2] = "Julian Date: ";
    PadTo(lines[2], 57);
    lines[2] += FormatWesternDate(DayCountToWesternDate(n, julian), julian);
    lines[3] = "Gregorian Date: ";
    PadTo(lines[3], 60);
    lines[3] += FormatWesternDate(DayCountToWesternDate(n, gregorian), gregorian);

    const LunarData lunar = DayCountToLunarData(n);
    // Only the last decimal digit of G and of the moon number is shown, so each stays one
    // character wide.
    lines[4] = "G=" + std::string(1, std::to_string(static_cast<long long>(lunar.g)).back()) +
               "  Moon Age=" + FormatMoonAge(lunar.moonAge) + "  Moon Number= " +
               std::string(1, std::to_string(lunar.moonNumber).back()) + "C" + lunar.moonLetter;

    lines[5] = "Decimal= ";
    PadTo(lines[5], 55);
    lines[5] += FormatDayCount(n);

    const Station819 station = DayCountTo819Station(n);
    const LongCount stationDay = DayCountToLongCount(station.day);
    lines[6] = "819 Sta.=";
    PadTo(lines[6], 53);
    lines[6] += FormatLongCount(stationDay);
    // The line is still empty here, so this gives ten blanks before the direction.
    PadTo(lines[7], 54);
    lines[7] += station.direction;
    lines[8] = "Sta#=" + NumberText(station.number);
    PadTo(lines[8], 57);
    lines[8] += FormatCalendarRound(DayCountToCalendarRound(station.day, names));
    lines[9] = "DN from 819 Sta#";
    PadTo(lines[9], 60);
    // The days since the station are a span written in Long Count places: 400 days give 1 tun, 2
    // uinals and 0 days.
    lines[9] += FormatLongCount(DayCountToLongCount(station.daysSince));
    return lines;
}

}  // namespace

std::array<std::string, 10> ComposeQuickDisplayLines(const LongCount& lc, const NameTables& names,
                                                     std::int32_t jdnCorrelation) {
    // The places read off the screen carry no era mark; the window takes their plain span.
    return ComposeLines(FormatLongCount(lc), DistanceSpan(lc), names, jdnCorrelation);
}

std::array<std::string, 10> ComposeQuickDisplayLinesForDay(DayCount n, const NameTables& names,
                                                           std::int32_t jdnCorrelation) {
    return ComposeLines(FormatLongCount(DayCountToLongCount(n)), n, names, jdnCorrelation);
}

}  // namespace tunk

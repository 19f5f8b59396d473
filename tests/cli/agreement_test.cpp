// Every value the command line prints agrees with what the quick display and the screens show
// for the same day and settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "calendar/explain.h"
#include "cli/input.h"
#include "cli_test_util.h"
#include "tests/screens/screen_harness.h"

namespace tunk::cli {
namespace {

// Days over the whole range, its ends and the era boundaries included.
std::vector<DayCount> SampleDays() {
    std::vector<DayCount> days;
    // The step of 7,919 is prime, so it shares no factor with 260 or 365 and the samples move
    // through those cycles instead of repeating a few positions.
    for (std::int64_t n = kEarliestDayCount; n <= kLatestDayCount; n += 7'919) days.push_back(static_cast<DayCount>(n));
    // These days come after the regular ones and may repeat them, as the earliest day does, so the
    // list is neither sorted nor unique; the tests pair results with it by index.
    for (DayCount n : {kEarliestDayCount, -1, 0, 1, 1'386'112, 1'872'000, kLatestFieldDayCount,
                       kLatestFieldDayCount + 1, kLatestDayCount}) {
        days.push_back(n);
    }
    return days;
}

std::string Trimmed(std::string s) {
    // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased; the second erase then works on an empty string.
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

struct Settings {
    const char* spelling;
    std::int32_t correlation;
};
// Each spelling appears with more than one correlation, so an option that had no effect would show
// up as a difference.
constexpr Settings kSettings[] = {{"NEW", 584'285}, {"OLD", 584'283}, {"NEW", 584'286},
                                  {"OLD", 489'384}, {"NEW", 774'078}};

std::string Input(const std::vector<DayCount>& days) {
    std::string input;
    // Each day gets a line of its own, and results must come back in the same order, because the
    // tests match them to days[i] by index.
    for (const DayCount n : days) input += "day:" + std::to_string(n) + "\n";
    return input;
}

TEST(Agreement, TsvColumnsAreTheQuickDisplaysValues) {
    const std::vector<DayCount> days = SampleDays();
    for (const Settings& s : kSettings) {
        SCOPED_TRACE(std::string(s.spelling) + " " + std::to_string(s.correlation));
        const Outcome o = RunCli({"--explain", "-", "--format", "tsv", "--spelling", s.spelling,
                                  "--correlation", std::to_string(s.correlation)},
                                 Input(days));
        ASSERT_EQ(o.status, 0) << o.err;
        const std::vector<std::string> lines = SplitLines(o.out);
        ASSERT_EQ(lines.size(), days.size() + 1);
        const std::vector<std::string> header = SplitTabs(lines[0]);
        const NameTables names = NamesForSpelling(s.spelling);
        for (std::size_t i = 0; i < days.size(); ++i) {
            const DayCount n = days[i];
            SCOPED_TRACE(n);
            const std::vector<std::string> cells = SplitTabs(lines[i + 1]);
            ASSERT_EQ(cells.size(), header.size());
            std::map<std::string, std::string> v;
            // Keying the cells by header name keeps the checks below independent of the column
            // order. A missing name reads as an empty text, on which stoi throws.
            for (std::size_t c = 0; c < cells.size(); ++c) v[header[c]] = cells[c];
            // The window for a Long Count read off the screen; before the base the places
            // carry no era mark there, so those days are explained from the day itself.
            const auto q = n >= 0 ? ComposeQuickDisplayLines(DayCountToLongCount(n), names, s.correlation)
                                  : ComposeQuickDisplayLinesForDay(n, names, s.correlation);
            EXPECT_EQ(v["input"], "day:" + std::to_string(n));
            EXPECT_EQ(v["long_count"], Trimmed(q[0]));
            // The four separate cells are put back into one CalendarRound and formatted, because
            // the window shows them as one text, the first 19 characters of q[1].
            CalendarRound cr{static_cast<std::int16_t>(std::stoi(v["tzolkin_number"])), v["tzolkin_name"],
                             static_cast<std::int16_t>(std::stoi(v["haab_day"])), v["haab_month"]};
            EXPECT_EQ(FormatCalendarRound(cr), q[1].substr(0, 19));
            EXPECT_EQ(v["julian_written"], Squeezed(q[2].substr(13)));
            EXPECT_EQ(v["gregorian_written"], Squeezed(q[3].substr(16)));
            // The age is padded on the left to four characters, so a three-character age gets one
            // blank. It must not be longer than four, since the unsigned subtraction would wrap.
            EXPECT_EQ("G=" + v["g"] + "  Moon Age=" + std::string(4 - v["moon_age"].size(), ' ') +
                          v["moon_age"] + "  Moon Number= " + v["moon_number"] + "C" + v["moon_letter"],
                      Trimmed(q[4]));
            EXPECT_EQ(std::stol(v["day"]), std::stol(q[5].substr(9)));
            // No Long Count writes a station before the earliest day; the window shows one anyway.
            const bool hasLongCount = std::stoi(v["station_day"]) >= kEarliestDayCount;
            EXPECT_EQ(v["station_long_count"], hasLongCount ? Trimmed(q[6].substr(9)) : "");
            EXPECT_EQ(v["station_direction"], Trimmed(q[7]));
            EXPECT_EQ(v["station"], Squeezed(q[8].substr(5, 8)));
            // The cell holds a plain number of days where the window shows a Long Count, so it is
            // converted first: 25 days become 1 uinal and 5 kins.
            EXPECT_EQ(FormatLongCount(DayCountToLongCount(std::stoi(v["days_from_station"]))),
                      q[9].substr(16, 15));
            EXPECT_EQ(FormatLongCount(DayCountToLongCount(std::stoi(v["station_day"]))), q[6].substr(9, 15));
            // For day 1,872,000 and correlation 584,285 this expects 2,456,285.
            EXPECT_EQ(std::stoll(v["jdn"]), std::int64_t{n} + s.correlation);
            EXPECT_EQ(v["correlation"], std::to_string(s.correlation));
            // Each date column, given back as input, names the same day.
            for (const std::string column : {"julian", "gregorian"}) {
                const std::string prefix = column[0] == 'j' ? "j:" : "g:";
                // The correlation must be the one of the run, or the same western date would name
                // another day.
                const DateContext ctx{s.correlation, {}};
                const DateResult iso = ParseDate(prefix + v[column], ctx);
                const DateResult written = ParseDate(prefix + "\"" + v[column + "_written"] + "\"", ctx);
                EXPECT_EQ(iso.day, n) << iso.error.value_or(Error{}).message;
                EXPECT_EQ(written.day, n) << written.error.value_or(Error{}).message;
            }
        }
    }
}

// The text form is written without the window's own composer; it must be its lines exactly.
TEST(Agreement, TextIsTheQuickDisplaysLinesForEveryKindOfDay) {
    std::vector<DayCount> days = SampleDays();
    // Besides the samples come the first 1,000 days, every 211th day of the range and the last
    // 401, so both ends are covered without a gap.
    for (DayCount n = kEarliestDayCount; n < kEarliestDayCount + 1'000; ++n) days.push_back(n);
    for (std::int64_t n = kEarliestDayCount; n <= kLatestDayCount; n += 211) days.push_back(static_cast<DayCount>(n));
    for (DayCount n = kLatestDayCount - 400; n <= kLatestDayCount; ++n) days.push_back(n);
    for (const Settings& s : kSettings) {
        SCOPED_TRACE(std::string(s.spelling) + " " + std::to_string(s.correlation));
        const NameTables names = NamesForSpelling(s.spelling);
        std::string want;
        for (const DayCount n : days) {
            // An empty line separates the blocks of two days, so a newline goes before each block
            // except the first.
            if (!want.empty()) want += '\n';
            for (std::string line : ComposeQuickDisplayLinesForDay(n, names, s.correlation)) {
                line.erase(line.find_last_not_of(' ') + 1);
                want += line + '\n';
            }
        }
        const Outcome o = RunCli({"--explain", "-", "--spelling", s.spelling, "--correlation",
                                  std::to_string(s.correlation)},
                                 Input(days));
        ASSERT_EQ(o.status, 0) << o.err;
        // Sizes are compared first and the texts as a plain bool, so a failure does not print both
        // long texts in full.
        ASSERT_EQ(o.out.size(), want.size());
        EXPECT_TRUE(o.out == want);
        const std::vector<std::string> got = SplitLines(o.out), wanted = SplitLines(want);
        for (std::size_t i = 0; i < got.size() && i < wanted.size(); ++i) {
            if (got[i] != wanted[i]) {
                ADD_FAILURE() << "line " << i << ": " << got[i] << " instead of " << wanted[i];
                break;
            }
        }
    }
}

TEST(Agreement, JsonLinesHoldTheTsvValuesAsTypedFields) {
    std::vector<DayCount> days = SampleDays();
    // The first 200 samples begin at the earliest day, where a station may lie before it and
    // station_long_count is null. The list must hold at least 200 days, or resize would add zeros.
    days.resize(200);
    const std::string input = Input(days);
    const Outcome tsv = RunCli({"--explain", "--format", "tsv"}, input, false);
    const Outcome json = RunCli({"--explain", "--format", "json"}, input, false);
    ASSERT_EQ(json.status, 0);
    const std::vector<std::string> rows = SplitLines(tsv.out), objects = SplitLines(json.out);
    ASSERT_EQ(objects.size(), days.size());
    const std::vector<std::string> header = SplitTabs(rows[0]);
    // Columns that must be JSON numbers; the others must be strings, so a new numeric column has
    // to be added here.
    const std::set<std::string> numbers{"day", "jdn", "correlation", "tzolkin_number", "haab_day", "g",
                                        "moon_age", "moon_number", "station", "station_day",
                                        "days_from_station"};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const nlohmann::json j = nlohmann::json::parse(objects[i]);
        const std::vector<std::string> cells = SplitTabs(rows[i + 1]);
        // Equal sizes together with at(), which throws on a missing key, show that the object has
        // the header's keys and no more.
        ASSERT_EQ(j.size(), header.size());
        for (std::size_t c = 0; c < header.size(); ++c) {
            SCOPED_TRACE(header[c]);
            const nlohmann::json& field = j.at(header[c]);
            // Null is accepted only for a station without a Long Count, which TSV shows as an
            // empty cell.
            if (field.is_null()) {
                EXPECT_EQ(header[c], "station_long_count");
                EXPECT_EQ(cells[c], "");
            } else if (numbers.count(header[c])) {
                ASSERT_TRUE(field.is_number());
                EXPECT_DOUBLE_EQ(field.get<double>(), std::stod(cells[c]));
            } else {
                ASSERT_TRUE(field.is_string());
                EXPECT_EQ(field.get<std::string>(), cells[c]);
            }
        }
    }
}

TEST(Agreement, JdnAndDayCountAreScreen2s) {
    ScreenHarness h;
    h.Show(2);
    // Day 1,386,478 is 9.12.11.5.18: 9 x 144,000 + 12 x 7,200 + 11 x 360 + 5 x 20 + 18.
    for (const DayCount n : {0, 1, 1'386'478, 1'872'000, 2'000'000, kLatestFieldDayCount}) {
        const LongCount lc = DayCountToLongCount(n);
        const std::int16_t places[5] = {lc.baktun, lc.katun, lc.tun, lc.uinal, lc.kin};
        // Fields 18 to 22 take the places from baktun to kin as two digits, so 9 is entered as
        // "09".
        for (int k = 0; k < 5; ++k) h.Set(18 + k, (places[k] < 10 ? "0" : "") + std::to_string(places[k]));
        RecalcConversions(h.ctx);
        const Outcome o = RunCli({"--explain", "--format", "tsv", "day:" + std::to_string(n)});
        const std::vector<std::string> cells = SplitTabs(SplitLines(o.out)[1]);
        // Cells are taken by position, so these indices must follow any change of the column
        // order. Neither side is given a correlation here, so both defaults must agree.
        EXPECT_EQ(std::stol(cells[2]), std::stol(h.At(11, 24, 8)));
        EXPECT_EQ(std::stol(cells[3]), std::stol(h.At(11, 45, 8)));
    }
}

TEST(Agreement, AddIsScreen1sArithmetic) {
    struct Case {
        const char* start;
        const char* sign;
        const char* distance[5];
    };
    // The third case ends before the base, 5 - 7 = -2. The fourth adds 431,999 and 2,879,999 days
    // to 3,311,998, two short of 23 baktuns, and the last goes back 1,871,999 days from the base.
    const Case cases[] = {
        {"9.12.11.5.18", "+", {"00", "00", "01", "00", "00"}},
        {"9.12.11.5.18", "-", {"00", "00", "00", "01", "00"}},
        {"0.0.0.0.5", "-", {"00", "00", "00", "00", "07"}},
        {"2.19.19.17.19", "+", {"19", "19", "19", "17", "19"}},
        {"0.0.0.0.0", "-", {"12", "19", "19", "17", "19"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ScreenHarness h;
        h.Show(1);
        const DateResult start = ParseLongCount(c.start);
        const LongCount lc = DayCountToLongCount(start.day);
        const std::int16_t places[5] = {lc.baktun, lc.katun, lc.tun, lc.uinal, lc.kin};
        for (int k = 0; k < 5; ++k) {
            const std::string two = (places[k] < 10 ? "0" : "") + std::to_string(places[k]);
            // The baktun field takes a blank before its two digits, " 09", unlike the other four.
            h.Set(1 + k, k == 0 ? " " + two : two);
            h.Set(7 + k, c.distance[k]);
        }
        h.Set(6, c.sign);
        RecalcLongCountCalculator(h.ctx);
        // One side is made a std::string so that == compares text, not addresses. The second case
        // gives "-00.00.00.01.00"; addition writes no sign.
        std::string dn = std::string(c.sign == std::string("-") ? "-" : "");
        for (int k = 0; k < 5; ++k) dn += std::string(k ? "." : "") + c.distance[k];
        const Outcome o = RunCli({"--add", c.start, dn, "--format", "tsv"});
        ASSERT_EQ(o.status, 0) << o.err;
        const std::vector<std::string> cells = SplitTabs(SplitLines(o.out)[1]);
        EXPECT_EQ(cells[0], std::string(c.start) + " " + dn);
        EXPECT_EQ(cells[1], Squeezed(h.At(7, 3, 15)));
        const CalendarRound cr{static_cast<std::int16_t>(std::stoi(cells[5])), cells[6],
                               static_cast<std::int16_t>(std::stoi(cells[7])), cells[8]};
        EXPECT_EQ(FormatCalendarRound(cr), h.At(7, 19, 19));
        EXPECT_EQ(cells[12], Squeezed(h.At(8, 19, 16)));
        // The text form is the quick display of the result.
        const Outcome text = RunCli({"--add", c.start, dn});
        EXPECT_EQ(Squeezed(SplitLines(text.out)[0]), cells[1]);
    }
}

TEST(Agreement, DistancesAreScreens4And5) {
    const std::pair<const char*, const char*> longCounts[] = {
        {"9.12.11.5.18", "9.12.18.5.16"}, {"7.10.0.0.0", "0.0.0.0.0"}, {"19.19.19.17.19", "0.0.0.0.0"},
        {"9.12.11.5.18", "9.12.11.5.18"}};
    for (const auto& [a, b] : longCounts) {
        SCOPED_TRACE(a);
        ScreenHarness h;
        h.Show(4);
        for (int which = 0; which < 2; ++which) {
            const LongCount lc = DayCountToLongCount(ParseLongCount(which ? b : a).day);
            const std::int16_t places[5] = {lc.baktun, lc.katun, lc.tun, lc.uinal, lc.kin};
            for (int k = 0; k < 5; ++k)
                h.Set(1 + 5 * which + k, (places[k] < 10 ? "0" : "") + std::to_string(places[k]));
        }
        RecalcLongCountFactors(h.ctx);
        const std::vector<std::string> lines = SplitLines(RunCli({"--distance", a, b}).out);
        ASSERT_EQ(lines.size(), 21u);  // and the line of the direction
        EXPECT_EQ(lines[0].substr(10, 14), h.At(3, 34, 14));
        for (int row = 5; row <= 23; ++row) {
            std::string t = h.At(row, 3, 76);
            t.erase(t.find_last_not_of(' ') + 1);
            EXPECT_EQ(lines[static_cast<std::size_t>(row - 4)], t);
        }
    }
    const std::pair<const char*, const char*> rounds[] = {
        {"4 AHAW 8 KUMK'U", "4 AHAW 8 KUMK'U"}, {"4 AHAW 8 KUMK'U", "13 AHAW 18 KUMK'U"},
        {"1 IMIX 4 POHP", "9 AHAW 3 WAYEB"}};
    for (const auto& [a, b] : rounds) {
        SCOPED_TRACE(a);
        ScreenHarness h;
        h.Show(5);
        for (int which = 0; which < 2; ++which) {
            // The names are parsed with the harness's own tables, so that the fields receive the
            // spelling used on the screen.
            const CalendarRoundResult r = ParseCalendarRound(which ? b : a, h.names);
            ASSERT_TRUE(r.ok()) << r.error->message;
            std::string name = r.cr.dayName, month = r.cr.month;
            // resize pads a short name such as AHAW to six characters and would cut a longer one;
            // KUMK'U fits exactly.
            name.resize(6, ' ');
            month.resize(6, ' ');
            auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
            h.Set(1 + 4 * which, two(r.cr.number));
            h.Set(2 + 4 * which, name);
            h.Set(3 + 4 * which, two(r.cr.haabDay));
            h.Set(4 + 4 * which, month);
        }
        RecalcCalendarRoundFactors(h.ctx);
        const std::vector<std::string> lines = SplitLines(RunCli({"--distance", a, b}).out);
        // No direction line here: two distance lines and 19 rows make 21, so screen row 5 is
        // lines[2].
        ASSERT_EQ(lines.size(), 21u);
        EXPECT_EQ(lines[0].substr(10, 14), h.At(3, 32, 14));
        EXPECT_EQ(lines[1].substr(10, 14), h.At(3, 59, 14));
        for (int row = 5; row <= 23; ++row) {
            std::string t = h.At(row, 3, 76);
            t.erase(t.find_last_not_of(' ') + 1);
            EXPECT_EQ(lines[static_cast<std::size_t>(row - 3)], t);
        }
    }
}

}  // namespace
}  // namespace tunk::cli

// The search from the shell against a plain day-by-day walk, and against screen 3.
#include <gtest/gtest.h>

#include "calendar/day_count.h"
#include "cli_test_util.h"
#include "tests/screens/screen_harness.h"

namespace tunk::cli {
namespace {

// Every day from `from` to `to` (forward) or from `from` - 1 down to `to` (backward) whose
// Calendar Round and Long Count agree with every known part; -1 is a missing part.
std::vector<std::string> ReferenceWalk(DayCount from, DayCount to, bool backward, const int cr[4],
                                       const int lc[5], std::size_t limit) {
    std::vector<std::string> found;
    const int step = backward ? -1 : 1;
    for (DayCount d = backward ? from - 1 : from; backward ? d >= to : d <= to; d += step) {
        if (found.size() == limit) break;
        const CalendarRoundPosition p = DayCountToCalendarRoundPosition(d);
        const int parts[4] = {p.number, p.dayName, p.haabDay, p.month};
        const LongCount l = DayCountToLongCount(d);
        const int places[5] = {l.baktun, l.katun, l.tun, l.uinal, l.kin};
        bool match = true;
        for (int k = 0; k < 4; ++k) match = match && (cr[k] < 0 || cr[k] == parts[k]);
        for (int k = 0; k < 5; ++k) match = match && (lc[k] < 0 || lc[k] == places[k]);
        if (match) found.push_back(FormatLongCount(l).substr(1));
    }
    return found;
}

std::string Part(int v) { return v < 0 ? "?" : std::to_string(v); }

TEST(Search, AgreesWithADayByDayWalkForEveryCombinationOfKnownParts) {
    const NameTables names = NamesForSpelling("NEW");
    // The known parts are those of one real day, so every combination has matches.
    const DayCount known = 1'386'478;  // 9.12.11.5.18, 6 ETZ'NAB 11 YAX
    const CalendarRoundPosition p = DayCountToCalendarRoundPosition(known);
    const LongCount l = DayCountToLongCount(known);
    const int crAll[4] = {p.number, p.dayName, p.haabDay, p.month};
    const int lcAll[5] = {l.baktun, l.katun, l.tun, l.uinal, l.kin};
    const DayCount from = known - 20'000, to = known + 25'000;
    int checked = 0;
    for (int mask = 0; mask < 512; mask += 1) {
        int cr[4], lc[5];
        for (int k = 0; k < 4; ++k) cr[k] = (mask >> k) & 1 ? crAll[k] : -1;
        for (int k = 0; k < 5; ++k) lc[k] = (mask >> (4 + k)) & 1 ? lcAll[k] : -1;
        const std::string crText = Part(cr[0]) + " " +
                                   (cr[1] < 0 ? "?" : names.dayNames[static_cast<std::size_t>(cr[1] - 1)]) + " " +
                                   Part(cr[2]) + " " +
                                   (cr[3] < 0 ? "?" : names.haabMonthNames[static_cast<std::size_t>(cr[3] - 1)]);
        const std::string lcText = Part(lc[0]) + "." + Part(lc[1]) + "." + Part(lc[2]) + "." + Part(lc[3]) + "." + Part(lc[4]);
        // A few combinations with many matches get every fourth look only, to keep the test short.
        const bool sparse = (mask & 0x1F0) != 0 || (mask & 0x0F) >= 3;
        if (!sparse && mask % 4 != 0) continue;
        for (const bool backward : {false, true}) {
            for (const std::size_t limit : {std::size_t{7}, std::size_t{100'000}}) {
                SCOPED_TRACE(crText + " / " + lcText + (backward ? " backward" : "") + " limit " + std::to_string(limit));
                const DayCount start = backward ? to + 1 : from;
                const DayCount end = backward ? from : to;
                std::vector<std::string> args{"--search", "--cr", crText, "--lc", lcText, "--from",
                                              "day:" + std::to_string(start), "--to",
                                              "day:" + std::to_string(end), "--format", "tsv"};
                if (backward) args.push_back("--backward");
                if (limit < 100'000) {
                    args.push_back("--limit");
                    args.push_back(std::to_string(limit));
                }
                const Outcome o = RunCli(args);
                ASSERT_EQ(o.status, 0) << o.err;
                std::vector<std::string> lines = SplitLines(o.out);
                ASSERT_FALSE(lines.empty());
                lines.erase(lines.begin());
                std::vector<std::string> got;
                for (const std::string& line : lines) got.push_back(SplitTabs(line)[1]);
                const auto want = ReferenceWalk(start, end, backward, cr, lc, limit);
                ASSERT_EQ(got, want);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(Search, UnboundedRunsListEveryMatchOfTheWholeRange) {
    // Day 0 of WAYEB on 13 AHAW, over the whole range: one day in 18 980, forward and back.
    const Outcome fwd = RunCli({"--search", "--cr", "13 AHAW 3 WAYEB", "--format", "tsv"});
    const Outcome back = RunCli({"--search", "--cr", "13 AHAW 3 WAYEB", "--backward", "--format", "tsv"});
    const auto f = SplitLines(fwd.out), b = SplitLines(back.out);
    ASSERT_EQ(f.size(), b.size());
    const int cr[4] = {13, 20, 3, 19}, lc[5] = {-1, -1, -1, -1, -1};
    const auto want = ReferenceWalk(0, kLatestDayCount, false, cr, lc, SIZE_MAX);
    ASSERT_EQ(f.size() - 1, want.size());
    for (std::size_t i = 1; i < f.size(); ++i) EXPECT_EQ(SplitTabs(f[i])[1], want[i - 1]);
    for (std::size_t i = 1; i < f.size(); ++i) EXPECT_EQ(f[i], b[f.size() - i]);
    EXPECT_EQ(SplitTabs(f.back())[1].substr(0, 2), "22");
}

TEST(Search, AMonthOfWayebListsEveryDayPrintedInIt) {
    // 05.16.11.17.17 is printed 07 KABAN 05 WAYEB.
    const Outcome o = RunCli({"--search", "--cr", "7 ? ? WAYEB", "--lc", "5.16.11.17.?", "--format", "tsv"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto lines = SplitLines(o.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(SplitTabs(lines[1])[1], "05.16.11.17.17");
    const DayCount from = 839'000, to = 900'000;
    for (const int number : {-1, 7}) {
        for (const bool backward : {false, true}) {
            SCOPED_TRACE(std::to_string(number) + (backward ? " backward" : ""));
            const int cr[4] = {number, -1, -1, 19}, lc[5] = {-1, -1, -1, -1, -1};
            std::vector<std::string> args{"--search", "--cr", Part(number) + " ? ? WAYEB", "--format", "tsv",
                                          "--from", "day:" + std::to_string(backward ? to + 1 : from),
                                          "--to", "day:" + std::to_string(backward ? from : to)};
            if (backward) args.push_back("--backward");
            std::vector<std::string> got;
            for (const std::string& line : SplitLines(RunCli(args).out)) got.push_back(SplitTabs(line)[1]);
            got.erase(got.begin());
            EXPECT_EQ(got, ReferenceWalk(backward ? to + 1 : from, backward ? from : to, backward, cr, lc, SIZE_MAX));
        }
    }
}

TEST(Search, FirstPageIsScreen3s) {
    struct Case {
        const char* start[5];
        const char* cr[4];
        const char* lc[5];
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {{"09", "00", "00", "00", "00"}, {"??", "??????", "??", "KUMK'U"}, {"??", "??", "??", "??", "??"},
         {"--from", "9.0.0.0.0", "--cr", "? ? ? KUMK'U"}},
        {{"08", "00", "00", "00", "00"}, {"??", "AHAW  ", "08", "??????"}, {"09", "??", "??", "??", "00"},
         {"--from", "8.0.0.0.0", "--cr", "? AHAW 8 ?", "--lc", "9.?.?.?.0"}},
        {{"00", "00", "00", "00", "00"}, {"13", "??????", "??", "WAYEB "}, {"??", "??", "??", "??", "??"},
         {"--from", "0.0.0.0.0", "--cr", "13 ? ? WAYEB"}},
        {{"09", "10", "00", "00", "00"}, {"??", "??????", "??", "??????"}, {"??", "11", "??", "??", "05"},
         {"--from", "9.10.0.0.0", "--lc", "?.11.?.?.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        ScreenHarness h;
        h.Show(3);
        for (int k = 0; k < 5; ++k) h.Set(1 + k, c.start[k]);
        for (int k = 0; k < 4; ++k) h.Set(6 + k, c.cr[k]);
        for (int k = 0; k < 5; ++k) h.Set(10 + k, c.lc[k]);
        ASSERT_EQ(RecalcMissingParts(h.ctx), MissingPartsEnd::Searched);
        std::vector<std::string> args{"--search", "--limit", "20", "--format", "tsv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = RunCli(args);
        ASSERT_EQ(o.status, 0) << o.err;
        // Screen 3 counts the day printed 5 WAYEB as 0 POHP; the command line lists it with WAYEB.
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : SplitLines(o.out)) {
            std::vector<std::string> cells = SplitTabs(line);
            if (cells[7] != "5" || cells[8] != "WAYEB") rows.push_back(std::move(cells));
        }
        ASSERT_GE(rows.size(), 11u);
        for (int row = 6; row <= 15; ++row) {
            const std::vector<std::string>& cells = rows[static_cast<std::size_t>(row - 5)];
            EXPECT_EQ(cells[1], h.At(row, 4, 14));
            const CalendarRound cr{static_cast<std::int16_t>(std::stoi(cells[5])), cells[6],
                                   static_cast<std::int16_t>(std::stoi(cells[7])), cells[8]};
            EXPECT_EQ(FormatCalendarRound(cr), h.At(row, 22, 19));
            EXPECT_EQ(cells[12], Squeezed(h.At(row, 45, 16)));
        }
    }
}

}  // namespace
}  // namespace tunk::cli

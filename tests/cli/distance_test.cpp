// --distance in its three formats: the same values in each, and which way the second date lies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calendar/day_count.h"
#include "cli_test_util.h"

namespace tunk::cli {
namespace {

// The JSON value that the TSV column names: "days", "forward_days", "backward_haab_cycles".
const nlohmann::json& JsonForColumn(const nlohmann::json& j, std::string column) {
    const nlohmann::json* at = &j;
    for (const char* leg : {"forward", "backward"}) {
        const std::string prefix = std::string(leg) + "_";
        if (column == leg) return j.at(leg).at("distance");
        if (column.rfind(prefix, 0) == 0) {
            at = &j.at(leg);
            column.erase(0, prefix.size());
        }
    }
    if (column == "distance" || column == "days" || column == "signed_days" || column == "direction" ||
        column == "a" || column == "b") {
        return at->at(column);
    }
    // A factor: "<cycle>_cycles" or "<cycle>_days".
    const std::size_t cut = column.rfind('_');
    const std::string cycle = column.substr(0, cut), part = column.substr(cut + 1);
    for (const nlohmann::json& f : at->at("factors")) {
        if (f.at("cycle") == cycle) return f.at(part);
    }
    ADD_FAILURE() << "no factor " << cycle;
    return j;
}

TEST(Distance, JsonHoldsEveryTsvValueOfBothKinds) {
    const std::pair<const char*, const char*> pairs[] = {
        {"9.12.11.5.18", "9.12.18.5.16"},          {"9.12.18.5.16", "9.12.11.5.18"},
        {"4 AHAW 8 KUMKU", "13 AHAU 18 CUMKU"},     {"1 IMIX 4 POHP", "9 AHAW 3 WAYEB"}};
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        const Outcome tsv = RunCli({"--distance", a, b, "--format", "tsv"});
        const Outcome json = RunCli({"--distance", a, b, "--format", "json"});
        ASSERT_EQ(tsv.status, 0) << tsv.err;
        ASSERT_EQ(json.status, 0) << json.err;
        const std::vector<std::string> rows = SplitLines(tsv.out);
        ASSERT_EQ(rows.size(), 2u);
        const std::vector<std::string> header = SplitTabs(rows[0]), cells = SplitTabs(rows[1]);
        ASSERT_EQ(header.size(), cells.size());
        const nlohmann::json j = nlohmann::json::parse(json.out);
        std::size_t factors = 0;
        for (std::size_t c = 0; c < header.size(); ++c) {
            SCOPED_TRACE(header[c]);
            const nlohmann::json& v = JsonForColumn(j, header[c]);
            if (v.is_string()) {
                EXPECT_EQ(v.get<std::string>(), cells[c]);
            } else {
                EXPECT_DOUBLE_EQ(v.get<double>(), std::stod(cells[c]));
            }
            factors += header[c].find("_cycles") != std::string::npos;
        }
        // The text form has the same numbers: a column of factors for each distance.
        const bool rounds = std::string(a).find(' ') != std::string::npos;
        EXPECT_EQ(factors, rounds ? 38u : 19u);
        if (rounds) {
            EXPECT_NE(j.at("forward").at("factors"), j.at("backward").at("factors"));
            EXPECT_EQ(j.at("backward").at("factors").size(), 19u);
        }
    }
}

TEST(Distance, SaysWhichWayTheSecondDateLies) {
    struct Case {
        const char* a;
        const char* b;
        const char* signedDays;
        const char* direction;
        const char* line;
    };
    const Case cases[] = {
        {"9.12.11.5.18", "9.12.18.5.16", "2518", "later", "B is 2518 days later than A"},
        {"9.12.18.5.16", "9.12.11.5.18", "-2518", "earlier", "B is 2518 days earlier than A"},
        {"day:5", "day:4", "-1", "earlier", "B is 1 day earlier than A"},
        {"13.0.0.0.0", "day:1872000", "0", "same", "B is the same day as A"},
        {"day:-1871999", "day:3311999", "5183998", "later", "B is 5183998 days later than A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        const std::vector<std::string> tsv = SplitLines(RunCli({"--distance", c.a, c.b, "--format", "tsv"}).out);
        ASSERT_EQ(tsv.size(), 2u);
        const std::vector<std::string> header = SplitTabs(tsv[0]), cells = SplitTabs(tsv[1]);
        ASSERT_GE(header.size(), 2u);
        EXPECT_EQ(header[header.size() - 2], "signed_days");
        EXPECT_EQ(header.back(), "direction");
        EXPECT_EQ(cells[cells.size() - 2], c.signedDays);
        EXPECT_EQ(cells.back(), c.direction);
        const nlohmann::json j = nlohmann::json::parse(RunCli({"--distance", c.a, c.b, "--format", "json"}).out);
        EXPECT_EQ(j.at("signed_days").get<long long>(), std::stoll(c.signedDays));
        EXPECT_EQ(j.at("direction"), c.direction);
        EXPECT_EQ(SplitLines(RunCli({"--distance", c.a, c.b}).out).back(), c.line);
    }
    // Calendar Rounds have no order: both ways are given.
    const Outcome rounds = RunCli({"--distance", "4 AHAW 8 KUMKU", "13 AHAU 18 CUMKU", "--format", "json"});
    EXPECT_FALSE(nlohmann::json::parse(rounds.out).contains("direction"));
}

// Every Calendar Round that --explain prints, 5 WAYEB and 0 of each month among them, is read
// back by --distance as the day it was printed for.
TEST(Distance, ReadsEveryCalendarRoundThatIsPrinted) {
    std::string input;
    const DayCount first = 839'500;  // a Haab year from some days before 5 WAYEB
    for (DayCount n = first; n < first + 366; ++n) input += "day:" + std::to_string(n) + "\n";
    const Outcome explained = RunCli({"--explain", "-", "--format", "tsv"}, input);
    const std::vector<std::string> rows = SplitLines(explained.out);
    ASSERT_EQ(rows.size(), 367u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> c = SplitTabs(rows[i]);
        const std::string cr = c[5] + " " + c[6] + " " + c[7] + " " + c[8];
        SCOPED_TRACE(cr);
        // From 4 AHAW 8 KUMK'U, the Calendar Round of day 0.
        const Outcome o = RunCli({"--distance", "4 AHAW 8 KUMK'U", cr, "--format", "tsv"});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(std::stoi(SplitTabs(SplitLines(o.out)[1])[3]), std::stoi(c[2]) % 18'980);
    }
    // Day 20 of a month is day 0 of the next, as on the screens.
    struct Same {
        const char* a;
        const char* b;
    };
    for (const Same& same : {Same{"8 KABAN 5 WAYEB", "8 KABAN 0 POHP"}, Same{"1 IK 20 KEH", "1 IK 0 MAK"},
                             Same{"1 IK 20 KEH", "1 IK 20 KEH"}}) {
        SCOPED_TRACE(same.a);
        const Outcome o = RunCli({"--distance", same.a, same.b});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(SplitLines(o.out)[0], "Forward:  00.02.12.13.00 (18980 days)");
    }
}

// What --distance prints of two dates, --add takes back from the first to the second.
TEST(Distance, AddTakesEveryDistanceThatIsPrinted) {
    const std::pair<const char*, const char*> pairs[] = {
        {"day:-1871999", "day:3311999"}, {"day:3311999", "day:-1871999"}, {"9.12.11.5.18", "9.12.18.5.16"},
        {"13.0.0.0.0", "0.0.0.0.0"},     {"day:5", "day:5"}};
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        const std::vector<std::string> d = SplitTabs(SplitLines(RunCli({"--distance", a, b, "--format", "tsv"}).out)[1]);
        const std::string dn = (d.back() == "earlier" ? "-" : "") + d[2];
        const Outcome added = RunCli({"--add", a, dn, "--format", "tsv"});
        ASSERT_EQ(added.status, 0) << added.err;
        const Outcome second = RunCli({"--explain", b, "--format", "tsv"});
        EXPECT_EQ(SplitTabs(SplitLines(added.out)[1])[2], SplitTabs(SplitLines(second.out)[1])[2]);
    }
}

// A distance number of fewer places fills the lowest, as inscriptions write them.
TEST(Distance, ShortDistanceNumbersFillTheLowestPlaces) {
    const std::pair<const char*, const char*> same[] = {
        {"2.12.8", "0.0.2.12.8"}, {"-2.12.8", "-0.0.2.12.8"}, {"+12.8", "0.0.0.12.8"},
        {"5", "0.0.0.0.5"},       {"-1.0.0.0", "-0.1.0.0.0"}};
    for (const auto& [shortForm, full] : same) {
        SCOPED_TRACE(shortForm);
        const Outcome a = RunCli({"--add", "9.12.11.5.18", shortForm, "--format", "tsv"});
        const Outcome b = RunCli({"--add", "9.12.11.5.18", full, "--format", "tsv"});
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(SplitTabs(SplitLines(a.out)[1])[1], SplitTabs(SplitLines(b.out)[1])[1]);
    }
    EXPECT_EQ(SplitTabs(SplitLines(RunCli({"--add", "9.12.11.5.18", "2.12.8", "--format", "tsv"}).out)[1])[1],
              "09.12.14.00.06");
}

}  // namespace
}  // namespace tunk::cli

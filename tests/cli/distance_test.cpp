// --distance in its three formats: the same values in each, and which way the second date lies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

}  // namespace
}  // namespace tunk::cli

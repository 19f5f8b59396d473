#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/explain.h"
#include "calendar/long_count.h"
#include "setup/profile.h"
#include "setup/settings.h"
#include "tests/temp_folder.h"

namespace tunk {
namespace {

namespace fs = std::filesystem;

class ExplainTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        std::istringstream in;
        cli::Environment env;
        env.folder = folder;
        return cli::RunCommandLine(args, in, out, err, env);
    }
    void WriteProfile(const std::string& text) {
        std::ofstream(folder / kProfileName, std::ios::binary) << text;
    }

    testing::TempDir temp;

    const fs::path folder = temp.path();
    std::ostringstream out, err;
};

const char* const kThirteenBaktuns =
    " 13.00.00.00.00\n"
    "04 AHAW   03 K'ANK'\n"
    "Julian Date: 10 DEC 2012\n"
    "Gregorian Date: 23 DEC 2012\n"
    "G=9  Moon Age=10.7  Moon Number= 3CY\n"
    "Decimal=   01872000\n"
    "819 Sta.= 12.19.18.06.12\n"
    "          Yellow/South\n"
    "Sta#= 2288   01 EB     00 SIP\n"
    "DN from 819 Sta# 00.00.01.11.08\n";

TEST_F(ExplainTest, PrintsTheTenLinesOfTheQuickDisplay) {
    EXPECT_EQ(Run({"--explain", "13.0.0.0.0"}), 0);
    EXPECT_EQ(out.str(), kThirteenBaktuns);
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(fs::exists(folder / kProfileName));  // never created
}

TEST_F(ExplainTest, EveryWayOfNamingADayGivesTheSameLines) {
    const std::vector<std::vector<std::string>> same{
        {"--explain", "13.00.00.00.00"},
        {"--explain", "--day", "1872000"},
        {"--explain", "--jdn", "2456285"},
        {"--explain", "--jdn", "2456285", "--correlation", "584285", "--spelling", "NEW"},
        {"--no-title", "--explain", "13.0.0.0.0"},
    };
    for (const auto& args : same) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(Run(args), 0);
        EXPECT_EQ(out.str(), kThirteenBaktuns);
    }
    ASSERT_EQ(Run({"--explain", "9.12.11.5.18"}), 0);
    const std::string shortForm = out.str();
    ASSERT_EQ(Run({"--explain", "09.12.11.05.18"}), 0);
    EXPECT_EQ(out.str(), shortForm);
    EXPECT_EQ(shortForm.substr(0, 16), " 09.12.11.05.18\n");
}

TEST_F(ExplainTest, StarDateIsExplainedAsTheDayItNames) {
    ASSERT_EQ(Run({"--explain", "*12.19.19.17.19"}), 0);
    const std::string star = out.str();
    EXPECT_EQ(star,
              "*12.19.19.17.19\n"
              "03 KAWAK  07 KUMK'U\n"
              "Julian Date:  7 SEP 3113-\n"
              "Gregorian Date: 12 AUG 3114 BC\n"
              "G=8  Moon Age=12.8  Moon Number= 1CY\n"
              "Decimal=   -0000001\n"
              "819 Sta.=*12.19.19.17.17\n"
              "          Red/East\n"
              "Sta#= 3      01 KABAN  05 KUMK'U\n"
              "DN from 819 Sta# 00.00.00.00.02\n");
    ASSERT_EQ(Run({"--explain", "--day", "-1"}), 0);
    EXPECT_EQ(out.str(), star);
    ASSERT_EQ(Run({"--explain", "*00.00.00.00.01"}), 0);
    EXPECT_EQ(out.str().substr(0, 16), "*00.00.00.00.01\n");
}

TEST_F(ExplainTest, OverridesAndTheProfile) {
    Settings stored;
    stored.jdnCorrelation = 584'283;
    stored.spellingStyle = "OLD";
    WriteProfile(ProfileText(stored));

    ASSERT_EQ(Run({"--explain", "13.0.0.0.0"}), 0);
    EXPECT_NE(out.str().find("04 AHAU   03 KANKIN\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Gregorian Date: 21 DEC 2012\n"), std::string::npos) << out.str();

    ASSERT_EQ(Run({"--explain", "13.0.0.0.0", "--spelling", "NEW"}), 0);
    EXPECT_NE(out.str().find("04 AHAW   03 K'ANK'\n"), std::string::npos);
    EXPECT_NE(out.str().find("Gregorian Date: 21 DEC 2012\n"), std::string::npos);

    ASSERT_EQ(Run({"--explain", "13.0.0.0.0", "--correlation", "584285"}), 0);
    EXPECT_NE(out.str().find("04 AHAU   03 KANKIN\n"), std::string::npos);
    EXPECT_NE(out.str().find("Gregorian Date: 23 DEC 2012\n"), std::string::npos);

    // The JDN is read with the correlation in force.
    ASSERT_EQ(Run({"--explain", "--jdn", "2456283"}), 0);
    EXPECT_EQ(out.str().substr(0, 16), " 13.00.00.00.00\n");
}

TEST_F(ExplainTest, DamagedProfileFallsBackToTheDefaults) {
    WriteProfile("584283\r\n");
    ASSERT_EQ(Run({"--explain", "13.0.0.0.0"}), 0);
    EXPECT_EQ(out.str(), kThirteenBaktuns);
    EXPECT_NE(err.str().find("TUNK3.PRO"), std::string::npos);
}

TEST_F(ExplainTest, CorrelationOutsideItsRangeInTheProfileIsADamagedLine) {
    Settings stored;
    stored.spellingStyle = "OLD";
    std::string text = ProfileText(stored);
    text.replace(0, text.find('\r'), " 2147483647");
    WriteProfile(text);
    ASSERT_EQ(Run({"--explain", "13.0.0.0.0", "--spelling", "NEW"}), 0);
    EXPECT_EQ(out.str(), kThirteenBaktuns);
    EXPECT_EQ(err.str(), "tunk3: line 1 of TUNK3.PRO is damaged; the default is used\n");
}

// The quick display explains the dates of baktuns 20 to 22 too; so does every input form here.
TEST_F(ExplainTest, BaktunsTwentyToTwentyTwoAreExplainedAsTheQuickDisplayDoes) {
    const NameTables names = NamesForSpelling("NEW");
    struct Case { DayCount n; const char* lc; };
    const Case cases[] = {{2'880'000, "20.0.0.0.0"}, {3'000'017, "20.16.13.6.17"},
                          {3'311'999, "22.19.19.17.19"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lc);
        std::string expected;
        for (std::string line : ComposeQuickDisplayLines(DayCountToLongCount(c.n), names, 584'285)) {
            line.erase(line.find_last_not_of(' ') + 1);
            expected += line + "\n";
        }
        const std::string day = std::to_string(c.n), jdn = std::to_string(c.n + 584'285);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--explain", c.lc}, {"--explain", "--day", day},
              {"--explain", "--jdn", jdn}}) {
            SCOPED_TRACE(args.back());
            EXPECT_EQ(Run(args), 0);
            EXPECT_EQ(out.str(), expected);
            EXPECT_EQ(err.str(), "");
        }
    }
    Run({"--explain", "23.0.0.0.0"});
    EXPECT_EQ(err.str(), "tunk3: the baktun of '23.0.0.0.0' is out of range (0 to 22)\n");
}

TEST_F(ExplainTest, MalformedInputGivesOneLineAndStatus2) {
    const std::vector<std::vector<std::string>> bad{
        {"--explain"},
        {"--explain", "9.12.11.18.0"},       // uinal 18
        {"--explain", "9.20.11.5.0"},        // katun 20
        {"--explain", "23.0.0.0.0"},         // after the end of baktun 22
        {"--explain", "*13.0.0.0.0"},        // not before the base
        {"--explain", "*00.00.00.00.00"},    // before the earliest day
        {"--explain", "9.12.11.5"},
        {"--explain", "9.12.11.5.18.0"},
        {"--explain", "9.12.x.5.18"},
        {"--explain", "9..11.5.18"},
        {"--explain", "9.12.11.5.180"},
        {"--explain", "tomorrow"},
        {"--explain", "--day"},
        {"--explain", "--day", "abc"},
        {"--explain", "--day", "-1872000"},
        {"--explain", "--day", "3312000"},
        {"--explain", "--jdn", "3896285"},   // day 3 312 000
        {"--explain", "--jdn", "-1287715"},  // day -1 872 000
        {"--explain", "13.0.0.0.0", "--correlation", "99999"},
        {"--explain", "--jdn", "99999999999999999999"},
        {"--explain", "13.0.0.0.0", "--correlation"},
        {"--explain", "13.0.0.0.0", "--spelling", "older"},
        {"--explain", "13.0.0.0.0", "--bogus"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(Run(args), 2);
        EXPECT_EQ(out.str(), "");
        const std::string e = err.str();
        EXPECT_EQ(e.rfind("tunk3: ", 0), 0u) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    }
}

TEST_F(ExplainTest, MessagesNameTheFault) {
    Run({"--explain", "9.12.11.18.0"});
    EXPECT_EQ(err.str(), "tunk3: the uinal of '9.12.11.18.0' is out of range (0 to 17)\n");
    Run({"--explain", "*00.00.00.00.00"});
    EXPECT_EQ(err.str(), "tunk3: '*00.00.00.00.00' is before *00.00.00.00.01, the earliest date\n");
    Run({"--explain", "13.0.0.0.0", "--bogus"});
    EXPECT_EQ(err.str(), "tunk3: unknown option '--bogus' (tunk3 --help lists the options)\n");
}

TEST(ExplainUsage, ListsTheOptions) {
    const std::string usage = cli::CommandLineUsage();
    for (const char* option : {"--explain", "--day", "--jdn", "--correlation", "--spelling"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace tunk

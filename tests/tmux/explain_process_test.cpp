// The explain mode as a process: what it prints, its exit codes, and that it never creates the
// profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/temp_folder.h"
#include "tests/tmux/tmux_session.h"

namespace tunk::testing {
namespace {

// status stays -1 until the exit code has been read. out is standard output without the status
// line that the shell adds.
struct Outcome {
    std::string out, err;
    int status = -1;
};

// Runs the program through the shell inside the folder, so a profile made in the working directory
// would show up there. args goes in unquoted on purpose: callers use it for redirection, and must
// themselves quote a star that the shell could expand.
Outcome RunExplainProcess(const std::string& args, const std::filesystem::path& folder) {
    const std::string errFile = (folder / "stderr.txt").string();
    const std::string command = "cd " + ShellQuote(folder.string()) + " && " +
                                ShellQuote(std::string(TUNK_BINARY_DIR) + "/tunk3") + " " + args +
                                " 2>" + ShellQuote(errFile) + "; echo \"status=$?\"";
    Outcome o;
    o.out = RunCommand(command);
    // The last match is taken, since the shell writes its line after all output of the program.
    // The number starts 7 characters on, past the word and the equals sign, and must be read
    // before the line is erased.
    const auto at = o.out.rfind("status=");
    o.status = std::stoi(o.out.substr(at + 7));
    o.out.erase(at);
    o.err = ReadWholeFile(errFile);
    // Leaves the folder as the program left it, without the helper's own file.
    std::filesystem::remove(errFile);
    return o;
}

class ExplainProcess : public ::testing::Test {
protected:
    TempDir temp;
    // Built from temp, so it must be declared after it.
    const std::filesystem::path dir = temp.path();
};

TEST_F(ExplainProcess, PrintsTheTenLinesOfTheQuickDisplay) {
    const Outcome o = RunExplainProcess("--explain 13.0.0.0.0", dir);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out,
              " 13.00.00.00.00\n"
              "04 AHAW   03 K'ANK'\n"
              "Julian Date: 10 DEC 2012\n"
              "Gregorian Date: 23 DEC 2012\n"
              "G=9  Moon Age=10.7  Moon Number= 3CY\n"
              "Decimal=   01872000\n"
              "819 Sta.= 12.19.18.06.12\n"
              "          Yellow/South\n"
              "Sta#= 2288   01 EB     00 SIP\n"
              "DN from 819 Sta# 00.00.01.11.08\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "TUNK3.PRO"));
}

TEST_F(ExplainProcess, DayCountJdnAndStarFormNameTheSameDay) {
    const Outcome star = RunExplainProcess("--explain '*12.19.19.17.19'", dir);
    // The star form lies one cycle of 1872000 days back: 1871999 - 1872000 = -1. With the
    // correlation 584285 this is Julian day 584284, so all three calls name one day.
    const Outcome day = RunExplainProcess("--explain --day -1", dir);
    const Outcome jdn = RunExplainProcess("--explain --jdn 584284", dir);
    EXPECT_EQ(star.status, 0);
    EXPECT_EQ(star.out.substr(0, 16), "*12.19.19.17.19\n");
    EXPECT_EQ(star.out, day.out);
    EXPECT_EQ(star.out, jdn.out);
}

TEST_F(ExplainProcess, SettingsComeFromTheOptionsOrTheProfile) {
    // A correlation two days lower moves the date from 23 to 21 December. The Calendar Round stays
    // 4, 3, because it depends on the Long Count alone; only its spelling changes.
    const Outcome o = RunExplainProcess("--explain 13.0.0.0.0 --correlation 584283 --spelling OLD", dir);
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("04 AHAU   03 KANKIN"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Gregorian Date: 21 DEC 2012"), std::string::npos) << o.out;
}

TEST_F(ExplainProcess, MalformedInputPrintsOneLineAndExitsTwo) {
    for (const char* args : {"--explain 9.25.1.1.1", "--explain 9.12.11.18.1", "--explain nonsense",
                             "--explain", "--explain --day", "--explain --day -1872000",
                             "--explain 13.0.0.0.0 --correlation 1", "--explain 13.0.0.0.0 --what"}) {
        SCOPED_TRACE(args);
        const Outcome o = RunExplainProcess(args, dir);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        // Must come before the next check, where size() - 1 would wrap round on an empty text.
        // That check finds the first line break at the very end, which means exactly one line.
        ASSERT_FALSE(o.err.empty());
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
}

}  // namespace
}  // namespace tunk::testing

namespace tunk::testing {
namespace {

TEST_F(ExplainProcess, BatchFromAPipeKeepsGoingPastABadLine) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the program reads it.
    std::ofstream(dir / "dates.txt") << "9.12.11.5.18\nnonsense\nday:0\n";
    const Outcome o = RunExplainProcess("--explain --format tsv < dates.txt", dir);
    EXPECT_EQ(o.status, 2);
    // Searching backwards from position 0 tests only the beginning of the text. Input lines count
    // from 1.
    EXPECT_EQ(o.err.rfind("tunk3: line 2: 'nonsense' is not a date", 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 3);
    // Day 0 comes after the bad line and still has its row, with Julian day 0 + 584285, although
    // the exit code is 2.
    EXPECT_NE(o.out.find("\nday:0\t00.00.00.00.00\t0\t584285\t"), std::string::npos) << o.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "TUNK3.PRO"));
}

TEST_F(ExplainProcess, NegativeDistanceIsANumberNotAnOption) {
    const Outcome o = RunExplainProcess("--add 9.12.11.5.18 -0.0.0.1.0", dir);
    EXPECT_EQ(o.status, 0) << o.err;
    // The distance is minus one unit of 20 days, so 05.18 becomes 04.18.
    EXPECT_EQ(o.out.substr(0, 16), " 09.12.11.04.18\n");
}

}  // namespace
}  // namespace tunk::testing

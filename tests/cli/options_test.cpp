// The words are read once, for the interactive program and the modes alike.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "cli/command_line.h"
#include "cli/options.h"

namespace tunk::cli {
namespace {

TEST(Options, TheInteractiveProgramTakesOnlyItsOwn) {
    struct Case {
        std::vector<std::string> args;
        bool mode;
        const char* refusal;  // for the interactive program; "" when it takes the words
    };
    const Case cases[] = {
        {{}, false, ""},
        {{"--no-title"}, false, ""},
        {{"--help"}, false, ""},
        {{"-h"}, false, ""},
        {{"--version"}, false, ""},
        {{"--bogus"}, false, "unknown option '--bogus' (tunk3 --help lists the options)"},
        {{"--no-title", "-x"}, false, "unknown option '-x' (tunk3 --help lists the options)"},
        {{"9.0.0.0.0"}, false, "unknown option '9.0.0.0.0' (tunk3 --help lists the options)"},
        {{"--format", "tsv"}, false, "unknown option '--format' (tunk3 --help lists the options)"},
        {{"--format"}, false, "unknown option '--format' (tunk3 --help lists the options)"},
        {{"--explain", "1.0.0.0.0"}, true, ""},
        {{"--explain", "1.0.0.0.0", "--format"}, true, ""},
        {{"--distance", "a", "b"}, true, ""},
        {{"[]"}, false, "'[]' is in brackets, which no date, name or option is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front() + " " + c.args.back());
        const RequestRead read = ReadRequest(c.args);
        EXPECT_EQ(AsksForMode(read.request), c.mode);
        if (c.mode) continue;
        const Refusal e = CheckInteractiveOptions(read);
        EXPECT_EQ(e ? e->message : "", c.refusal);
    }
    EXPECT_TRUE(ReadRequest({"--no-title"}).request.noTitle);
    EXPECT_TRUE(ReadRequest({"--version"}).request.version);
}

// The interactive program answers the first of --help, --version and a word not its own, and
// reads no further.
TEST(Options, TheInteractiveProgramAnswersTheFirstOfHelpVersionAndAForeignWord) {
    struct Case {
        std::vector<std::string> args;
        FirstWord first;
        const char* refusal;
    };
    const Case cases[] = {
        {{"--no-title"}, FirstWord::None, ""},
        {{"--help", "--version"}, FirstWord::Help, ""},
        {{"--version", "--help"}, FirstWord::Version, ""},
        {{"--version", "-h"}, FirstWord::Version, ""},
        {{"--no-title", "-h", "--version"}, FirstWord::Help, ""},
        {{"--help", "--bogus"}, FirstWord::Help, ""},
        {{"--version", "9.0.0.0.0"}, FirstWord::Version, ""},
        {{"--help", "--format"}, FirstWord::Help, ""},
        {{"--help", "a\tb"}, FirstWord::Help, ""},
        {{"--bogus", "--help"}, FirstWord::Foreign, "unknown option '--bogus' (tunk3 --help lists the options)"},
        {{"9.0.0.0.0", "--version"}, FirstWord::Foreign,
         "unknown option '9.0.0.0.0' (tunk3 --help lists the options)"},
        {{"--format", "tsv", "--bogus"}, FirstWord::Foreign,
         "unknown option '--format' (tunk3 --help lists the options)"},
        {{"--bogus", "--format", "tsv"}, FirstWord::Foreign,
         "unknown option '--bogus' (tunk3 --help lists the options)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const RequestRead read = ReadRequest(c.args);
        EXPECT_EQ(read.request.first, c.first);
        const Refusal e = CheckInteractiveOptions(read);
        EXPECT_EQ(e ? e->message : "", c.refusal);
    }
}

TEST(Options, AFaultAfterAModeIsTheModesToReport) {
    std::istringstream in;
    std::ostringstream out, err;
    const RequestRead read = ReadRequest({"--explain", "1.0.0.0.0", "--format"});
    ASSERT_TRUE(read.error);
    EXPECT_EQ(RunCommandLine(read, in, out, err, Environment{}), 2);
    EXPECT_EQ(err.str(), "tunk3: --format needs a value\n");
}

// CLI11 reads "[a,b]" as two words and "[]" as none; each word is one date as typed.
TEST(Options, AWordInBracketsIsRefusedNotTakenForAList) {
    const std::vector<std::vector<std::string>> cases = {
        {"--explain", "[]"},
        {"--explain", "9.0.0.0.0", "[]", "--format", "tsv"},
        {"--explain", "[9.0.0.0.0,10.0.0.0.0]"},
        {"--explain", "[9.0.0.0.0]"},
        {"--distance", "[9.0.0.0.0,10.0.0.0.0]"},
        {"--add", "9.0.0.0.0", "[]", "0.0.0.1.0"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[1] + " " + args.back());
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, in, out, err, Environment{}), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("is in brackets, which no date, name or option is"), std::string::npos)
            << err.str();
    }
}

// The program's own help and version, written where nothing can be written.
TEST(Options, HelpAndVersionFailWhenTheirOutputCannotBeWritten) {
    const std::string program = TUNK_BINARY_DIR "/tunk3";
    for (const char* option : {"--help", "--version", "--explain --help"}) {
        SCOPED_TRACE(option);
        const std::string command = program + " " + option;
        int status = std::system((command + " >/dev/full 2>/dev/null").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        status = std::system((command + " >/dev/null").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
}  // namespace tunk::cli

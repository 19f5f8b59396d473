#include "setup/help.h"

#include <gtest/gtest.h>

#include <string>

#include "setup_test_util.h"
#include "ui/ui.h"

namespace tunk {
namespace {

using setup_test::RunAsOrdinaryUser;
using setup_test::ScreenShows;
using setup_test::TempDir;
using setup_test::WriteFile;
namespace fs = std::filesystem;

// A help file whose topic n holds texts[n], each padded with blanks to fill its records; the
// file is cut after `records` records.
std::string PackedFile(const std::array<std::string, 17>& texts, int records = kHelpRecordTotal) {
    std::string out;
    for (int n = 1; n <= kHelpTopicCount; ++n) {
        std::string t = texts[n];
        t.resize(static_cast<std::size_t>(kHelpFirstRecord[n + 1] - kHelpFirstRecord[n]) *
                     kHelpRecordLength, ' ');
        out += t;
    }
    out.resize(static_cast<std::size_t>(records) * kHelpRecordLength);
    return out;
}

std::array<std::string, 17> SampleTexts() {
    std::array<std::string, 17> t;
    for (int n = 1; n <= kHelpTopicCount; ++n) t[n] = "Topic " + std::to_string(n) + "|";
    t[3] = "Line one|Line two|";
    t[2] = std::string(100, 'x') + "|end|";  // the first line runs into the second record
    t[16] = "Dialog help";                 // no line end at all
    return t;
}

struct HelpFixture : ::testing::Test {
    TempDir data, program;
    HelpFile help;
};

TEST_F(HelpFixture, CandidatesAreDataFolderThenBesideTheProgramThenShare) {
    const auto c = HelpFileCandidates("/data", "/opt/tunk/bin");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], fs::path("/data/TUNKHELP.FIL"));
    EXPECT_EQ(c[1], fs::path("/opt/tunk/bin/TUNKHELP.FIL"));
    EXPECT_EQ(c[2], fs::path("/opt/tunk/share/tunk3/TUNKHELP.FIL"));
}

TEST_F(HelpFixture, OpeningFillsTheRecordTables) {
    WriteFile(data.path() / kHelpFileName, PackedFile(SampleTexts()));
    ScriptedTerminal term;
    Ui ui{term};
    OpenHelpFile(ui, help, data.path(), program.path());
    EXPECT_TRUE(help.helpAvailable);
    EXPECT_EQ(help.helpFirstRecord[1], 1);
    EXPECT_EQ(help.helpFirstRecord[17], 135);
    int total = 0;
    for (int n = 1; n <= 16; ++n) total += help.helpRecordCount[n];
    EXPECT_EQ(total, 134);
    EXPECT_EQ(help.helpRecordCount[2], 16);
    EXPECT_EQ(help.helpRecordCount[16], 15);
}

TEST_F(HelpFixture, TopicTextIsItsRecordsWithoutThePadding) {
    WriteFile(data.path() / kHelpFileName, PackedFile(SampleTexts()));
    ScriptedTerminal term;
    Ui ui{term};
    OpenHelpFile(ui, help, data.path(), program.path());
    EXPECT_EQ(ReadHelpTopic(help, 3), "Line one|Line two");
    EXPECT_EQ(ReadHelpTopic(help, 2), std::string(100, 'x') + "|end");
    EXPECT_EQ(ReadHelpTopic(help, 16), "Dialog help");
    EXPECT_EQ(ReadHelpTopic(help, 15), "Topic 15");
    EXPECT_EQ(ReadHelpTopic(help, 3), "Line one|Line two");  // again, after the last record
}

TEST_F(HelpFixture, TopicIsShownInABoxUntilOk) {
    WriteFile(data.path() / kHelpFileName, PackedFile(SampleTexts()));
    ScriptedTerminal none;
    Ui ui{none};
    OpenHelpFile(ui, help, data.path(), program.path());
    EXPECT_THROW(ShowHelpTopic(ui, help, 3), ScriptEnded);  // the box waits for a key
    EXPECT_TRUE(ScreenShows(ui.screen, "Line one"));
    EXPECT_TRUE(ScreenShows(ui.screen, "Line two"));

    ScriptedTerminal ok{{Key(kKeyEnter)}};
    Ui ui2{ok};
    ShowHelpTopic(ui2, help, 3);
    EXPECT_TRUE(ok.Finished());
}

TEST_F(HelpFixture, FoundBesideTheProgramOrInItsShareFolder) {
    {
        WriteFile(program.path() / kHelpFileName, PackedFile(SampleTexts()));
        ScriptedTerminal term;
        Ui ui{term};
        OpenHelpFile(ui, help, data.path(), program.path());
        EXPECT_TRUE(help.helpAvailable);
        fs::remove(program.path() / kHelpFileName);
    }
    {
        fs::create_directories(program.path() / "bin");
        fs::create_directories(program.path() / "share" / "tunk3");
        WriteFile(program.path() / "share" / "tunk3" / kHelpFileName, PackedFile(SampleTexts()));
        ScriptedTerminal term;
        Ui ui{term};
        OpenHelpFile(ui, help, data.path(), program.path() / "bin");  // opened a second time
        EXPECT_TRUE(help.helpAvailable);
        EXPECT_EQ(ReadHelpTopic(help, 3), "Line one|Line two");
    }
}

// A help file that cannot be opened leaves the next place to look; only when no place has one
// that opens does the program say that the file is missing.
TEST_F(HelpFixture, CandidateThatCannotBeOpenedIsSkipped) {
    fs::create_directories(program.path() / "bin");
    fs::create_directories(program.path() / "share" / "tunk3");
    const fs::path inData = data.path() / kHelpFileName;
    const fs::path beside = program.path() / "bin" / kHelpFileName;
    const fs::path shared = program.path() / "share" / "tunk3" / kHelpFileName;
    std::array<std::string, 17> besideTexts = SampleTexts();
    besideTexts[3] = "Beside the program|";
    std::array<std::string, 17> sharedTexts = SampleTexts();
    sharedTexts[3] = "Shared|";
    WriteFile(inData, PackedFile(SampleTexts()));
    WriteFile(beside, PackedFile(besideTexts));
    WriteFile(shared, PackedFile(sharedTexts));
    for (const fs::path& folder : {data.path(), program.path()})
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

    // Which candidates may be read, and what topic 3 then says ("" = the file is missing).
    struct Case { bool data, beside, shared; const char* topic3; };
    const Case cases[] = {
        {false, true, true, "Beside the program"},
        {false, false, true, "Shared"},
        {true, false, false, "Line one|Line two"},
        {false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic3);
        fs::permissions(inData, c.data ? readable : fs::perms::none);
        fs::permissions(beside, c.beside ? readable : fs::perms::none);
        fs::permissions(shared, c.shared ? readable : fs::perms::none);
        const std::string want = c.topic3;
        const fs::path dataFolder = data.path(), programDir = program.path() / "bin";
        // As an ordinary user, for whom permissions count: 0 when all held, else the check.
        const int result = RunAsOrdinaryUser([&] {
            ScriptedTerminal term;  // a message box would wait for a key and end the script
            Ui ui{term};
            HelpFile h;
            try {
                OpenHelpFile(ui, h, dataFolder, programDir);
            } catch (const ScriptEnded&) {
                return want.empty() && ScreenShows(ui.screen, "Unable to locate help file") ? 0 : 1;
            } catch (...) {
                return 2;
            }
            if (want.empty() || !h.helpAvailable) return 3;
            return ReadHelpTopic(h, 3) == want ? 0 : 4;
        });
        EXPECT_EQ(result, 0);
    }
}

TEST_F(HelpFixture, MissingFileIsReportedOnceThenEveryTopicSaysSo) {
    ScriptedTerminal none;
    Ui ui{none};
    EXPECT_THROW(OpenHelpFile(ui, help, data.path(), program.path()), ScriptEnded);
    EXPECT_TRUE(ScreenShows(ui.screen, "Unable to locate help file"));

    ScriptedTerminal term{{Key(kKeyEnter)}};
    Ui ui2{term};
    HelpFile help2;
    OpenHelpFile(ui2, help2, data.path(), program.path());
    EXPECT_TRUE(term.Finished());
    EXPECT_FALSE(help2.helpAvailable);

    for (int topic : {1, 16}) {
        ScriptedTerminal again;
        Ui ui3{again};
        EXPECT_THROW(ShowHelpTopic(ui3, help2, topic), ScriptEnded);
        EXPECT_TRUE(ScreenShows(ui3.screen, "Help file not available."));
    }
}

TEST_F(HelpFixture, ShortFileShowsWhatThereIs) {
    // Cut inside topic 2 (records 9-24): topic 1 is whole, topic 2 partly there, 16 absent.
    WriteFile(data.path() / kHelpFileName, PackedFile(SampleTexts(), 9));
    ScriptedTerminal term{{Key(kKeyEnter)}};
    Ui ui{term};
    OpenHelpFile(ui, help, data.path(), program.path());
    EXPECT_EQ(ReadHelpTopic(help, 1), "Topic 1");
    EXPECT_EQ(ReadHelpTopic(help, 2), std::string(76, 'x'));
    EXPECT_EQ(ReadHelpTopic(help, 16), "");
    ShowHelpTopic(ui, help, 16);  // an empty box that still closes with OK
    EXPECT_TRUE(term.Finished());
    EXPECT_EQ(ReadHelpTopic(help, 1), "Topic 1");  // the file is still usable
}

}  // namespace
}  // namespace tunk

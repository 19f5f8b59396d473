// The configuration dialog and the help viewer in a real terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/tmux/tmux_session.h"

namespace tunk::testing {
namespace {

// The first line of a topic in the help source, so the test follows edits of the texts.
std::string FirstHelpLine(int topic) {
    std::ifstream in(std::string(TUNK_SOURCE_DIR) + "/data/help.txt");
    const std::string header = "@@ " + std::to_string(topic) + " ";
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(header, 0) == 0) return std::getline(in, line) ? line : "";
    return "";
}

std::string ProfileLine(const TmuxSession& s, int number) {
    std::ifstream in(s.Dir() / "TUNK3.PRO", std::ios::binary);
    std::string line;
    for (int i = 1; i <= number && std::getline(in, line); ++i) {
        if (i == number) return line;
    }
    return "";
}

TEST(RealTerminalSetup, OldSpellingIsSavedAndScreenOneTakesTheOldNames) {
    TmuxSession s;
    ASSERT_TRUE(s.WaitForAt(3, 19, "03 AHAW   13 PAX   ")) << s.Capture();

    s.Send("M-o");
    ASSERT_TRUE(s.WaitFor("Configure")) << s.Capture();
    s.Send("c");
    ASSERT_TRUE(s.WaitFor("Tunk3 Configuration")) << s.Capture();
    ASSERT_TRUE(s.WaitFor("(•) NEW")) << s.Capture();
    // The focus starts on "Save and Exit"; Tab passes Exit, Cancel, Help and the date group.
    s.SendRepeated("Tab", 5);
    s.Send("Up");
    ASSERT_TRUE(s.WaitFor("(•) OLD")) << s.Capture();
    EXPECT_TRUE(s.WaitFor("( ) NEW")) << s.Capture();
    // Round again past JDN, destination, form feed, file name and display type.
    s.SendRepeated("Tab", 6);
    s.Send("Enter");
    ASSERT_TRUE(s.WaitGone("Tunk3 Configuration")) << s.Capture();

    ASSERT_TRUE(WaitUntil([&] { return ProfileLine(s, 3) == "OLD\r"; }, 5000)) << ProfileLine(s, 3);
    EXPECT_EQ(ProfileLine(s, 1), " 584285\r");
    EXPECT_EQ(ProfileLine(s, 2), "GREGORIAN\r");

    // The names in the fields follow the spelling, and the screen recalculates with them.
    EXPECT_TRUE(s.WaitForAt(3, 19, "03 AHAU   13 PAX   ")) << s.Capture();
    EXPECT_TRUE(s.WaitForAt(3, 51, "04 AHAU   08 CUMKU ")) << s.Capture();
    EXPECT_EQ(s.Text(4, 38, 15), " 07.10.05.03.00");
    EXPECT_EQ(s.Text(25, 20, 33), std::string(33, ' '));

    // A help topic from the Help menu: its first line heads the box, OK closes it.
    s.Send("M-h");
    ASSERT_TRUE(s.WaitFor("Keyboard and Screen")) << s.Capture();
    s.Send("k");
    const std::string first = FirstHelpLine(2);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(s.WaitForAt(3, 4, first)) << s.Capture();
    EXPECT_TRUE(s.WaitFor("OK")) << s.Capture();
    s.Send("Enter");
    ASSERT_TRUE(s.WaitGone(first)) << s.Capture();
    EXPECT_EQ(s.Text(3, 19, 19), "03 AHAU   13 PAX   ") << "the box restores what it covered";
}

TEST(RealTerminalSetup, CancelDiscardsTheChangedButtons) {
    TmuxSession s;
    ASSERT_TRUE(s.WaitForAt(3, 19, "03 AHAW   13 PAX   ")) << s.Capture();
    const std::string before = ReadWholeFile(s.Dir() / "TUNK3.PRO");
    s.Send("M-o");
    ASSERT_TRUE(s.WaitFor("Configure")) << s.Capture();
    s.Send("Enter");
    ASSERT_TRUE(s.WaitFor("Tunk3 Configuration")) << s.Capture();
    s.SendRepeated("Tab", 4);
    s.Send("Down");  // Julian
    ASSERT_TRUE(s.WaitFor("(•) Julian")) << s.Capture();
    s.Send("Escape");
    ASSERT_TRUE(s.WaitGone("Tunk3 Configuration")) << s.Capture();
    EXPECT_TRUE(s.WaitForAt(4, 19, "22 JUL  157 BC")) << s.Capture();  // still Gregorian
    EXPECT_EQ(ReadWholeFile(s.Dir() / "TUNK3.PRO"), before);
}

}  // namespace
}  // namespace tunk::testing

// Print screen to a file, set up and started with the mouse as a user would.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/tmux/tmux_session.h"

namespace tunk::testing {
namespace {

std::string DateText(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%m-%d-%Y", &local);
    return buffer;
}

void ClickOn(const TmuxSession& s, const std::string& text) {
    const auto [row, column] = s.Find(text);
    ASSERT_NE(row, 0) << text << " is not on the screen\n" << s.Capture();
    s.Click(row, column);
}

TEST(RealTerminalPrint, PrintScreenAppendsTheWorkAreaToTheConfiguredFile) {
    TmuxSession s;
    ASSERT_TRUE(s.WaitForAt(4, 38, " 07.10.05.03.00")) << s.Capture();
    ASSERT_TRUE(s.MouseReportingOn()) << "the program did not switch mouse reporting on";

    ClickOn(s, "Options");
    ASSERT_TRUE(s.WaitFor("Configure")) << s.Capture();
    ClickOn(s, "Configure");
    ASSERT_TRUE(s.WaitFor("Tunk3 Configuration")) << s.Capture();
    // Focus from "Save and Exit" round to the destination group; LPT1: wraps up to File.
    s.SendRepeated("Tab", 7);
    s.Send("Up");
    ASSERT_TRUE(s.WaitFor("(•) File")) << s.Capture();
    s.SendRepeated("Tab", 2);  // past the form feed to the file name
    s.SendRepeated("BSpace", 12);
    s.SendLiteral("OUT.TXT");
    ASSERT_TRUE(s.WaitFor("│OUT.TXT      │")) << s.Capture();
    ClickOn(s, "Save and Exit");
    ASSERT_TRUE(s.WaitGone("Tunk3 Configuration")) << s.Capture();
    ASSERT_TRUE(s.WaitForAt(4, 38, " 07.10.05.03.00")) << s.Capture();
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(s.Dir() / "TUNK3.PRO").find("\r\nOUT.TXT\r\n") != std::string::npos; }, 5000))
        << ReadWholeFile(s.Dir() / "TUNK3.PRO");

    const std::time_t before = std::time(nullptr);
    ClickOn(s, "Views");
    ASSERT_TRUE(s.WaitFor("Print Screen")) << s.Capture();
    ClickOn(s, "Print Screen");
    ASSERT_TRUE(s.WaitGone("Print Screen")) << s.Capture();

    const std::string header = "Kintuun Reckoner   Ver. Num.: 3.02.00    Ver. Date:  12-24-93   ";
    const std::size_t size = 4 * 3 + header.size() + 10 + 2 + 23 * 82 + 4;
    const auto path = s.Dir() / "OUT.TXT";
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(path).size() >= size; }, 5000))
        << ReadWholeFile(path).size() << " bytes\n" << ReadWholeFile(path);
    const std::string out = ReadWholeFile(path);
    EXPECT_EQ(out.size(), size);
    EXPECT_FALSE(std::filesystem::exists(s.Dir() / "TUNKOUT.FIL"));

    // Header: two blank lines, the version line with today's date, two blank lines.
    ASSERT_GE(out.size(), size);
    EXPECT_EQ(out.substr(0, 6), " \r\n \r\n");
    const std::string dated = out.substr(6, header.size() + 10);
    EXPECT_TRUE(dated == header + DateText(before) || dated == header + DateText(std::time(nullptr))) << dated;
    std::size_t at = 6 + header.size() + 10;
    EXPECT_EQ(out.substr(at, 8), "\r\n \r\n \r\n");
    at += 8;
    // Rows 2 to 24 as the pane shows them, 80 characters each, blanks kept.
    for (int row = 2; row <= 24; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(out.substr(at, 80), s.Line(row));
        EXPECT_EQ(out.substr(at + 80, 2), "\r\n");
        at += 82;
    }
    EXPECT_EQ(out.substr(at), " \f\r\n");

    // A second print appends a second copy.
    s.Send("M-v");
    ASSERT_TRUE(s.WaitFor("Print Screen")) << s.Capture();
    s.Send("p");
    EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(path).size() >= 2 * size; }, 5000))
        << ReadWholeFile(path).size() << " bytes";
    EXPECT_EQ(ReadWholeFile(path).size(), 2 * size);
}

// The program's own terminal as the printer, by any of its names: the copy is refused with a
// printer message before a byte of it reaches the screen, and the screen stays as it was.
TEST(RealTerminalPrint, OwnTerminalAsThePrinterIsRefusedAndTheScreenStays) {
    for (const char* device : {"/dev/tty", "/dev/stdout"}) {
        SCOPED_TRACE(device);
        TmuxSession s("--no-title", 80, 25, "",
                      std::string(TmuxSession::kUtf8Environment) + " TUNK3_LPT1=" + device);
        ASSERT_TRUE(s.WaitForAt(4, 38, " 07.10.05.03.00")) << s.Capture();
        const std::string before = s.Capture();
        s.Send("M-v");
        ASSERT_TRUE(s.WaitFor("Print Screen")) << s.Capture();
        s.Send("p");
        ASSERT_TRUE(s.WaitFor("Printer Not Available")) << s.Capture();
        EXPECT_EQ(s.Capture().find("Ver. Num.:"), std::string::npos) << s.Capture();
        s.Send("Enter");
        ASSERT_TRUE(s.WaitGone("Printer Not Available")) << s.Capture();
        EXPECT_EQ(s.Capture(), before);
    }
}

}  // namespace
}  // namespace tunk::testing

#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/ui/ui_test_util.h"
#include "ui/messages.h"

namespace tunk {
namespace {

using testing::FirstDifference;
using testing::PatternScreen;

struct MessagesTest : ::testing::Test {
    ScriptedTerminal term;
    Ui ui{term};
    MessagesTest() { ui.screen = PatternScreen(); }
};

TEST_F(MessagesTest, StatusLineHoldsFortyCharacters) {
    const Cell after = ui.screen.At(25, 60);
    ShowMessage(ui, MessageKind::Status, "Error on Input at Cursor Location");
    EXPECT_EQ(ui.screen.Text(25, 20, 40), "Error on Input at Cursor Location       ");
    EXPECT_EQ(ui.screen.At(25, 59).fore, ui.colors.noticeFore);
    EXPECT_EQ(ui.screen.At(25, 59).back, ui.colors.noticeBack);
    EXPECT_EQ(ui.screen.At(25, 60), after);
    ShowMessage(ui, MessageKind::Status, std::string(50, 'x'));
    EXPECT_EQ(ui.screen.Text(25, 20, 40), std::string(40, 'x'));
    EXPECT_EQ(ui.screen.At(25, 60), after);
}

TEST_F(MessagesTest, RecalcNoticeAndClearing) {
    const Cell before = ui.screen.At(25, 19);
    const Cell past = ui.screen.At(25, 67);
    ShowRecalcNeeded(ui);
    EXPECT_EQ(ui.screen.Text(25, 20, 41), "  Recalculation Needed (Press    Enter)  ");
    EXPECT_EQ(ui.screen.At(25, 40).fore, ui.colors.noticeFore);
    ShowMessage(ui, MessageKind::ClearStatus, "ignored");
    EXPECT_EQ(ui.screen.Text(25, 20, 47), std::string(47, ' '));
    EXPECT_EQ(ui.screen.At(25, 66).fore, ui.colors.screenFore);
    EXPECT_EQ(ui.screen.At(25, 66).back, ui.colors.screenBack);
    EXPECT_EQ(ui.screen.At(25, 19), before);
    EXPECT_EQ(ui.screen.At(25, 67), past);
    const TextScreen now = ui.screen;
    ShowMessage(ui, static_cast<MessageKind>(2), "nothing");
    ShowMessage(ui, static_cast<MessageKind>(5), "nothing");
    EXPECT_EQ(FirstDifference(ui.screen, now), "");
}

TEST_F(MessagesTest, AlertMessageWaitsForOk) {
    const TextScreen before = ui.screen;
    term.Add(Key(kKeyEnter));
    ShowMessage(ui, MessageKind::Alert, "Help file not available.");
    EXPECT_TRUE(term.Finished());
    EXPECT_EQ(FirstDifference(ui.screen, before), "");
    const TextScreen& shown = term.lastFlushed;
    EXPECT_EQ(shown.CharAt(5, 19), 0xC9);
    EXPECT_EQ(shown.CharAt(11, 61), 0xBC);
    EXPECT_NE(shown.Text(7, 20, 41).find("Help file not available."), std::string::npos);
    EXPECT_NE(shown.Text(10, 20, 41).find(" OK "), std::string::npos);
}

TEST_F(MessagesTest, MessageWindowGeometry) {
    ui.messageLines[1] = "Quick Display";
    ui.messageLines[2] = "Place cursor on Long Count";
    ui.messageLines[3] = "Press Enter to Display Data";
    ui.messageLines[4] = "Turn off by ALT-V-Q";
    const TextScreen before = ui.screen;
    const int w = AllocateWindow(ui);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(OpenMessageWindow(ui, w, 4, 22, 44), MessageWindowEnd::Opened);
    // Interior rows 22-24, columns 44-74 (27 + 3 + 44); the double frame one cell outside.
    EXPECT_EQ(ui.screen.CharAt(21, 43), 0xC9);
    EXPECT_EQ(ui.screen.CharAt(21, 75), 0xBB);
    EXPECT_EQ(ui.screen.CharAt(25, 43), 0xC8);
    EXPECT_EQ(ui.screen.CharAt(25, 75), 0xBC);
    EXPECT_NE(ui.screen.Text(21, 44, 31).find(" Quick Display "), std::string::npos);
    EXPECT_EQ(ui.screen.Text(22, 44, 31), "  Place cursor on Long Count   ");
    EXPECT_EQ(ui.screen.Text(23, 44, 31), "  Press Enter to Display Data  ");
    EXPECT_EQ(ui.screen.Text(24, 44, 31), "  Turn off by ALT-V-Q          ");
    EXPECT_EQ(ui.screen.At(22, 50).fore, ui.colors.menuFore);
    EXPECT_EQ(ui.screen.At(22, 50).back, ui.colors.menuBack);
    EXPECT_EQ(ui.screen.At(21, 43).fore, ui.colors.menuCursorFore);
    EXPECT_EQ(AllocateWindow(ui), 2);
    CloseWindowById(ui, w);
    EXPECT_EQ(FirstDifference(ui.screen, before), "");
}

TEST_F(MessagesTest, MessageWindowRefusals) {
    const TextScreen before = ui.screen;
    ui.messageLines[1] = "";
    ui.messageLines[2] = "Recalculation in Process";
    EXPECT_EQ(OpenMessageWindow(ui, 1, 0, 22, 46), MessageWindowEnd::NoLines);
    EXPECT_EQ(OpenMessageWindow(ui, 1, 2, 22, 54), MessageWindowEnd::TooWide);  // 54 + 24 + 3 = 81
    EXPECT_EQ(FirstDifference(ui.screen, before), "");
    EXPECT_EQ(OpenMessageWindow(ui, 1, 2, 22, 52), MessageWindowEnd::Opened);  // 52 + 24 + 3 = 79, the frame on 80
    EXPECT_EQ(ui.screen.CharAt(21, 80), 0xBB);
    EXPECT_EQ(ui.screen.Text(22, 54, 24), "Recalculation in Process");
    // A window the toolkit refuses shows nothing, not even inside the window beneath.
    const TextScreen withOne = ui.screen;
    EXPECT_EQ(OpenMessageWindow(ui, 1, 2, 10, 10), MessageWindowEnd::Opened);  // window 1 is in use
    EXPECT_EQ(FirstDifference(ui.screen, withOne), "");
    CloseWindowById(ui, 1);
    EXPECT_EQ(FirstDifference(ui.screen, before), "");
}

// The modes' part of the switch (a resume while a mode is on leaves F1-F5 off) is checked
// with FunctionKeysOn beside the modes, in the screens tests.
TEST_F(MessagesTest, FunctionKeySwitch) {
    ResumeFunctionKeys(ui);
    EXPECT_TRUE(ui.functionKeysOn);
    SuspendFunctionKeys(ui);
    EXPECT_FALSE(ui.functionKeysOn);
}

// A guard puts back exactly what it found, however the commands nest and however they end.
TEST_F(MessagesTest, SuspensionGuardRestoresTheStateBeforeIt) {
    ASSERT_TRUE(ui.functionKeysOn);  // no suspension in force at the start
    {
        const FunctionKeysSuspended outer(ui);
        EXPECT_FALSE(ui.functionKeysOn);
        {
            const FunctionKeysSuspended inner(ui);
            EXPECT_FALSE(ui.functionKeysOn);
        }
        EXPECT_FALSE(ui.functionKeysOn);  // the inner end does not resume the outer command
    }
    EXPECT_TRUE(ui.functionKeysOn);

    // A suspension left for the caller (by hand) stays after a guard inside it.
    SuspendFunctionKeys(ui);
    { const FunctionKeysSuspended guard(ui); }
    EXPECT_FALSE(ui.functionKeysOn);
    ResumeFunctionKeys(ui);

    // Left by an exception, the guard still ends its suspension.
    try {
        const FunctionKeysSuspended guard(ui);
        throw std::runtime_error("a key script ran out");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(ui.functionKeysOn);
}

}  // namespace
}  // namespace tunk

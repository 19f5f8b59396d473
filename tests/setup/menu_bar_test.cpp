/*
 * Checks the menu table against the help titles and the manual page, then drives the built menu
 * bar with scripted keys and mouse events. The table tests need only MenuEntries and MenuEntryOf.
 * The others put a Ui on a ScriptedTerminal and call InitMenus before BuildMenuBar, with
 * InitWindows in between where input is read. A choice made by key stays pending in the toolkit
 * until GetMenuSelection hands it over as a menu and an item number, the same pair by which
 * MenuEntryOf finds the command.
 */
#include "setup/menu_bar.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "setup/help_layout.h"
#include "ui/ui.h"

namespace tunk {
namespace {

// Ties each entry's access position to the letter that stands there, so rewording an entry without
// moving its position shows up here.
TEST(MenuBar, AccessLettersStandAtTheirPositions) {
    // The letter each entry is reached by, in table order ('-' for the separator).
    const std::string letters = "RCvMLR-x" "VQSPDk" "OC" "MSR" "HAKFVCRvLMU12345";
    // One literal for each menu, title first: 8 + 6 + 2 + 3 + 16 = 35 letters. Case counts, since
    // it tells apart two equal letters in one text.
    const auto entries = MenuEntries();
    ASSERT_EQ(entries.size(), 35u);
    ASSERT_EQ(letters.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        const std::string text = e.text;
        SCOPED_TRACE(text);
        // The position counts from 1, and both bounds are asserted because the text is indexed
        // with it below.
        ASSERT_GE(e.access, 1);
        ASSERT_LE(static_cast<std::size_t>(e.access), text.size());
        if (letters[i] == '-') {
            EXPECT_EQ(text, "-");
        } else {
            EXPECT_EQ(text[static_cast<std::size_t>(e.access - 1)], letters[i]);
        }
        if (e.item == 0) {
            EXPECT_LE(text.size(), 15u);  // what a title keeps
        }
    }
}

// The manual page names every view the Views menu offers, and the two displays with the keys
// that reach them.
TEST(MenuBar, TheManualPageNamesEveryView) {
    std::ifstream in(TUNK_SOURCE_DIR "/doc/tunk3.1");
    ASSERT_TRUE(in);
    std::ostringstream page;
    // The whole page is read into one string, so that each entry can be searched for from the
    // start.
    page << in.rdbuf();
    for (const MenuEntry& e : MenuEntries()) {
        if (e.menu != 2 || e.item == 0) continue;
        const std::string text = e.text;
        SCOPED_TRACE(text);
        EXPECT_NE(page.str().find(text), std::string::npos);
        if (e.command == MenuCommand::QuickDisplay || e.command == MenuCommand::SkyDisplay) {
            // std::toupper is undefined for negative values other than EOF, which a plain char may
            // hold, hence the unsigned char.
            const auto letter = static_cast<unsigned char>(text[static_cast<std::size_t>(e.access - 1)]);
            // The page writes the letter as a capital even where the table points at a small one:
            // the sky display has 'k' and is looked for as "Alt+V K".
            const std::string heading = ".BR \"" + text + "\" \" (Views, Alt+V " +
                                        static_cast<char>(std::toupper(letter)) + ")\"";
            EXPECT_NE(page.str().find(heading), std::string::npos) << heading;
        }
    }
}

TEST(MenuBar, EntriesComeMenuByMenuTitleFirst) {
    // These hold the numbers of the entry before; starting from 0, the first title must belong to
    // menu 1.
    int menu = 0, item = 0;
    for (const MenuEntry& e : MenuEntries()) {
        if (e.item == 0) {
            EXPECT_EQ(e.menu, menu + 1);
            menu = e.menu;
        } else {
            EXPECT_EQ(e.menu, menu);
            EXPECT_EQ(e.item, item + 1);
        }
        // A title sets this back to 0, so the first item after it must be number 1.
        item = e.item;
    }
    EXPECT_EQ(menu, 5);
}

TEST(MenuBar, FirstMenuLinesUpItsKeyNamesAndHelpItemsNameTheTopics) {
    for (const MenuEntry& e : MenuEntries()) {
        // The key name takes the last two of 23 characters, at index 21 and 22, so the names form
        // a column in the open menu.
        if (e.menu == 1 && e.item >= 1 && e.item <= 5) {
            EXPECT_EQ(std::string(e.text).size(), 23u);
            EXPECT_EQ(std::string(e.text).substr(21), "F" + std::to_string(e.item));
        }
        // Item 7 has no F key in this check but must be as wide as the five above.
        if (e.menu == 1 && e.item == 7) {
            EXPECT_EQ(std::string(e.text).size(), 23u);
        }
        // Item n of the Help menu shows topic n, so the order of the items and of the titles must
        // change together.
        if (e.menu == 5 && e.item >= 1) {
            EXPECT_STREQ(e.text, kHelpTopicTitles[e.item]);
        }
    }
}

// Each command is wired to the item whose text names it: the screen items end in their F key,
// the help items carry the title of the topic they show.
TEST(MenuBar, EveryItemNamesTheCommandItRuns) {
    // Covers the 19 entries of the first four menus and the Help title; titles and the separator
    // run nothing and stand as "". The 15 help items after them are checked by rule in the loop.
    const std::string expected[] = {
        "", "SelectScreen 1", "SelectScreen 2", "SelectScreen 3", "SelectScreen 4",
        "SelectScreen 5", "", "ExitProgram",
        "", "QuickDisplay", "ShowSettings", "PrintScreen", "ShowMemory", "SkyDisplay",
        "", "Configure",
        "", "SaveToMemory", "RestoreFromMemory",
        ""};
    // Turns a command and its number into text, so that a mismatch is readable in the failure
    // message. A value outside the cases gives "?", which matches no expected name.
    const auto name = [](const MenuEntry& e) -> std::string {
        switch (e.command) {
            case MenuCommand::None: return "";
            case MenuCommand::SelectScreen: return "SelectScreen " + std::to_string(e.number);
            case MenuCommand::ExitProgram: return "ExitProgram";
            case MenuCommand::QuickDisplay: return "QuickDisplay";
            case MenuCommand::SkyDisplay: return "SkyDisplay";
            case MenuCommand::ShowSettings: return "ShowSettings";
            case MenuCommand::PrintScreen: return "PrintScreen";
            case MenuCommand::ShowMemory: return "ShowMemory";
            case MenuCommand::Configure: return "Configure";
            case MenuCommand::SaveToMemory: return "SaveToMemory";
            case MenuCommand::RestoreFromMemory: return "RestoreFromMemory";
            case MenuCommand::HelpTopic: return "HelpTopic " + std::to_string(e.number);
        }
        return "?";
    };
    const auto entries = MenuEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        SCOPED_TRACE(e.text);
        // Looking an entry up by its own menu and item must lead back to the same command, for
        // titles and the separator as well.
        EXPECT_EQ(name(MenuEntryOf({e.menu, e.item})), name(e));
        if (i < std::size(expected)) {
            EXPECT_EQ(name(e), expected[i]);
        } else {
            // Asserted first, since the number is used as an index into the titles only for help
            // items.
            ASSERT_EQ(e.command, MenuCommand::HelpTopic);
            EXPECT_STREQ(e.text, kHelpTopicTitles[static_cast<std::size_t>(e.number)]);
        }
        if (e.command == MenuCommand::SelectScreen) {
            EXPECT_EQ(std::string(e.text).substr(21), "F" + std::to_string(e.number));
        }
    }
    // Numbers the table does not hold choose nothing.
    for (const MenuChoice c : {MenuChoice{0, 1}, MenuChoice{1, 8}, MenuChoice{2, 6}, MenuChoice{5, 16}, MenuChoice{6, 1}})
        EXPECT_EQ(MenuEntryOf(c).command, MenuCommand::None);
}

TEST(MenuBar, BuiltBarFitsAndLeadsToItsItems) {
    struct Case { std::vector<KeyEvent> keys; int menu, item; };
    // Alt with a letter opens a menu and the next key picks the item, in either case: 'r' finds
    // the 'R' of item 2 in menu 4. The separator is numbered too, which is why 'x' gives item 7
    // and not 6.
    const Case cases[] = {
        {{Alt('R'), Key('v')}, 1, 2},
        {{Alt('R'), Key('x')}, 1, 7},
        {{Alt('V'), Key('S')}, 2, 2},
        {{Alt('H'), Key('5')}, 5, 15},
        {{Alt('M'), Key('r')}, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.menu) + "," + std::to_string(c.item));
        ScriptedTerminal term{c.keys};
        Ui ui{term};
        ui.toolkit.InitMenus();
        ui.toolkit.InitWindows();
        BuildMenuBar(ui);
        EXPECT_TRUE(ui.toolkit.LayoutMenuBar());
        ui.toolkit.DrawMenuBar();
        EXPECT_NE(ui.screen.RowText(1).find("Reckonings"), std::string::npos);
        EXPECT_NE(ui.screen.RowText(1).find("Help-Press AltH"), std::string::npos);
        // One call takes both keys of the script and reports a menu event in place of a key.
        EXPECT_EQ(ui.toolkit.ReadMenuKey().kind, KeyEvent::Kind::Menu);
        ASSERT_TRUE(ui.toolkit.MenuChoicePending());
        const std::optional<MenuChoice> choice = ui.toolkit.GetMenuSelection();
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->item, c.item);
        EXPECT_EQ(choice->menu, c.menu);
    }
}

TEST(MenuBar, MenuColoursAreTheColourSettings) {
    ScriptedTerminal term;
    Ui ui{term};
    ui.colors.menuFore = 3;
    ui.colors.menuBack = 5;
    ui.toolkit.InitMenus();
    BuildMenuBar(ui);
    ui.toolkit.DrawMenuBar();
    // The sampled cell lies inside the title but past its V, the access letter, so the check does
    // not depend on how that letter is coloured.
    const Cell& c = ui.screen.At(1, static_cast<int>(ui.screen.RowText(1).find("Views")) + 2);
    EXPECT_EQ(c.fore, 3);
    EXPECT_EQ(c.back, 5);
}

TEST(WaitForKeyOrClick, EndsOnAKeyAButtonOrAChoiceOnly) {
    // `left` is the number of events still unread after the wait. It shows that the wait took the
    // event that ended it and nothing more.
    struct Case { const char* name; std::vector<KeyEvent> script; std::size_t left; };
    // A release alone does not end the wait, so in that case 'a' is taken as well and 'b' is left.
    // Opening a menu does not end it either; Alt+O and Enter are both used up before the choice
    // counts.
    const Case cases[] = {
        {"key", {Key('a'), Key('b')}, 1},
        {"extended key", {Scan(kScanF1), Key('b')}, 1},
        {"release then key", {KeyEvent::Mouse(5, 5, false, false), Key('a'), Key('b')}, 1},
        {"left press", {KeyEvent::Mouse(5, 5, true, false), KeyEvent::Mouse(5, 5, false, false)}, 1},
        {"right press", {KeyEvent::Mouse(9, 9, false, true), Key('b')}, 1},
        {"menu choice", {Alt('O'), Key(kKeyEnter), Key('b')}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTerminal term{c.script};
        Ui ui{term};
        ui.toolkit.InitMenus();
        ui.toolkit.InitWindows();
        BuildMenuBar(ui);
        WaitForKeyOrClick(ui);
        EXPECT_EQ(term.Remaining(), c.left);
    }
}

TEST(WaitForKeyOrClick, TheClickThatEndsTheWaitIsNotPolledAgain) {
    ScriptedTerminal term{{KeyEvent::Mouse(5, 5, true, false)}};
    Ui ui{term};
    ui.toolkit.InitMenus();
    ui.toolkit.InitWindows();
    BuildMenuBar(ui);
    WaitForKeyOrClick(ui);
    // No release was scripted, yet the button must read as up: the press is used up by the wait
    // and cannot act a second time on whatever polls next.
    EXPECT_FALSE(ui.toolkit.PollMouse().left);
}

TEST(WaitForKeyOrClick, LeavesAMenuChoicePendingForTheMainLoop) {
    ScriptedTerminal term{{Alt('O'), Key(kKeyEnter)}};
    Ui ui{term};
    ui.toolkit.InitMenus();
    ui.toolkit.InitWindows();
    BuildMenuBar(ui);
    WaitForKeyOrClick(ui);
    // The wait returns on the choice without collecting it. Enter took the first item of the menu
    // opened by Alt+O, so the pair is menu 3, item 1.
    EXPECT_TRUE(ui.toolkit.MenuChoicePending());
    const std::optional<MenuChoice> choice = ui.toolkit.GetMenuSelection();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->item, 1);
    EXPECT_EQ(choice->menu, 3);
}

}  // namespace
}  // namespace tunk

// The keys curses decodes, as the key tables speak them.
#include <gtest/gtest.h>

#include <ncursesw/curses.h>

#include <string>
#include <vector>

#include "ui/curses_terminal.h"

namespace tunk {
namespace {

TEST(CursesKeys, EveryKeyHasACodeAndModifiersAreIgnored) {
    struct Case { int key; const char* name; std::uint8_t scan; };
    const Case cases[] = {
        {KEY_F(1), "KEY_F(1)", kScanF1},
        {KEY_F(10), "KEY_F(10)", kScanF10},
        {KEY_F(11), "KEY_F(11)", kScanF11},
        {KEY_F(12), "KEY_F(12)", kScanF12},
        {KEY_F(13), "KEY_F(13)", kScanOtherKey},  // Shift+F1 is not F1
        {KEY_UP, "KEY_UP", kScanUp},
        {KEY_SR, "KEY_SR", kScanUp},
        {KEY_SLEFT, "KEY_SLEFT", kScanLeft},
        {KEY_SDC, "KEY_SDC", kScanDelete},
        {KEY_BTAB, "KEY_BTAB", kScanShiftTab},
        {KEY_B2, "KEY_B2", kScanOtherKey},
        {KEY_PRINT, "KEY_PRINT", kScanOtherKey},
        // Keys with Ctrl or Alt have terminfo names only, with a number after them.
        {KEY_MAX + 1, "kRIT5", kScanRight},
        {KEY_MAX + 2, "kUP3", kScanUp},
        {KEY_MAX + 3, "kDC5", kScanDelete},
        {KEY_MAX + 4, "kNXT2", kScanPgDn},
        {KEY_MAX + 5, "kDN", kScanOtherKey},
        {KEY_MAX + 6, "kRIT55", kScanOtherKey},
        {KEY_MAX + 7, nullptr, kScanOtherKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "no name");
        EXPECT_EQ(ScanOfCursesKey(c.key, c.name), c.scan);
    }
}

// A TERM the database lacks falls back on its family's base entries, the wider one first; a
// TERM of no known family has none, and is refused as before.
TEST(TerminalDescription, AMissingEntryFallsBackOnItsFamilysBase) {
    using Entries = std::vector<std::string>;
    struct Case { const char* term; Entries entries; };
    const Case cases[] = {
        {"xterm-16color", {"xterm-256color", "xterm"}},
        {"xterm-kitty", {"xterm-256color", "xterm"}},
        {"xterm-256color", {"xterm"}},
        {"screen.xterm-256color", {"screen-256color", "screen"}},
        {"screen", {"screen-256color"}},
        {"tmux-direct", {"tmux-256color", "tmux"}},
        {"rxvt-unicode-256color", {"rxvt-256color", "rxvt"}},
        {"xterm", {}},  // the family's own base: nothing below it
        {"xtermish", {}},
        {"vt100", {}},
        {"linux", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(FamilyBaseEntries(c.term), c.entries);
    }
}

}  // namespace
}  // namespace tunk

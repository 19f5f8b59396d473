// The colour numbers that reach the terminal and the SGR sequences between pens.
#include <gtest/gtest.h>

#include "ui/terminal_style.h"

namespace tunk {
namespace {

TEST(TerminalStyle, EachTextModeColourHasItsColourNumberInEveryMode) {
    struct Row { int pc; int eight; int sixteen; int palette; };
    // Palette: the nearest entry of the cube (16-231) or the grey ramp (232-255).
    const Row rows[] = {
        {0, 0, 0, 16},    {1, 4, 4, 19},     {2, 2, 2, 34},     {3, 6, 6, 37},
        {4, 1, 1, 124},   {5, 5, 5, 127},    {6, 3, 3, 130},    {7, 7, 7, 248},
        {8, 0, 8, 240},   {9, 4, 12, 63},    {10, 2, 10, 83},   {11, 6, 14, 87},
        {12, 1, 9, 203},  {13, 5, 13, 207},  {14, 3, 11, 227},  {15, 7, 15, 231},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pc);
        EXPECT_EQ(TerminalColour(r.pc, ColourMode::kEight), r.eight);
        EXPECT_EQ(TerminalColour(r.pc, ColourMode::kSixteen), r.sixteen);
        EXPECT_EQ(TerminalColour(r.pc, ColourMode::kPalette), r.palette);
        EXPECT_EQ(TerminalColour(r.pc, ColourMode::kDirect),
                  kDirectFlag | static_cast<int>(kTextModeRgb[static_cast<std::size_t>(r.pc)]));
        EXPECT_EQ(TerminalColour(r.pc, ColourMode::kMono), -1);
    }
}

TEST(TerminalStyle, ModeFollowsTheTerminalAndTheEnvironment) {
    struct Case { int colours; bool ecma; bool rgb; const char* colorTerm; const char* tunk; ColourMode mode; };
    const Case cases[] = {
        {256, true, false, "", "", ColourMode::kPalette},
        {256, true, false, "truecolor", "", ColourMode::kDirect},
        {256, true, false, "24bit", "", ColourMode::kDirect},
        {256, true, false, "yes", "", ColourMode::kPalette},
        {256, true, false, "truecolor", "ansi", ColourMode::kSixteen},
        {256, true, false, "", "ansi", ColourMode::kSixteen},
        {256, false, false, "truecolor", "", ColourMode::kSixteen},  // no ECMA-48 colour forms
        {16777216, true, true, "", "", ColourMode::kDirect},
        {16, true, false, "truecolor", "", ColourMode::kSixteen},
        {8, true, false, "truecolor", "", ColourMode::kEight},
        {8, true, false, "", "ansi", ColourMode::kEight},
        {0, false, false, "truecolor", "", ColourMode::kMono},
        {-1, false, false, "", "", ColourMode::kMono},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " " + c.colorTerm + " " + c.tunk);
        EXPECT_EQ(ChooseColourMode({c.colours, c.ecma, c.rgb, c.colorTerm, c.tunk}), c.mode);
    }
}

TEST(TerminalStyle, PensKeepTodaysLookWithFewerColours) {
    const Cell cursor{'0', 15 + 16, 0};
    const Pen eight = PenOf(cursor, ColourMode::kEight);
    EXPECT_EQ(eight, (Pen{7, 0, true, true, false}));
    const Pen mono = PenOf(Cell{'x', 0, 7}, ColourMode::kMono);
    EXPECT_EQ(mono, (Pen{-1, -1, false, false, true}));
    EXPECT_EQ(PenOf(Cell{'x', 14, 1}, ColourMode::kSixteen), (Pen{11, 4, false, false, false}));
    EXPECT_EQ(BorderPen(1, ColourMode::kPalette).back, 19);
    EXPECT_EQ(BorderPen(9, ColourMode::kEight).back, 4);
    EXPECT_EQ(BorderPen(9, ColourMode::kSixteen).back, 12);
}

TEST(TerminalStyle, SgrCarriesOnlyWhatChangesInOneSequence) {
    const Pen field{16, 248, false, false, false};
    const Pen cursor{231, 16, false, true, false};
    struct Case { std::optional<Pen> from; Pen to; const char* sgr; };
    const Case cases[] = {
        {std::nullopt, field, "\x1b[0;38;5;16;48;5;248m"},
        {std::nullopt, Pen{}, "\x1b[m"},
        {field, field, ""},
        {field, cursor, "\x1b[5;38;5;231;48;5;16m"},
        {cursor, field, "\x1b[25;38;5;16;48;5;248m"},
        {Pen{0, 7}, Pen{11, 7}, "\x1b[93m"},
        {Pen{0, 7}, Pen{0, 12}, "\x1b[104m"},
        {Pen{7, 0, true}, Pen{3, 4}, "\x1b[22;33;44m"},
        {Pen{-1, -1, false, false, true}, Pen{-1, -1, true}, "\x1b[1;27m"},
        {Pen{3, 4}, Pen{-1, -1}, "\x1b[39;49m"},
        {Pen{}, Pen{kDirectFlag | 0xFFFF55, kDirectFlag | 0x0000AA}, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sgr).substr(c.sgr[0] ? 1 : 0));
        EXPECT_EQ(SgrChange(c.from, c.to), c.sgr);
    }
}

}  // namespace
}  // namespace tunk

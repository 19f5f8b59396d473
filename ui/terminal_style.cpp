#include "ui/terminal_style.h"

#include <array>
#include <climits>

namespace tunk {

namespace {

// The text-mode colour order (black, blue, green, cyan, red, magenta, brown, light grey) in
// ANSI numbers, where blue and red, cyan and brown trade places.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

int Red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int Green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int Blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

std::uint32_t PaletteRgb(int index) {
    if (index >= 232) {
        const auto v = static_cast<std::uint32_t>(8 + 10 * (index - 232));
        return v << 16 | v << 8 | v;
    }
    const int i = index - 16;
    return static_cast<std::uint32_t>(kCubeLevels[i / 36]) << 16 |
           static_cast<std::uint32_t>(kCubeLevels[i / 6 % 6]) << 8 |
           static_cast<std::uint32_t>(kCubeLevels[i % 6]);
}

int Distance(std::uint32_t a, std::uint32_t b) {
    const int r = Red(a) - Red(b), g = Green(a) - Green(b), u = Blue(a) - Blue(b);
    return r * r + g * g + u * u;
}

void AppendColour(std::string& params, int colour, bool back) {
    if (!params.empty()) params += ';';
    if (colour < 0) {
        params += back ? "49" : "39";
    } else if (colour & kDirectFlag) {
        params += back ? "48;2;" : "38;2;";
        const auto rgb = static_cast<std::uint32_t>(colour & 0xFFFFFF);
        params += std::to_string(Red(rgb)) + ';' + std::to_string(Green(rgb)) + ';' +
                  std::to_string(Blue(rgb));
    } else if (colour >= 16) {
        params += (back ? "48;5;" : "38;5;") + std::to_string(colour);
    } else {
        params += std::to_string((colour >= 8 ? (back ? 100 : 90) : (back ? 40 : 30)) + colour % 8);
    }
}

void AppendCode(std::string& params, const char* code) {
    if (!params.empty()) params += ';';
    params += code;
}

}  // namespace

ColourMode ChooseColourMode(const ColourAbilities& a) {
    if (a.colours < 8) return ColourMode::kMono;
    if (a.colours < 16) return ColourMode::kEight;
    const bool themeWanted = a.tunkColours == "ansi";
    if (themeWanted || a.colours < 256 || !a.ecma) return ColourMode::kSixteen;
    const bool directAnnounced = a.colorTerm == "truecolor" || a.colorTerm == "24bit";
    if (directAnnounced || a.rgb) return ColourMode::kDirect;
    return ColourMode::kPalette;
}

int NearestPaletteIndex(std::uint32_t rgb) {
    int best = 16, bestDistance = INT_MAX;
    for (int i = 16; i < 256; ++i)
        if (const int d = Distance(rgb, PaletteRgb(i)); d < bestDistance) best = i, bestDistance = d;
    return best;
}

int TerminalColour(int pc, ColourMode mode) {
    pc &= 15;
    switch (mode) {
        case ColourMode::kMono: return -1;
        case ColourMode::kEight: return kAnsiOfPc[pc & 7];
        case ColourMode::kSixteen: return kAnsiOfPc[pc & 7] + (pc & 8);
        case ColourMode::kPalette: {
            // Every cell of every paint asks, so the sixteen answers are worked out once.
            static const std::array<int, 16> kNearest = [] {
                std::array<int, 16> nearest{};
                for (std::size_t i = 0; i < nearest.size(); ++i)
                    nearest[i] = NearestPaletteIndex(kTextModeRgb[i]);
                return nearest;
            }();
            return kNearest[static_cast<std::size_t>(pc)];
        }
        case ColourMode::kDirect: return kDirectFlag | static_cast<int>(kTextModeRgb[pc]);
    }
    return -1;
}

Pen PenOf(const Cell& cell, ColourMode mode) {
    Pen pen;
    const int fore = cell.fore & 15, back = cell.back & 7;
    pen.blink = (cell.fore & 16) != 0;
    if (mode == ColourMode::kMono) {
        pen.reverse = back != 0;
        pen.bold = fore >= 8;
        return pen;
    }
    pen.fore = TerminalColour(fore, mode);
    pen.back = TerminalColour(back, mode);
    pen.bold = mode == ColourMode::kEight && fore >= 8;
    return pen;
}

Pen BorderPen(int borderColour, ColourMode mode) {
    Pen pen;
    if (mode == ColourMode::kMono) return pen;  // the terminal's own background
    // With 8 colours a bright background has no form; its dark half stands in.
    pen.back = TerminalColour(mode == ColourMode::kEight ? borderColour & 7 : borderColour, mode);
    pen.fore = TerminalColour(7, mode);
    return pen;
}

std::string SgrChange(const std::optional<Pen>& from, const Pen& to) {
    std::string params;
    Pen was;  // after a reset
    if (!from) {
        params = "0";
    } else {
        was = *from;
    }
    if (was.bold != to.bold) AppendCode(params, to.bold ? "1" : "22");
    if (was.blink != to.blink) AppendCode(params, to.blink ? "5" : "25");
    if (was.reverse != to.reverse) AppendCode(params, to.reverse ? "7" : "27");
    if (was.fore != to.fore) AppendColour(params, to.fore, false);
    if (was.back != to.back) AppendColour(params, to.back, true);
    if (params.empty()) return {};
    if (params == "0") params.clear();  // "\x1b[m" is the reset in its shortest form
    return "\x1b[" + params + "m";
}

}  // namespace tunk

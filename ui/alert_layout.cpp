#include "ui/alert_layout.h"

#include <algorithm>
#include <cctype>

#include "ui/text_layout.h"

namespace tunk {

namespace {

constexpr int kButtonGap = 3;  // blanks between two button faces

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::vector<AlertLine> AlertLines(TextFlow flow, std::string_view text, int width) {
    // A blank column each side keeps short messages off the frame; the help texts (wrapped by
    // character) use the whole width, since their lines are written to fill it.
    const bool help = flow == TextFlow::WrapByCharacter;
    const int margin = (help || width < 3) ? 0 : 1;
    const int area = width - 2 * margin;
    std::vector<AlertLine> lines;
    for (const std::string& piece : SplitAtBars(text)) {
        if (help || flow == TextFlow::WrapAtBlanks) {
            for (std::string& row : WrapText(piece, area, 1, flow == TextFlow::WrapAtBlanks))
                lines.push_back({row, margin});
        } else {
            std::string cut = piece.substr(0, static_cast<std::size_t>(std::max(area, 0)));
            const int offset = flow == TextFlow::Centre ? (width - static_cast<int>(cut.size())) / 2 : margin;
            lines.push_back({cut, offset});
        }
    }
    return lines;
}

// The buttons centred as one row of faces in the interior columns of `box`.
void PlaceButtons(AlertLayout& layout) {
    int total = -kButtonGap;
    for (const AlertButton& b : layout.buttons)
        if (!b.name.empty()) total += b.Width() + kButtonGap;
    int column = layout.box.left + std::max(0, (layout.box.Width() - total) / 2);
    for (int i = 0; i < 3; ++i) {
        AlertButton& b = layout.buttons[static_cast<std::size_t>(i)];
        if (b.name.empty()) continue;
        b.column = column;
        column += b.Width() + kButtonGap;
        if (!layout.cancel && EqualsNoCase(b.name, "CANCEL")) layout.cancel = i + 1;
    }
}

}  // namespace

std::optional<AlertLayout> LayOutAlert(TextFlow flow, std::string_view text, Rect box,
                                       std::string_view b1, std::string_view b2,
                                       std::string_view b3) {
    if (box.top < 3 || box.left < 2 || box.bottom > 24 || box.right > 79 || box.bottom < box.top ||
        box.right < box.left)
        return std::nullopt;
    AlertLayout layout;
    layout.box = box;
    layout.separator = box.Height() >= 3;
    layout.textRows = box.Height() - (layout.separator ? 2 : 1);
    layout.buttons = {AlertButton{std::string(b1.empty() ? "OK" : b1)}, AlertButton{std::string(b2)},
                      AlertButton{std::string(b3)}};
    PlaceButtons(layout);
    layout.lines = AlertLines(flow, text, box.Width());
    const int lineCount = static_cast<int>(layout.lines.size());
    // Short centred or word-wrapped messages sit in the middle of their rows; the others start
    // at the top. A text longer than its rows starts at the top and scrolls with the keys.
    const bool middle = flow == TextFlow::WrapAtBlanks || flow == TextFlow::Centre;
    layout.firstRow = middle && lineCount < layout.textRows ? (layout.textRows - lineCount) / 2 : 0;
    layout.maxOffset = std::max(0, lineCount - layout.textRows);
    return layout;
}

std::optional<AlertAnswer> AlertKey(const AlertLayout& layout, AlertState& s, const KeyEvent& e,
                                    bool press) {
    if (e.IsChar(kKeyEsc)) return AlertAnswer{layout.cancel};
    if (e.IsChar(kKeyEnter) || e.IsChar(kKeySpace)) return AlertAnswer{s.focus + 1};
    const int page = std::max(1, layout.textRows);
    const bool forward = e.IsChar(kKeyTab) || e.IsScan(kScanRight);
    const bool backward = e.IsScan(kScanShiftTab) || e.IsScan(kScanLeft);
    if (forward || backward) {
        // b1 always has a name, so the step ends.
        do s.focus = (s.focus + (forward ? 1 : 2)) % 3;
        while (layout.buttons[static_cast<std::size_t>(s.focus)].name.empty());
    } else if (e.IsScan(kScanUp)) {
        s.offset = std::max(0, s.offset - 1);
    } else if (e.IsScan(kScanDown)) {
        s.offset = std::min(layout.maxOffset, s.offset + 1);
    } else if (e.IsScan(kScanPgUp)) {
        s.offset = std::max(0, s.offset - page);
    } else if (e.IsScan(kScanPgDn)) {
        s.offset = std::min(layout.maxOffset, s.offset + page);
    } else if (e.IsScan(kScanHome)) {
        s.offset = 0;
    } else if (e.IsScan(kScanEnd)) {
        s.offset = layout.maxOffset;
    } else if (press && e.row == layout.box.bottom) {
        for (int i = 0; i < 3; ++i) {
            const AlertButton& b = layout.buttons[static_cast<std::size_t>(i)];
            if (!b.name.empty() && e.column >= b.column && e.column < b.column + b.Width())
                return AlertAnswer{i + 1};
        }
    }
    // F1-F5 and every other key are dropped while the box waits.
    return std::nullopt;
}

}  // namespace tunk

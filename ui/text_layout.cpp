#include "ui/text_layout.h"

#include <algorithm>

namespace tunk {

std::vector<std::string> SplitAtBars(std::string_view text) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '|') pieces.emplace_back();
        else pieces.back().push_back(c);
    }
    return pieces;
}

std::vector<std::string> WrapText(std::string_view text, int width, int firstColumn, bool atBlanks) {
    std::vector<std::string> rows(1);
    if (width < 1) return rows;
    int room = width - firstColumn + 1;  // cells left on the current row; may start <= 0
    bool broke = false;                  // the current row began at a break, not at the start
    auto newRow = [&] { rows.emplace_back(); room = width; broke = true; };
    auto put = [&](char c) {
        if (room <= 0) newRow();
        rows.back().push_back(c);
        --room;
        broke = false;
    };
    if (!atBlanks) {
        for (char c : text) put(c);
        return rows;
    }
    // Blanks wait until the next word shows whether they stand inside a row or at its break.
    int blanks = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            if (!broke) ++blanks;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        const int length = static_cast<int>(j - i);
        if (blanks + length <= room) {
            rows.back().append(static_cast<std::size_t>(blanks), ' ');
            room -= blanks;
        } else if (room < width) {
            newRow();  // the word starts a row of its own; a longer one is broken there
        }
        blanks = 0;
        for (; i < j; ++i) put(text[i]);
    }
    rows.back().append(static_cast<std::size_t>(std::clamp(blanks, 0, std::max(room, 0))), ' ');
    return rows;
}

}  // namespace tunk

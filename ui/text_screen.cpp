/*
 * Reads and writes check the 1-based position before indexing the row-by-row array, so off-screen
 * writes vanish and off-screen reads give a default blank.
 */
#include "ui/text_screen.h"

namespace tunk {

namespace {
bool Inside(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}
// Holds only for positions that pass Inside: (2, 1) gives 80, (25, 80) gives 1999, the last cell.
int Index(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }
}  // namespace

void TextScreen::Put(int row, int column, std::uint8_t ch, int fore, int back) {
    if (!Inside(row, column)) return;
    Cell& cell = cells_[Index(row, column)];
    // Masks wrap, not clamp: background 12 is stored as 4; 31 keeps the kBlink bit.
    const Cell next{ch, static_cast<std::uint8_t>(fore & 31), static_cast<std::uint8_t>(back & 7)};
    cell = next;
}

void TextScreen::Print(int row, int column, std::string_view text, int fore, int back) {
    for (char c : text) {
        if (column > kScreenColumns) break;
        Put(row, column++, static_cast<std::uint8_t>(c), fore, back);
    }
}

void TextScreen::Clear(int fore, int back) {
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenColumns; ++c) Put(r, c, ' ', fore, back);
}

const Cell& TextScreen::At(int row, int column) const {
    // Static, so the returned reference outlives the call.
    static const Cell kOutside{};
    if (!Inside(row, column)) return kOutside;
    return cells_[Index(row, column)];
}

std::string TextScreen::Text(int row, int column, int length) const {
    std::string out;
    // Columns below 1 yield blanks, but the right edge shortens the result: column 79, length 5
    // gives two characters.
    for (int c = column; c < column + length && c <= kScreenColumns; ++c)
        out.push_back(static_cast<char>(At(row, c).ch));
    return out;
}

}  // namespace tunk

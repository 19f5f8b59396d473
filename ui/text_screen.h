#pragma once
// The 80 x 25 cell buffer: the one truth of what the screen shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tunk {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// Added to a foreground colour 0-15: the cell blinks.
inline constexpr int kBlink = 16;

// Foreground 0-15, plus kBlink for blinking; background 0-7. `ch` is a CP437 code.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fore = 7;
    std::uint8_t back = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
public:
    // Rows and columns are 1-based; writes outside the screen are dropped.
    void Put(int row, int column, std::uint8_t ch, int fore, int back);
    // Prints text left to right from (row, column), cut at column 80.
    void Print(int row, int column, std::string_view text, int fore, int back);
    // Fills the whole screen with blanks in the given colours.
    void Clear(int fore, int back);

    const Cell& At(int row, int column) const;
    std::uint8_t CharAt(int row, int column) const { return At(row, column).ch; }
    // The characters of `length` cells from (row, column), cut at column 80.
    std::string Text(int row, int column, int length) const;
    // The 80 characters of a row.
    std::string RowText(int row) const { return Text(row, 1, kScreenColumns); }

    // The colour (0-15) around the 80 x 25 cells, where the terminal is larger.
    void SetBorder(int colour) { border_ = colour & 15; }
    int Border() const { return border_; }

    // The cell that has the focus of a box or dialog (its focused control), so that the
    // terminal's cursor, which screen readers and magnifiers follow, can be left there; 0, 0
    // when no box has the focus and the program's own cursor cell counts.
    void SetFocus(int row, int column) { focusRow_ = row, focusColumn_ = column; }
    void ClearFocus() { focusRow_ = focusColumn_ = 0; }
    int FocusRow() const { return focusRow_; }
    int FocusColumn() const { return focusColumn_; }

    // Every cell, row by row from (1, 1), for a scan of the whole screen.
    const std::array<Cell, kScreenRows * kScreenColumns>& Cells() const { return cells_; }

private:
    std::array<Cell, kScreenRows * kScreenColumns> cells_{};
    int border_ = 1;
    int focusRow_ = 0, focusColumn_ = 0;
};

}  // namespace tunk

#pragma once
// Small helpers shared by the toolkit tests.
#include <string>

#include "ui/text_screen.h"

namespace tunk::testing {

// A screen where every cell differs from its neighbours in character and colours, so a cell
// restored to the wrong place or in the wrong colours shows.
inline TextScreen PatternScreen() {
    TextScreen s;
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenColumns; ++c)
            s.Put(r, c, static_cast<std::uint8_t>('!' + (r * 7 + c) % 90), (r + c) % 16, (r * 3 + c) % 8);
    return s;
}

// The first cell where two screens differ, as "row,column", or "" when they are equal.
inline std::string FirstDifference(const TextScreen& a, const TextScreen& b) {
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenColumns; ++c)
            if (a.At(r, c) != b.At(r, c)) return std::to_string(r) + "," + std::to_string(c);
    return "";
}

}  // namespace tunk::testing

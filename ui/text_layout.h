#pragma once
// Breaking a text into the rows of a window: pure functions the toolkit prints from.
#include <string>
#include <string_view>
#include <vector>

namespace tunk {

// The pieces of a text split at each "|" (a text without one is one piece).
std::vector<std::string> SplitAtBars(std::string_view text);
// The rows a text fills in a window `width` columns wide when it starts at firstColumn
// (1-based) of the first row: by character, or at blanks (a word longer than a row is broken
// by character; the blank where a row breaks is dropped). Always at least one row; the first
// row holds only what fits from firstColumn on.
std::vector<std::string> WrapText(std::string_view text, int width, int firstColumn, bool atBlanks);

}  // namespace tunk

#pragma once
// What the setup tests share: a folder of their own, file bytes, and a look at the screen.
#include <string>

#include "tests/temp_folder.h"
#include "ui/text_screen.h"

namespace tunk::setup_test {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// True when some row of the screen shows the text.
inline bool ScreenShows(const TextScreen& screen, const std::string& text) {
    for (int row = 1; row <= kScreenRows; ++row)
        if (screen.RowText(row).find(text) != std::string::npos) return true;
    return false;
}

}  // namespace tunk::setup_test

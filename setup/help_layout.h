#pragma once
// Where each help topic lives in TUNKHELP.FIL. Shared by the viewer and the packer, so this
// header needs nothing but the standard library.
#include <array>

namespace tunk {

inline constexpr int kHelpRecordLength = 76;
inline constexpr int kHelpTopicCount = 16;
inline constexpr int kHelpMaxLines = 17;  // what the help box shows at once

// First record of topics 1-16 at [1]-[16]; [17] is the end marker (the file holds 1-134).
inline constexpr std::array<int, 18> kHelpFirstRecord{
    0, 1, 9, 25, 32, 45, 54, 63, 74, 77, 93, 98, 102, 109, 114, 117, 120, 135};

inline constexpr int kHelpRecordTotal = kHelpFirstRecord[17] - 1;

// Topics 1-15 are the Help menu's items; 16 is the configuration dialog's "Help".
inline constexpr std::array<const char*, 17> kHelpTopicTitles{
    "",
    "Authors, Version, and Program Notes",
    "Keyboard and Screen",
    "Function Keys",
    "Views",
    "Configuration",
    "Recalculation",
    "Save/Restore",
    "Long Counts",
    "Mayan Months/Days",
    "Use of a Mouse",
    "Screen 1: Calculator",
    "Screen 2: Conversions",
    "Screen 3: Missing Parts",
    "Screen 4: Factors for LC",
    "Screen 5: Factors for CR",
    "Configuration Dialog",
};

}  // namespace tunk

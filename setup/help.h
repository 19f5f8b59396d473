#pragma once
// The help viewer: topics from the fixed-record file TUNKHELP.FIL.
#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ui/ui.h"

namespace tunk {

inline constexpr const char* kHelpFileName = "TUNKHELP.FIL";
inline constexpr int kHelpRecordLength = 76;

struct HelpFile {
    bool helpAvailable = false;
    std::array<int, 18> helpFirstRecord{};  // 1-17
    std::array<int, 17> helpRecordCount{};  // 1-16
    std::ifstream file;
};

// Where the help file is looked for: the data folder, then beside the program, then
// ../share/tunk3/ relative to it.
std::vector<std::filesystem::path> HelpFileCandidates(const std::filesystem::path& dataFolder,
                                                      const std::filesystem::path& programDir);
// Opens the first candidate that exists; shows "Unable to locate help file (TUNKHELP.FIL)."
// when there is none.
void OpenHelpFile(Ui& ui, HelpFile& help, const std::filesystem::path& dataFolder,
                  const std::filesystem::path& programDir);
void ShowHelpTopic(Ui& ui, HelpFile& help, int topic);

}  // namespace tunk

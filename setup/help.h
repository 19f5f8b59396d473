#pragma once
// The help viewer: topics from the fixed-record file TUNKHELP.FIL.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "setup/help_layout.h"
#include "ui/ui.h"

namespace tunk {

inline constexpr const char* kHelpFileName = "TUNKHELP.FIL";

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
// Opens the first candidate that is a file and can be opened; shows "Unable to locate help
// file (TUNKHELP.FIL)." when there is none.
void OpenHelpFile(Ui& ui, HelpFile& help, const std::filesystem::path& dataFolder,
                  const std::filesystem::path& programDir);
// The text of topic n as the box shows it: the bytes of its records (as many as the file
// holds), without the blanks that pad the last record. Throws Failure on a read error.
std::string ReadHelpTopic(HelpFile& help, int topic);
// Shows topic 1-16 in a modal box with "OK"; "Help file not available." without the file.
void ShowHelpTopic(Ui& ui, HelpFile& help, int topic);

}  // namespace tunk

#pragma once
// The profile file TUNK3.PRO: 42 lines with CR LF ends.
#include <filesystem>
#include <string>
#include <string_view>

#include "setup/settings.h"
#include "ui/ui.h"

namespace tunk {

inline constexpr const char* kProfileName = "TUNK3.PRO";
// The new profile is written under this name in the same folder and then renamed over the old.
inline constexpr const char* kProfileTempName = "TUNK3.NEW";
inline constexpr int kProfileLines = 42;

// The 42 lines of the profile for these settings, each ended by CR LF.
std::string ProfileText(const Settings& settings);
// Reads the first 42 lines of a profile's text into settings. Numbers too large for their
// field are clamped to it. False, with the settings untouched, when there are fewer lines.
bool ParseProfileText(std::string_view text, Settings& settings);
// Reads the profile of `folder` into settings. A missing profile is written with the settings
// in force (SaveProfile). A damaged one (fewer than 42 lines, unreadable) throws Failure.
void LoadProfile(Ui& ui, const std::filesystem::path& folder, Settings& settings);
// Writes a new file and renames it over the old one; on failure shows "Disk Error Unable to
// Save Profile to Disk" and returns false, leaving the old profile as it was.
bool SaveProfile(Ui& ui, const std::filesystem::path& folder, const Settings& settings);

}  // namespace tunk

namespace tunk {
// Reads a profile without any screen: false when the file is missing or damaged (then the
// settings are left as they were). Used where no terminal is touched.
bool ReadProfileSettings(const std::filesystem::path& file, Settings& settings);
}  // namespace tunk

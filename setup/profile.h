#pragma once
// The profile file TUNK3.PRO: 42 lines with CR LF ends.
#include <cstddef>
#include <filesystem>
#include <streambuf>
#include <string>
#include <string_view>

#include "setup/settings.h"
#include "ui/ui.h"

namespace tunk {

inline constexpr const char* kProfileName = "TUNK3.PRO";
// A save writes "<name of the file it replaces>.tmp-XXXXXX" (six letters or digits) beside that
// file and renames it over it. A later save removes such a file that no running save holds.
inline constexpr const char* kProfileTempInfix = ".tmp-";
inline constexpr int kProfileTempRandomLength = 6;
inline constexpr int kProfileLines = 42;
// What is kept of one line (room for the longest path the system takes as a print file); the
// rest of a longer line is read past, never stored.
inline constexpr std::size_t kProfileLineLimit = 4096;

// The 42 lines of the profile for these settings, each ended by CR LF.
std::string ProfileText(const Settings& settings);
// Reads the first 42 lines of a profile's text into settings, each cut at kProfileLineLimit.
// Numbers too large for their field are clamped to it. False, with the settings untouched,
// when there are fewer lines.
bool ParseProfileText(std::string_view text, Settings& settings);
// The same from a stream, which is read no further than the end of line 42 (and the LF after
// its CR), so memory and reading stay small whatever follows.
bool ReadProfileStream(std::streambuf& in, Settings& settings);
// Reads the profile of `folder` into settings. A missing profile is written with the settings
// in force (SaveProfile). A damaged one (fewer than 42 lines, unreadable) throws Failure.
void LoadProfile(Ui& ui, const std::filesystem::path& folder, Settings& settings);
// Writes a new file and renames it over the old one; on failure shows "Disk Error Unable to
// Save Profile to Disk" and returns false, leaving the old profile as it was and the function
// keys suspended for the caller to resume.
bool SaveProfile(Ui& ui, const std::filesystem::path& folder, const Settings& settings);
// The file-system part of SaveProfile: the profile at `profile` (at the end of its links) holds
// `text` afterwards, or is untouched and false is returned. A profile without any write
// permission bit, or one this process may not write, is never replaced.
bool WriteProfileFile(const std::filesystem::path& profile, std::string_view text);
// True when `entry` is a name SaveProfile gives its temporary copy of the file `name`.
bool IsProfileTempName(std::string_view entry, std::string_view name);

}  // namespace tunk

namespace tunk {
// Reads a profile without any screen: false when the file is missing or damaged (then the
// settings are left as they were). Used where no terminal is touched.
bool ReadProfileSettings(const std::filesystem::path& file, Settings& settings);
}  // namespace tunk

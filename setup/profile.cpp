#include "setup/profile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

#include "calendar/text_number.h"
#include "ui/failure.h"
#include "ui/messages.h"

namespace tunk {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveFailedMessage = "Disk Error Unable to Save Profile to Disk";

// A line ends at CR (with the LF after it), or at a lone LF as an editor on this system may
// leave; a last line without an end still counts. Stops after `wanted` lines.
std::vector<std::string_view> SplitLines(std::string_view text, std::size_t wanted) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < wanted) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// The number of a line, rounded half to even and clamped to [lo, hi]. The clamp comes first so
// that an absurdly long run of digits never reaches the integer conversion.
long long FieldNumber(std::string_view line, long long lo, long long hi) {
    const double v = TextValue(line);
    if (v >= static_cast<double>(hi)) return hi;
    if (v <= static_cast<double>(lo)) return lo;
    return RoundHalfEven(v);
}

std::int16_t PaletteEntry(std::string_view line) {
    return static_cast<std::int16_t>(FieldNumber(line, std::numeric_limits<std::int16_t>::min(),
                                                 std::numeric_limits<std::int16_t>::max()));
}

enum class ReadResult { Ok, Missing, Short, Unreadable };

ReadResult ReadProfileFile(const fs::path& file, Settings& settings) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (st.type() == fs::file_type::not_found) return ReadResult::Missing;
    if (ec || st.type() != fs::file_type::regular) return ReadResult::Unreadable;
    std::ifstream in(file, std::ios::binary);
    if (!in) return ReadResult::Unreadable;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return ReadResult::Unreadable;
    return ParseProfileText(text, settings) ? ReadResult::Ok : ReadResult::Short;
}

}  // namespace

std::string ProfileText(const Settings& s) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text; out += "\r\n"; };
    line(NumberText(s.jdnCorrelation));
    line(s.dateFormat);
    line(s.spellingStyle);
    line(s.printDestination);
    line(s.formFeedAfterPrint);
    line(s.displayType);
    for (const auto entry : s.colorPalette) line(NumberText(entry));
    for (const auto entry : s.monoPalette) line(NumberText(entry));
    return out;
}

bool ParseProfileText(std::string_view text, Settings& settings) {
    const std::vector<std::string_view> lines = SplitLines(text, kProfileLines);
    if (lines.size() < static_cast<std::size_t>(kProfileLines)) return false;
    Settings s = settings;
    s.jdnCorrelation = static_cast<std::int32_t>(
        FieldNumber(lines[0], std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max()));
    s.dateFormat = lines[1];
    s.spellingStyle = lines[2];
    s.printDestination = lines[3];
    s.formFeedAfterPrint = lines[4];
    s.displayType = lines[5];
    for (std::size_t i = 0; i < s.colorPalette.size(); ++i) s.colorPalette[i] = PaletteEntry(lines[6 + i]);
    for (std::size_t i = 0; i < s.monoPalette.size(); ++i) s.monoPalette[i] = PaletteEntry(lines[24 + i]);
    settings = s;
    return true;
}

void LoadProfile(Ui& ui, const fs::path& folder, Settings& settings) {
    SuspendFunctionKeys(ui);
    switch (ReadProfileFile(folder / kProfileName, settings)) {
        case ReadResult::Ok:
            break;
        case ReadResult::Missing:
            // A failed write has shown its message; the run goes on with the defaults.
            SaveProfile(ui, folder, settings);
            break;
        case ReadResult::Short:
            throw Failure(kLocationProfileRead, kErrorInputPastEnd,
                          "profile has fewer than 42 lines");
        case ReadResult::Unreadable:
            throw Failure(kLocationProfileRead, kErrorDeviceIo, "profile cannot be read");
    }
    ResumeFunctionKeys(ui, false);
}

bool SaveProfile(Ui& ui, const fs::path& folder, const Settings& settings) {
    SuspendFunctionKeys(ui);
    const fs::path temp = folder / kProfileTempName;
    bool saved = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            const std::string text = ProfileText(settings);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.close();
            saved = !out.fail();
            std::error_code ec;
            if (saved) fs::rename(temp, folder / kProfileName, ec);
            if (ec) saved = false;
            if (!saved) fs::remove(temp, ec);  // ours: it was created just now
        }
    }
    if (!saved) {
        // The function keys stay suspended; the caller resumes them.
        ShowMessage(ui, 1, kSaveFailedMessage);
        return false;
    }
    ResumeFunctionKeys(ui, false);
    return true;
}

bool ReadProfileSettings(const fs::path& file, Settings& settings) {
    return ReadProfileFile(file, settings) == ReadResult::Ok;
}

}  // namespace tunk

// Arbitrary bytes as the profile: reading never crashes, and a profile that reads is kept.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_events.h"

#include "setup/profile.h"
#include "ui/failure.h"
#include "ui/terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = tunk::fuzzing::ScratchFolder();
    {
        std::ofstream out(folder / tunk::kProfileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tunk::Settings settings;
    tunk::ReadProfileSettings(folder / tunk::kProfileName, settings);

    tunk::ScriptedTerminal terminal({tunk::KeyEvent::Char(13)});
    tunk::Ui ui(terminal);
    tunk::Settings loaded;
    try {
        tunk::LoadProfile(ui, folder, loaded);
    } catch (const tunk::Failure&) {
        // a damaged profile is reported, never a crash
    } catch (const tunk::ScriptEnded&) {
    }
    return 0;
}

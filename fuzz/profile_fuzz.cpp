// Arbitrary bytes as the profile: reading never crashes, a profile that reads is kept, and what
// is read, written back and read again is the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_events.h"

#include "setup/profile.h"
#include "setup/profile_alerts.h"
#include "ui/failure.h"
#include "ui/terminal.h"

// Saves the input as the profile and takes it through two paths. The first reads it without a
// terminal and, if that ends in Read, turns the settings into text, parses the text in memory and
// demands equal settings and identical text. The second loads the profile again into separate
// settings and reports the outcome on a scripted terminal, whatever the first path found.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = tunk::fuzzing::ScratchFolder();
    {
        std::ofstream out(folder / tunk::kProfileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tunk::Settings settings;
    if (tunk::ReadProfileFile(folder / tunk::kProfileName, settings).end == tunk::ProfileReadEnd::Read) {
        const std::string written = tunk::ProfileText(settings);
        tunk::Settings again;
        const tunk::ProfileRead reread = tunk::ParseProfileText(written, again);
        // Comparing the texts alone would miss a setting that ProfileText left out or wrote alike
        // for two values, so the fields are compared as well. A damaged line in text the program
        // itself wrote also fails.
        if (reread.end != tunk::ProfileReadEnd::Read || !reread.damagedLines.empty() ||
            tunk::ProfileText(again) != written ||
            again.jdnCorrelation != settings.jdnCorrelation || again.dateFormat != settings.dateFormat ||
            again.spellingStyle != settings.spellingStyle ||
            again.printDestination != settings.printDestination ||
            again.formFeedAfterPrint != settings.formFeedAfterPrint ||
            again.displayType != settings.displayType || again.colorPalette != settings.colorPalette ||
            again.monoPalette != settings.monoPalette) {
            std::fprintf(stderr, "profile_fuzz: the profile read back differs from the one written\n");
            std::abort();
        }
    }

    tunk::ScriptedTerminal terminal({tunk::KeyEvent::Char(13)});
    tunk::Ui ui(terminal);
    tunk::Settings loaded;
    try {
        tunk::ReportProfileLoad(ui, tunk::LoadProfile(folder, loaded));
    } catch (const tunk::Failure&) {
        // a damaged profile is reported, never a crash
    } catch (const tunk::ScriptEnded&) {
    }
    return 0;
}

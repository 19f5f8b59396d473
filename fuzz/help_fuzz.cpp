// Arbitrary bytes as the help file: every topic shows without a crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_events.h"

#include "setup/help.h"
#include "ui/failure.h"
#include "ui/terminal.h"

// Writes the input as the help file in the scratch folder, then opens it and asks for topics 1 to
// 16 in turn; a Failure or the end of the key script skips the remaining topics and still counts
// as a pass.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = tunk::fuzzing::ScratchFolder();
    {
        // The inner scope closes the stream, so the bytes are on file before OpenHelpFile runs.
        std::ofstream out(folder / tunk::kHelpFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<tunk::KeyEvent> keys;
    for (int i = 0; i < 40; ++i) keys.push_back(tunk::KeyEvent::Char(13));
    tunk::ScriptedTerminal terminal(keys);
    tunk::Ui ui(terminal);
    tunk::HelpFile help;
    try {
        tunk::OpenHelpFile(ui, help, folder, folder);
        for (int topic = 1; topic <= 16; ++topic) tunk::ShowHelpTopic(ui, help, topic);
    } catch (const tunk::Failure&) {
    } catch (const tunk::ScriptEnded&) {
    }
    return 0;
}

#pragma once
// Turns fuzzer bytes into key and mouse events of every kind the program reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/key_event.h"
#include "ui/terminal.h"

namespace tunk::fuzzing {

// One scratch folder per fuzzing process, for the files the code under test reads and writes.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tunk3-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline std::vector<KeyEvent> EventsFromBytes(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t kScans[] = {
        kScanShiftTab, kScanF1, kScanF2, kScanF3, kScanF4, kScanF5, kScanF10, kScanHome, kScanUp,
        kScanPgUp, kScanLeft, kScanRight, kScanEnd, kScanDown, kScanPgDn, kScanInsert, kScanDelete,
        20 /* Alt+T */, 33 /* Alt+F */, 19 /* Alt+R */, 47 /* Alt+V */, 24 /* Alt+O */,
        50 /* Alt+M */, 35 /* Alt+H */};
    static constexpr char kTyped[] = "0123456789 *?+-AHWKUMIX'";
    std::vector<KeyEvent> out;
    std::size_t i = 0;
    auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    while (i < size && out.size() < 400) {
        const std::uint8_t op = next();
        switch (op % 8) {
            case 0: out.push_back(KeyEvent::Char(next())); break;
            case 1:
            case 2: out.push_back(KeyEvent::Extended(kScans[next() % sizeof kScans])); break;
            case 3: {
                const int row = next() % 25 + 1, column = next() % 80 + 1;
                const bool right = op & 8;
                out.push_back(KeyEvent::Mouse(row, column, !right, right));
                out.push_back(KeyEvent::Mouse(row, column, false, false));
                break;
            }
            case 4: out.push_back(KeyEvent::Char(kKeyEnter)); break;
            case 5: out.push_back(KeyEvent::Char(kKeyTab)); break;
            case 6: out.push_back(KeyEvent::Char(kKeyEsc)); break;
            default: out.push_back(KeyEvent::Char(kTyped[next() % (sizeof kTyped - 1)])); break;
        }
    }
    return out;
}

}  // namespace tunk::fuzzing

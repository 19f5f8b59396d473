#pragma once
// Turns fuzzer bytes into key and mouse events of every kind the program reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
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

// One event of the script, with the two kinds a terminal delivers besides keys and the mouse:
// a quit request (SIGTERM, SIGHUP, the terminal gone) and a wait that ran out of time.
struct FuzzEvent {
    enum class Kind : std::uint8_t { Event, Quit, Timeout } kind = Kind::Event;
    KeyEvent event;
};

// A byte of 0xC0 or more starts one of the rarer events: a resize, a quit request, a timeout, a
// drag with the left button, a click outside the 80 x 25 screen, or (0xFF) a paste of up to 63
// bytes, perhaps marked cut short. Typed and pasted bytes never include "/", so a print file
// named in the configuration dialog stays in the data folder.
inline std::vector<FuzzEvent> FuzzEventsFromBytes(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t kScans[] = {
        kScanShiftTab, kScanF1, kScanF2, kScanF3, kScanF4, kScanF5, kScanF10, kScanHome, kScanUp,
        kScanPgUp, kScanLeft, kScanRight, kScanEnd, kScanDown, kScanPgDn, kScanInsert, kScanDelete,
        20 /* Alt+T */, 33 /* Alt+F */, 19 /* Alt+R */, 47 /* Alt+V */, 24 /* Alt+O */,
        50 /* Alt+M */, 35 /* Alt+H */};
    static constexpr char kTyped[] = "0123456789 *?+-AHWKUMIX'";
    static constexpr int kOutsideRows[] = {0, -1, 26, 27, 200};
    static constexpr int kOutsideColumns[] = {0, -3, 81, 82, 1000};
    std::vector<FuzzEvent> out;
    std::size_t i = 0;
    auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    auto add = [&](const KeyEvent& e) { out.push_back({FuzzEvent::Kind::Event, e}); };
    auto mouse = [&](int row, int column, bool left, bool right) {
        add(KeyEvent::Mouse(row, column, left, right));
    };
    while (i < size && out.size() < 400) {
        const std::uint8_t op = next();
        // 0xFF was a resize before pastes came in; the other resize bytes still are.
        if (op == 0xFF) {
            const std::uint8_t head = next();
            std::string text;
            for (int k = 0; k < (head & 0x3F) && i < size; ++k) {
                const auto c = static_cast<char>(next());
                text += c == '/' ? '_' : c;
            }
            KeyEvent e = KeyEvent::Paste(std::move(text));
            e.cut = (head & 0x40) != 0;
            add(e);
            continue;
        }
        if (op >= 0xC0) {
            switch (op % 5) {
                case 0: { KeyEvent e; e.kind = KeyEvent::Kind::Resize; add(e); break; }
                case 1: out.push_back({FuzzEvent::Kind::Quit, {}}); break;
                case 2: out.push_back({FuzzEvent::Kind::Timeout, {}}); break;
                case 3: {
                    const int steps = next() % 4 + 1;
                    mouse(next() % 25 + 1, next() % 80 + 1, true, false);
                    for (int k = 0; k < steps; ++k) mouse(next() % 25 + 1, next() % 80 + 1, true, false);
                    mouse(next() % 25 + 1, next() % 80 + 1, false, false);
                    break;
                }
                default: {
                    const std::uint8_t where = next();
                    const int row = where & 1 ? kOutsideRows[(where >> 1) % 5] : next() % 25 + 1;
                    const int column = where & 2 ? kOutsideColumns[(where >> 2) % 5] : next() % 80 + 1;
                    const bool right = where & 0x40;
                    mouse(row, column, !right, right);
                    mouse(row, column, false, false);
                    break;
                }
            }
            continue;
        }
        switch (op % 8) {
            case 0: {
                const std::uint8_t c = next();
                add(KeyEvent::Char(c == '/' ? '_' : c));
                break;
            }
            case 1:
            case 2: add(KeyEvent::Extended(kScans[next() % sizeof kScans])); break;
            case 3: {
                const int row = next() % 25 + 1, column = next() % 80 + 1;
                const bool right = op & 8;
                mouse(row, column, !right, right);
                mouse(row, column, false, false);
                break;
            }
            case 4: add(KeyEvent::Char(kKeyEnter)); break;
            case 5: add(KeyEvent::Char(kKeyTab)); break;
            case 6: add(KeyEvent::Char(kKeyEsc)); break;
            default: add(KeyEvent::Char(kTyped[next() % (sizeof kTyped - 1)])); break;
        }
    }
    return out;
}

}  // namespace tunk::fuzzing

#include "ui/terminal.h"

namespace tunk {

KeyEvent ScriptedTerminal::ReadEvent(int /*timeoutMs*/) {
    if (next_ >= events_.size()) throw ScriptEnded();
    return events_[next_++];
}

std::vector<KeyEvent> Keys(const char* text) {
    std::vector<KeyEvent> out;
    for (const char* p = text; *p; ++p) out.push_back(KeyEvent::Char(static_cast<std::uint8_t>(*p)));
    return out;
}

std::vector<KeyEvent> Click(int row, int column) {
    return {KeyEvent::Mouse(row, column, true, false), KeyEvent::Mouse(row, column, false, false)};
}

}  // namespace tunk

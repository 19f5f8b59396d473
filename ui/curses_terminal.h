#pragma once
// The real terminal, through ncursesw. The only code that knows curses: it shows the cell
// buffer (only the cells changed since the last flush) and turns terminal input into KeyEvents.
#include <array>
#include <cstdint>
#include <deque>

#include "ui/esc_decoder.h"
#include "ui/terminal.h"

struct screen;  // ncurses' SCREEN, kept opaque so that only the driver sees the curses header

namespace tunk {

// The PC scan code of a key that curses decoded, from its code and its terminfo name (as
// keyname gives it). A key the program has no code for is kScanOtherKey, never nothing.
std::uint8_t ScanOfCursesKey(int key, const char* name);

class CursesTerminal : public Terminal {
public:
    // Starts curses on the controlling terminal; throws std::runtime_error when it cannot.
    // Only one may exist at a time: the signal handlers it installs are process-wide.
    CursesTerminal();
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void Flush(const TextScreen& screen) override;
    // Blocks without using the processor; returns None at the timeout or, promptly, once a
    // quit was requested or the terminal has gone away.
    KeyEvent ReadEvent(int timeoutMs) override;
    void Idle(int ms, Clock& clock) override;
    void Beep() override;
    void EnableMouse() override;
    // A quit signal came, or the terminal hung up (end of file, an error, POLLHUP).
    bool QuitRequested() const override;

    // Puts the terminal back as it was (cursor shown, echo on, normal screen) and the signal
    // handlers as they were. Safe to call more than once; the destructor calls it.
    void Restore();

private:
    void Paint();
    void DrawCell(int row, int column, const Cell& cell);
    void Drain();  // reads everything the terminal has sent so far, without waiting
    // Waits at most waitMs (negative: no limit) for input or a signal; notes a hang-up.
    void WaitForInput(int waitMs);
    void TakeKey(int key);
    void TakeMouse();

    ::screen* screen_ = nullptr;  // from newterm; freed once the terminal is restored
    bool active_ = false;
    bool utf8_ = false;
    bool colour_ = false;    // 8 colours and enough pairs
    bool colour16_ = false;  // bright colours as colours, not as bold
    bool mouseOn_ = false;
    bool metaEscape_ = false;      // xterm's Meta-sends-Escape modes were switched on
    bool gone_ = false;            // the terminal hung up: nothing is drawn or read any more
    bool inputAnnounced_ = false;  // the last wait reported input
    bool tooSmall_ = false;
    bool shownValid_ = false;
    std::array<Cell, kScreenRows * kScreenColumns> wanted_{};  // the last flushed buffer
    std::array<Cell, kScreenRows * kScreenColumns> shown_{};   // what the terminal shows
    EscDecoder decoder_;
    std::deque<KeyEvent> queue_;
    bool left_ = false, right_ = false;  // mouse buttons, kept across reports
};

}  // namespace tunk

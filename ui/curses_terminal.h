#pragma once
// The real terminal, through ncursesw. The only code that knows curses: it shows the cell
// buffer (only the cells changed since the last flush) and turns terminal input into KeyEvents.
// Curses sets the terminal up and reads the keys; the cells are written by the driver itself
// from the terminal description, so that a change costs the fewest bytes and the colours can be
// given as palette or direct colours.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/esc_decoder.h"
#include "ui/terminal.h"
#include "ui/terminal_style.h"

struct screen;  // ncurses' SCREEN, kept opaque so that only the driver sees the curses header

namespace tunk {

// The PC scan code of a key that curses decoded, from its code and its terminfo name (as
// keyname gives it). A key the program has no code for is kScanOtherKey, never nothing.
std::uint8_t ScanOfCursesKey(int key, const char* name);

// The entries to try, in order, for a TERM that the terminal database lacks: its family's base
// entries (xterm-* falls back to xterm-256color, then xterm; likewise screen*, tmux* and
// rxvt*). Empty for a TERM of no known family.
std::vector<std::string> FamilyBaseEntries(std::string_view term);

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
    void StartCurses();    // curses on the terminal, in the modes the program needs
    void ChooseColours();  // the colour mode, from the terminal and the environment
    void Paint();
    // The colour to clear a full redraw in: the surround's, or with no surround the commonest
    // background of the screen's erased blanks.
    Pen ClearingPen() const;
    void PaintTooSmall();
    void PaintSurround();
    // Appends to out_ what it takes to move the terminal's cursor to the 0-based cell.
    void MoveTo(int row, int column);
    void SetPen(const Pen& pen);
    void SetAlternateCharset(bool on);
    // Writes the cell's character at the terminal's cursor, which stands on the 0-based cell.
    void PutCell(int row, int column, const Cell& cell);
    void AdvancedTo(int row, int column);  // where the cursor stands after writing up to there
    // Whether blanks in this pen can be made by erasing: the terminal erases in the current
    // background (or the background is its default), and nothing else of the pen shows on a blank.
    bool Erasable(const Pen& pen) const;
    // Which blanks of wanted_ are made by erasing: the long runs of one background. It depends on
    // the wanted screen alone, so that a screen looks the same cell for cell however it came about.
    void MarkErased();
    bool Unchanged(int i) const;
    // The 80 cells of one screen row that differ from what the terminal shows.
    void PaintRow(int r);
    void EraseRun(int r, int from, int last, bool toEdge);
    // Writes screen row r's cells from `from` on: the first of them has changed; identical ones
    // after it may be repeated. Returns how many were written.
    int WriteRun(int r, int from);
    // The steps of WriteRun, inline since it runs for every changed run of cells.
    // Whether the 0-based terminal row's screen column c can be written: not the bottom-right
    // cell of a terminal that scrolls when it is.
    inline bool Writable(int row, int c) const;
    inline void MarkShown(std::size_t i);  // the terminal now shows wanted_[i]
    // Writes the changed cell (r, from), moving there or writing the cells before it again.
    inline void PutChangedCell(int r, int from);
    // Writes the unchanged cells from the cursor's column `at` on up to the cell `from`, unless a
    // move to it is shorter.
    void RewriteGapOrMove(int r, int at, int from);
    // Repeats cell (r, from), just written, over the equal cells after it where the terminal
    // does that shorter; returns how many it covered.
    inline int RepeatCell(int r, int from);
    // Where the terminal's (hidden) cursor is left: the focus the screen names, else the
    // program's blinking cursor cell, else the end of the status line; 1-based screen cell.
    std::pair<int, int> CursorTarget(const TextScreen& screen) const;
    void ForgetTerminalState();  // after curses wrote, nothing of the pen or position is known
    void FollowTerminalSize();   // curses takes the size the terminal has now
    // After a stop: the modes the stop undid are set again, and the next paint draws everything.
    void ResumeAfterStop();
    void Send();                 // writes out_
    void Drain();  // reads everything the terminal has sent so far, without waiting
    // Waits at most waitMs (negative: no limit) for input or a signal; notes a hang-up.
    void WaitForInput(int waitMs);
    void TakeKey(int key);
    void TakeMouse();

    std::string fallback_;  // where TERM has no entry, the one used instead (told at the restore)
    ::screen* screen_ = nullptr;  // from newterm; freed once the terminal is restored
    bool active_ = false;
    bool utf8_ = false;
    ColourMode mode_ = ColourMode::kMono;
    bool ecma_ = false;         // SGR sequences may be composed (ECMA-48 terminals)
    bool lastCellSafe_ = true;  // the bottom-right cell can be written without scrolling
    bool newlineGlitch_ = false;  // xenl: after the last column the cursor waits on its row
    bool eraseInColour_ = false;  // erasing fills with the current background (bce)
    bool canRepeat_ = false;      // the terminal repeats the last character (rep)
    bool mouseOn_ = false;
    bool metaEscape_ = false;      // xterm's Meta-sends-Escape modes were switched on
    mutable bool gone_ = false;    // the terminal hung up: nothing is drawn or read any more
    bool inputAnnounced_ = false;  // the last wait reported input
    bool tooSmall_ = false;
    bool shownValid_ = false;
    std::array<Cell, kScreenRows * kScreenColumns> wanted_{};  // the last flushed buffer
    // What the terminal shows in one cell: a character in its colours, or an erased blank,
    // which has the background it was erased in and nothing else.
    struct Shown {
        Cell cell;
        bool erased = false;
        int back = -1;
    };
    std::array<Shown, kScreenRows * kScreenColumns> shown_{};
    std::array<bool, kScreenRows * kScreenColumns> erased_{};  // wanted_'s blanks made by erasing
    int border_ = -1;                 // the border colour the surround shows
    int topRow_ = 0, leftColumn_ = 0;  // where the screen's first cell stands, 0-based
    std::pair<int, int> focus_{1, 1};  // where the terminal's cursor is to be left
    // What the terminal has now, as far as it is known.
    std::optional<Pen> pen_;
    bool alternateCharset_ = false;
    int atRow_ = -1, atColumn_ = -1;  // -1: not known (a known row alone: waiting to wrap)
    std::string out_;                 // the bytes of one paint
    EscDecoder decoder_;
    std::deque<KeyEvent> queue_;
    bool left_ = false, right_ = false;  // mouse buttons, kept across reports
};

}  // namespace tunk

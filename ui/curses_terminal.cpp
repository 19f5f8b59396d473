#include "ui/curses_terminal.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "ui/cp437.h"

namespace tunk {

namespace {

// ---- what the signal handlers need ----
// Signal handlers cannot reach an object, so the little they need lives here, written once
// at start-up and only read inside the handlers.
volatile std::sig_atomic_t quitRequested = 0;
char resetBytes[512];
std::size_t resetLength = 0;
struct termios savedTermios;
bool haveTermios = false;

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr int kSignalCount = 8;
struct sigaction previousActions[kSignalCount];
bool handlersInstalled = false;

int SignalIndex(int sig) {
    for (int i = 0; i < 3; ++i)
        if (kQuitSignals[i] == sig) return i;
    for (int i = 0; i < 5; ++i)
        if (kCrashSignals[i] == sig) return 3 + i;
    return -1;
}

extern "C" void OnQuitSignal(int) { quitRequested = 1; }

// endwin is not async-signal-safe: put the terminal back with write(2) and tcsetattr, both
// of which are, then let the previous handler (normally the default) finish the job.
extern "C" void OnCrashSignal(int sig) {
    if (resetLength > 0) {
        [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, resetBytes, resetLength);
    }
    if (haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
    const int i = SignalIndex(sig);
    struct sigaction action;
    if (i >= 0 && previousActions[i].sa_handler != SIG_IGN) {
        action = previousActions[i];
    } else {
        std::memset(&action, 0, sizeof action);
        action.sa_handler = SIG_DFL;
    }
    sigaction(sig, &action, nullptr);
    raise(sig);
}

void AppendReset(const char* capability) {
    char* s = tigetstr(const_cast<char*>(capability));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
    const std::size_t n = std::strlen(s);
    if (resetLength + n >= sizeof resetBytes) return;
    std::memcpy(resetBytes + resetLength, s, n);
    resetLength += n;
}

void PrepareCrashReset(bool mouse) {
    resetLength = 0;
    AppendReset("sgr0");
    AppendReset("rmkx");
    AppendReset("cnorm");
    if (mouse) {
        // The xterm mouse modes curses may have switched on.
        const char* off = "\033[?1006l\033[?1002l\033[?1000l";
        const std::size_t n = std::strlen(off);
        if (resetLength + n < sizeof resetBytes) {
            std::memcpy(resetBytes + resetLength, off, n);
            resetLength += n;
        }
    }
    AppendReset("rmcup");
}

void InstallHandlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in poll() must end at once so the quit is seen.
    action.sa_handler = OnQuitSignal;
    for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &action, &previousActions[i]);
    action.sa_handler = OnCrashSignal;
    for (int i = 0; i < 5; ++i) sigaction(kCrashSignals[i], &action, &previousActions[3 + i]);
    handlersInstalled = true;
}

void RestoreHandlers() {
    if (!handlersInstalled) return;
    for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &previousActions[i], nullptr);
    for (int i = 0; i < 5; ++i) sigaction(kCrashSignals[i], &previousActions[3 + i], nullptr);
    handlersInstalled = false;
}

// ---- colours ----

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) in curses terms.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair 0 is the terminal's default, which start-up sets to light grey on black; every other
// foreground and background combination gets a pair of its own, 1-127 (1-63 with 8 colours).
short PairOf(int fore, int back) {
    const int index = fore * 8 + back;
    constexpr int kDefault = 7 * 8 + 0;
    if (index == kDefault) return 0;
    return static_cast<short>(index < kDefault ? index + 1 : index);
}

short CursesColour(int pc) { return static_cast<short>(kCursesColour[pc & 7] + (pc >= 8 ? 8 : 0)); }

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr int kCursesEscDelayMs = 25;  // how long curses waits for the rest of a key sequence
constexpr const char* kTooSmall = "Please make the terminal at least 80 columns by 25 rows.";

std::uint8_t ScanOfCursesKey(int key) {
    if (key >= KEY_F(1) && key <= KEY_F(10)) return static_cast<std::uint8_t>(kScanF1 + (key - KEY_F(1)));
    switch (key) {
        case KEY_UP: return kScanUp;
        case KEY_DOWN: return kScanDown;
        case KEY_LEFT: return kScanLeft;
        case KEY_RIGHT: return kScanRight;
        case KEY_HOME: case KEY_A1: return kScanHome;
        case KEY_END: case KEY_C1: return kScanEnd;
        case KEY_PPAGE: case KEY_A3: return kScanPgUp;
        case KEY_NPAGE: case KEY_C3: return kScanPgDn;
        case KEY_IC: return kScanInsert;
        case KEY_DC: return kScanDelete;
        case KEY_BTAB: return kScanShiftTab;
        default: return 0;
    }
}

constexpr mmask_t kMouseEvents = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED |
                                 BUTTON3_PRESSED | BUTTON3_RELEASED | BUTTON3_CLICKED;

}  // namespace

CursesTerminal::CursesTerminal() {
    std::setlocale(LC_ALL, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    decoder_.SetUtf8(utf8_);
    haveTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) throw std::runtime_error("cannot start the terminal; is TERM set?");
    active_ = true;
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    curs_set(0);
    set_escdelay(kCursesEscDelayMs);
    if (has_colors()) {
        start_color();
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        colour16_ = COLORS >= 16 && COLOR_PAIRS >= 128;
        colour_ = COLOR_PAIRS >= 64;
        const int fores = colour16_ ? 16 : 8;
        for (int f = 0; f < fores && colour_; ++f)
            for (int b = 0; b < 8; ++b)
                if (const short p = PairOf(f, b); p != 0) init_pair(p, CursesColour(f), CursesColour(b));
    }
    EnableMouse();
    PrepareCrashReset(mouseOn_);
    InstallHandlers();
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::Restore() {
    if (!active_) return;
    active_ = false;
    if (mouseOn_) mousemask(0, nullptr);
    curs_set(1);
    endwin();
    // The screen's tables (colour pairs, key tries) are only needed while curses runs.
    delscreen(screen_);
    screen_ = nullptr;
    RestoreHandlers();
}

bool CursesTerminal::QuitRequested() const { return quitRequested != 0; }

void CursesTerminal::Beep() {
    if (active_) beep();
}

void CursesTerminal::EnableMouse() {
    if (!active_ || mouseOn_) return;
    mouseOn_ = mousemask(kMouseEvents, nullptr) != 0;
    mouseinterval(0);  // presses and releases as they happen, not held back to make clicks
}

// ---- output ----

void CursesTerminal::Flush(const TextScreen& screen) {
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenColumns; ++c) wanted_[(r - 1) * kScreenColumns + (c - 1)] = screen.At(r, c);
    Paint();
}

void CursesTerminal::Paint() {
    if (!active_) return;
    if (LINES < kScreenRows || COLS < kScreenColumns) {
        tooSmall_ = true;
        shownValid_ = false;
        attrset(A_NORMAL);
        erase();
        mvaddnstr(0, 0, kTooSmall, COLS);
        refresh();
        return;
    }
    if (tooSmall_ || !shownValid_) {
        tooSmall_ = false;
        clearok(curscr, TRUE);  // repaint every cell: after a resize the terminal may hold anything
    }
    for (int i = 0; i < kScreenRows * kScreenColumns; ++i) {
        if (shownValid_ && shown_[i] == wanted_[i]) continue;
        DrawCell(i / kScreenColumns, i % kScreenColumns, wanted_[i]);
        shown_[i] = wanted_[i];
    }
    shownValid_ = true;
    refresh();
}

void CursesTerminal::DrawCell(int row, int column, const Cell& cell) {
    attr_t attrs = (cell.fore & 16) ? A_BLINK : A_NORMAL;
    short pair = 0;
    const int fore = cell.fore & 15, back = cell.back & 7;
    if (colour_) {
        pair = PairOf(colour16_ ? fore : fore & 7, back);
        if (!colour16_ && fore >= 8) attrs |= A_BOLD;
    } else {
        // Monochrome: a light background reads as reverse video, a bright foreground as bold.
        if (back != 0) attrs |= A_REVERSE;
        if (fore >= 8) attrs |= A_BOLD;
    }
    if (utf8_) {
        const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
        cchar_t cc;
        setcchar(&cc, text, attrs, pair, nullptr);
        mvadd_wch(row, column, &cc);  // the last cell of the screen reports ERR yet is drawn
        return;
    }
    chtype ch = static_cast<unsigned char>(Cp437ToAscii(cell.ch));
    switch (Cp437ToLineChar(cell.ch)) {
        case LineChar::kUpperLeft: ch = ACS_ULCORNER; break;
        case LineChar::kUpperRight: ch = ACS_URCORNER; break;
        case LineChar::kLowerLeft: ch = ACS_LLCORNER; break;
        case LineChar::kLowerRight: ch = ACS_LRCORNER; break;
        case LineChar::kHorizontal: ch = ACS_HLINE; break;
        case LineChar::kVertical: ch = ACS_VLINE; break;
        case LineChar::kTeeRight: ch = ACS_LTEE; break;
        case LineChar::kTeeLeft: ch = ACS_RTEE; break;
        case LineChar::kTeeDown: ch = ACS_TTEE; break;
        case LineChar::kTeeUp: ch = ACS_BTEE; break;
        case LineChar::kCross: ch = ACS_PLUS; break;
        case LineChar::kShade: ch = ACS_CKBOARD; break;
        case LineChar::kBlock: ch = ACS_BLOCK; break;
        case LineChar::kBullet: ch = ACS_BULLET; break;
        case LineChar::kDiamond: ch = ACS_DIAMOND; break;
        case LineChar::kDegree: ch = ACS_DEGREE; break;
        case LineChar::kPlusMinus: ch = ACS_PLMINUS; break;
        case LineChar::kArrowUp: ch = ACS_UARROW; break;
        case LineChar::kArrowDown: ch = ACS_DARROW; break;
        case LineChar::kArrowLeft: ch = ACS_LARROW; break;
        case LineChar::kArrowRight: ch = ACS_RARROW; break;
        case LineChar::kLessEqual: ch = ACS_LEQUAL; break;
        case LineChar::kGreaterEqual: ch = ACS_GEQUAL; break;
        case LineChar::kPi: ch = ACS_PI; break;
        case LineChar::kSterling: ch = ACS_STERLING; break;
        case LineChar::kNone: break;
    }
    mvaddch(row, column, ch | attrs | COLOR_PAIR(pair));
}

// ---- input ----

void CursesTerminal::TakeMouse() {
    MEVENT ev;
    while (getmouse(&ev) == OK) {
        const auto report = [&] { queue_.push_back(KeyEvent::Mouse(ev.y + 1, ev.x + 1, left_, right_)); };
        if (ev.bstate & BUTTON1_PRESSED) left_ = true;
        if (ev.bstate & BUTTON3_PRESSED) right_ = true;
        if (ev.bstate & (BUTTON1_CLICKED | BUTTON3_CLICKED)) {
            // A click reported as one: show the press, then the release.
            if (ev.bstate & BUTTON1_CLICKED) left_ = true;
            if (ev.bstate & BUTTON3_CLICKED) right_ = true;
            report();
            if (ev.bstate & BUTTON1_CLICKED) left_ = false;
            if (ev.bstate & BUTTON3_CLICKED) right_ = false;
        }
        if (ev.bstate & BUTTON1_RELEASED) left_ = false;
        if (ev.bstate & BUTTON3_RELEASED) right_ = false;
        report();
    }
}

void CursesTerminal::TakeKey(int key) {
    std::vector<KeyEvent> out;
    const std::int64_t now = NowMs();
    if (key == KEY_RESIZE) {
        shownValid_ = false;
        Paint();
        return;
    }
    if (key == KEY_MOUSE) {
        decoder_.Expire(now, out);
        queue_.insert(queue_.end(), out.begin(), out.end());
        TakeMouse();
        return;
    }
    if (key == KEY_BACKSPACE) decoder_.FeedKey(KeyEvent::Char(kKeyBackspace), now, out);
    else if (key == KEY_ENTER) decoder_.FeedKey(KeyEvent::Char(kKeyEnter), now, out);
    else if (const std::uint8_t scan = ScanOfCursesKey(key); scan != 0) decoder_.FeedKey(KeyEvent::Extended(scan), now, out);
    queue_.insert(queue_.end(), out.begin(), out.end());
}

void CursesTerminal::Drain() {
    nodelay(stdscr, TRUE);
    // Bytes, not wide characters: the decoder puts UTF-8 together itself, so that a byte from
    // a Meta key (which is not UTF-8) is Alt + letter and does not take the keys typed after
    // it down with it, as the library's own conversion would.
    for (int key; (key = wgetch(stdscr)) != ERR;) {
        if (key >= KEY_MIN) {
            TakeKey(key);
            continue;
        }
        std::vector<KeyEvent> out;
        std::int64_t now = NowMs();
        // Curses has already waited for the rest of a sequence after this Esc.
        if (key == kKeyEsc) now -= kCursesEscDelayMs;
        decoder_.Feed(static_cast<std::uint8_t>(key), now, out);
        queue_.insert(queue_.end(), out.begin(), out.end());
    }
}

KeyEvent CursesTerminal::ReadEvent(int timeoutMs) {
    if (!active_) return {};
    const std::int64_t deadline = timeoutMs >= 0 ? NowMs() + timeoutMs : -1;
    for (;;) {
        if (quitRequested) return {};
        Drain();
        if (tooSmall_) queue_.clear();  // nothing counts until the screen fits again
        if (!queue_.empty()) {
            const KeyEvent e = queue_.front();
            queue_.pop_front();
            return e;
        }
        const std::int64_t now = NowMs();
        std::vector<KeyEvent> out;
        decoder_.Expire(now, out);
        if (!out.empty()) {
            queue_.insert(queue_.end(), out.begin(), out.end());
            continue;
        }
        int wait = deadline < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, deadline - now));
        if (deadline >= 0 && wait == 0) return {};
        if (const int esc = decoder_.MsUntilExpiry(now); esc >= 0) wait = wait < 0 ? esc : std::min(wait, esc);
        // Sleeps in the kernel until input, a signal (SIGWINCH, SIGINT...) or the time is up.
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        poll(&fd, 1, wait);
    }
}

}  // namespace tunk

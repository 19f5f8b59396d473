#include "ui/curses_terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "ui/cp437.h"

namespace tunk {

namespace {

// ---- what the signal handlers need ----
// Signal handlers cannot reach an object, so the little they need lives here, written once
// at start-up and only read inside the handlers.
volatile std::sig_atomic_t quitRequested = 0;
// Set when the program runs on after a stop (Ctrl+Z, then fg): the modes and the screen are to
// be set up again.
volatile std::sig_atomic_t resumed = 0;
char resetBytes[512];
std::size_t resetLength = 0;
struct termios savedTermios;
bool haveTermios = false;
struct termios programTermios;  // the modes the program runs in, for the way back from a stop
bool haveProgramTermios = false;
// The self-pipe: a handler writes a byte, and the wait for input polls the read end beside
// the terminal, so a signal that comes just before the wait still ends it at once.
int wakeRead = -1, wakeWrite = -1;

// The signals that ask the program to end, and every other one whose default action would end
// it for no fault of its own: the run ends as the user asked, the terminal restored, with
// status 0. SIGPIPE comes only from a print whose reader went away, and the print holds it
// back while it writes. The real-time signals are added when the handlers are installed.
constexpr int kQuitSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2,
                                SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
                                SIGPWR,
#endif
#ifdef SIGSTKFLT
                                SIGSTKFLT,
#endif
};
// Faults: the terminal is put back and the signal raised again, so that the process dies of it
// as it would have (a core file where the system keeps them).
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGSYS, SIGTRAP};
// Writing past the file size limit: ignored, so that the write fails and the print or the save
// reports it like any other write error instead of the program dying.
constexpr int kIgnoredSignals[] = {SIGXFSZ};

struct sigaction previousActions[NSIG];
bool installed[NSIG] = {};
// The curses library's own resize handler, which our wake-up handler calls first.
struct sigaction cursesResize;
bool chainResize = false;

void WakeUp() {
    if (wakeWrite < 0) return;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakeWrite, &byte, 1);  // a full pipe is awake enough
    errno = saved;
}

extern "C" void OnQuitSignal(int) {
    quitRequested = 1;
    WakeUp();
}

extern "C" void OnResizeSignal(int sig, siginfo_t* info, void* context) {
    if (chainResize) {
        if (cursesResize.sa_flags & SA_SIGINFO) cursesResize.sa_sigaction(sig, info, context);
        else if (cursesResize.sa_handler != SIG_DFL && cursesResize.sa_handler != SIG_IGN) cursesResize.sa_handler(sig);
    }
    WakeUp();
}

void WriteResetBytes() {
    if (resetLength > 0) {
        [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, resetBytes, resetLength);
    }
    if (haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
}

// endwin is not async-signal-safe: put the terminal back with write(2) and tcsetattr, both
// of which are, then let the previous handler (normally the default) finish the job.
extern "C" void OnCrashSignal(int sig) {
    WriteResetBytes();
    struct sigaction action;
    if (sig > 0 && sig < NSIG && installed[sig] && previousActions[sig].sa_handler != SIG_IGN) {
        action = previousActions[sig];
    } else {
        std::memset(&action, 0, sizeof action);
        action.sa_handler = SIG_DFL;
    }
    sigaction(sig, &action, nullptr);
    raise(sig);
}

// A stop (Ctrl+Z) leaves the shell a terminal as it would be after the end of the run; the stop
// itself is the default action, done here so that it happens at once, whatever the program is
// doing. Once the program runs on, its terminal modes come back at once, so that keys typed
// meanwhile are neither echoed nor held in lines; the rest (the screen and the modes set by
// sequences) waits for the driver, outside the handler.
extern "C" void OnStopSignal(int sig) {
    const int saved = errno;
    WriteResetBytes();
    struct sigaction stop;
    std::memset(&stop, 0, sizeof stop);
    sigemptyset(&stop.sa_mask);
    stop.sa_handler = SIG_DFL;
    struct sigaction ours;
    sigaction(sig, &stop, &ours);
    sigset_t only, before;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, &before);
    raise(sig);  // stopped here until SIGCONT
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(sig, &ours, nullptr);
    if (haveProgramTermios) tcsetattr(STDIN_FILENO, TCSANOW, &programTermios);
    resumed = 1;
    WakeUp();
    errno = saved;
}

void AppendResetText(const char* text) {
    const std::size_t n = std::strlen(text);
    if (resetLength + n >= sizeof resetBytes) return;
    std::memcpy(resetBytes + resetLength, text, n);
    resetLength += n;
}

void AppendReset(const char* capability) {
    char* s = tigetstr(const_cast<char*>(capability));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
    AppendResetText(s);
}

// xterm's "Meta sends Escape" and "Alt sends Escape": with them on, Alt + letter arrives as
// Esc + letter even where the Meta key is set to send the eighth bit. Their old values are
// saved by the terminal and brought back on the way out.
constexpr const char* kMetaEscapeSave = "\033[?1036s\033[?1039s";
constexpr const char* kMetaEscapeOn = "\033[?1036h\033[?1039h";
constexpr const char* kMetaEscapeRestore = "\033[?1036r\033[?1039r";

// A text pasted into the terminal arrives between two markers, so it can be told from typing.
constexpr const char* kBracketedPasteOn = "\033[?2004h";
constexpr const char* kBracketedPasteOff = "\033[?2004l";

void PrepareCrashReset(bool mouse, bool metaEscape) {
    resetLength = 0;
    AppendReset("sgr0");
    AppendReset("rmacs");
    AppendReset("rmkx");
    AppendReset("cnorm");
    // The xterm mouse modes curses may have switched on.
    if (mouse) AppendResetText("\033[?1006l\033[?1002l\033[?1000l");
    if (metaEscape) AppendResetText(kMetaEscapeRestore);
    AppendResetText(kBracketedPasteOff);
    AppendReset("rmcup");
}

void SetAction(int sig, const struct sigaction& action) {
    if (sig <= 0 || sig >= NSIG) return;
    if (sigaction(sig, &action, &previousActions[sig]) == 0) installed[sig] = true;
}

bool OpenWakePipe() {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    wakeRead = fds[0];
    wakeWrite = fds[1];
    return true;
}

void CloseWakePipe() {
    if (wakeRead >= 0) close(wakeRead);
    if (wakeWrite >= 0) close(wakeWrite);
    wakeRead = wakeWrite = -1;
}

void EmptyWakePipe() {
    char buffer[64];
    while (wakeRead >= 0 && read(wakeRead, buffer, sizeof buffer) > 0) {
    }
}

// Installed before curses starts, so that a signal during its start is not lost and the
// library sees handlers of ours and leaves these signals alone.
void InstallHandlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in poll() must end at once so the quit is seen.
    action.sa_handler = OnQuitSignal;
    for (const int sig : kQuitSignals) SetAction(sig, action);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) SetAction(sig, action);
    action.sa_handler = OnCrashSignal;
    for (const int sig : kCrashSignals) SetAction(sig, action);
    // A stop that the shell has switched off (a shell without job control) stays off.
    struct sigaction stop;
    if (sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler != SIG_IGN) {
        action.sa_handler = OnStopSignal;
        SetAction(SIGTSTP, action);
    }
    action.sa_handler = SIG_IGN;
    for (const int sig : kIgnoredSignals) SetAction(sig, action);
}

// Once curses runs: its resize handler also wakes the wait, so a resize is never left waiting
// for the next key.
void ChainResizeHandler() {
    if (sigaction(SIGWINCH, nullptr, &cursesResize) != 0) return;
    chainResize = (cursesResize.sa_flags & SA_SIGINFO) != 0 ||
                  (cursesResize.sa_handler != SIG_DFL && cursesResize.sa_handler != SIG_IGN);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    action.sa_sigaction = OnResizeSignal;
    action.sa_flags = SA_SIGINFO;
    SetAction(SIGWINCH, action);
}

void RestoreHandlers() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!installed[sig]) continue;
        sigaction(sig, &previousActions[sig], nullptr);
        installed[sig] = false;
    }
    chainResize = false;
}

// ---- the terminal description ----

// A string capability, or nullptr where the terminal has none.
const char* Capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
    return s;
}

// tputs writes through a plain function; this is where it writes during one paint.
std::string* tputsSink = nullptr;
extern "C" int PutToSink(int c) {
    if (tputsSink) tputsSink->push_back(static_cast<char>(c));
    return c;
}

// A capability with its padding worked out, as the bytes to send; empty where there is none.
std::string Expand(const char* capability) {
    if (capability == nullptr) return {};
    std::string out;
    tputsSink = &out;
    tputs(capability, 1, PutToSink);
    tputsSink = nullptr;
    return out;
}

std::string Expand1(const char* name, int p1) {
    const char* cap = Capability(name);
    return cap ? Expand(tiparm(cap, p1)) : std::string{};
}

std::string Expand2(const char* name, int p1, int p2) {
    const char* cap = Capability(name);
    return cap ? Expand(tiparm(cap, p1, p2)) : std::string{};
}

// What repeats the character just written `times` more times, or empty where the terminal
// cannot. The description's form writes the character itself first: it is taken off again.
std::string RepeatTail(int times) {
    const std::string s = Expand2("rep", 'x', times + 1);
    if (s.size() < 2 || s[0] != 'x' || s.find('x', 1) != std::string::npos) return {};
    return s.substr(1);
}

// Runs of blanks at least this long are erased rather than written: shorter ones cost no more
// as spaces than the erase and the move past it.
constexpr int kMinErasedRun = 9;
// At the end of a row no move past the run is needed.
constexpr int kMinErasedTail = 4;
// Unchanged cells between two changes are written again where that is cheaper than a move;
// beyond this many a move always is.
constexpr int kMaxRewrittenGap = 8;

// Whether colours are set with the ECMA-48 forms, so that an SGR can carry several at once and
// the palette and direct forms can be used.
bool EcmaColours() {
    const char* setaf = Capability("setaf");
    const char* setab = Capability("setab");
    if (!setaf || !setab) return false;
    return Expand1("setaf", 1) == "\x1b[31m" && Expand1("setab", 1) == "\x1b[41m" &&
           (COLORS < 256 || Expand1("setaf", 200) == "\x1b[38;5;200m");
}

std::string Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The terminal's line-drawing stand-in of a CP437 frame or sign: the curses ACS value, whose
// alternate-charset bit says whether the charset must be switched for it.
chtype LineCharOf(LineChar c) {
    switch (c) {
        case LineChar::kUpperLeft: return ACS_ULCORNER;
        case LineChar::kUpperRight: return ACS_URCORNER;
        case LineChar::kLowerLeft: return ACS_LLCORNER;
        case LineChar::kLowerRight: return ACS_LRCORNER;
        case LineChar::kHorizontal: return ACS_HLINE;
        case LineChar::kVertical: return ACS_VLINE;
        case LineChar::kTeeRight: return ACS_LTEE;
        case LineChar::kTeeLeft: return ACS_RTEE;
        case LineChar::kTeeDown: return ACS_TTEE;
        case LineChar::kTeeUp: return ACS_BTEE;
        case LineChar::kCross: return ACS_PLUS;
        case LineChar::kShade: return ACS_CKBOARD;
        case LineChar::kBlock: return ACS_BLOCK;
        case LineChar::kBullet: return ACS_BULLET;
        case LineChar::kDiamond: return ACS_DIAMOND;
        case LineChar::kDegree: return ACS_DEGREE;
        case LineChar::kPlusMinus: return ACS_PLMINUS;
        case LineChar::kArrowUp: return ACS_UARROW;
        case LineChar::kArrowDown: return ACS_DARROW;
        case LineChar::kArrowLeft: return ACS_LARROW;
        case LineChar::kArrowRight: return ACS_RARROW;
        case LineChar::kLessEqual: return ACS_LEQUAL;
        case LineChar::kGreaterEqual: return ACS_GEQUAL;
        case LineChar::kPi: return ACS_PI;
        case LineChar::kSterling: return ACS_STERLING;
        case LineChar::kNone: break;
    }
    return 0;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr int kCursesEscDelayMs = 25;  // how long curses waits for the rest of a key sequence
constexpr const char* kTooSmall = "Please make the terminal at least 80 columns by 25 rows.";
constexpr const char* kUnknownTerminal = "cannot start the terminal; is TERM set?";
constexpr const char* kCannotMoveCursor =
    "cannot draw on this terminal: it cannot move the cursor; is TERM set?";

constexpr mmask_t kMouseEvents = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED |
                                 BUTTON3_PRESSED | BUTTON3_RELEASED | BUTTON3_CLICKED;


// The description to start curses with: TERM's own (an empty name), or where the database has
// none, the first of its family's base entries that it has. An unknown terminal type, or one
// that cannot place the cursor (TERM=dumb, a printing terminal), is refused: nothing drawn there
// would be where the program thinks it is.
std::string ChooseDescription() {
    int error = 0;
    std::string chosen;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        // error 0: no such entry; anything else (no terminal, a broken database) is refused.
        const char* term = std::getenv("TERM");
        bool found = false;
        if (error == 0 && term != nullptr) {
            for (const std::string& entry : FamilyBaseEntries(term)) {
                if (setupterm(entry.c_str(), STDOUT_FILENO, &error) == OK) {
                    chosen = entry;
                    found = true;
                    break;
                }
            }
        }
        if (!found) throw std::runtime_error(kUnknownTerminal);
    }
    char* move = tigetstr(const_cast<char*>("cup"));
    const bool canMove = move != nullptr && move != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!canMove) throw std::runtime_error(kCannotMoveCursor);
    return chosen;
}

// Ctrl+S and Ctrl+Q are keys while the program runs: with flow control on, Ctrl+S would stop
// its output until Ctrl+Q, and the program with it. The shell's setting comes back with the
// rest of the terminal state.
void TurnOffFlowControl() {
    struct termios t;
    if (tcgetattr(STDIN_FILENO, &t) != 0) return;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

bool IsXterm() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strncmp(term, "xterm", 5) == 0;
}

void WriteAll(const char* text) {
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t n = write(STDOUT_FILENO, text, left);
        if (n <= 0) return;  // a terminal that is gone takes nothing more
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

std::vector<std::string> FamilyBaseEntries(std::string_view term) {
    struct Family { std::string_view prefix; std::vector<std::string> entries; };
    const Family kFamilies[] = {
        {"xterm-", {"xterm-256color", "xterm"}},
        {"screen", {"screen-256color", "screen"}},
        {"tmux", {"tmux-256color", "tmux"}},
        {"rxvt", {"rxvt-256color", "rxvt"}},
    };
    for (const Family& f : kFamilies) {
        if (term.substr(0, f.prefix.size()) != f.prefix) continue;
        std::vector<std::string> entries;
        for (const std::string& e : f.entries)
            if (e != term) entries.push_back(e);
        return entries;
    }
    return {};
}

std::uint8_t ScanOfCursesKey(int key, const char* name) {
    if (key >= KEY_F(1) && key <= KEY_F(10)) return static_cast<std::uint8_t>(kScanF1 + (key - KEY_F(1)));
    switch (key) {
        case KEY_F(11): return kScanF11;
        case KEY_F(12): return kScanF12;
        // Modifiers are ignored, as in the sequences the decoder reads: Shift+Up is Up.
        case KEY_UP: case KEY_SR: return kScanUp;
        case KEY_DOWN: case KEY_SF: return kScanDown;
        case KEY_LEFT: case KEY_SLEFT: return kScanLeft;
        case KEY_RIGHT: case KEY_SRIGHT: return kScanRight;
        case KEY_HOME: case KEY_A1: case KEY_SHOME: return kScanHome;
        case KEY_END: case KEY_C1: case KEY_SEND: return kScanEnd;
        case KEY_PPAGE: case KEY_A3: case KEY_SPREVIOUS: return kScanPgUp;
        case KEY_NPAGE: case KEY_C3: case KEY_SNEXT: return kScanPgDn;
        case KEY_IC: case KEY_SIC: return kScanInsert;
        case KEY_DC: case KEY_SDC: return kScanDelete;
        case KEY_BTAB: return kScanShiftTab;
        default: break;
    }
    // Keys with Ctrl or Alt have only terminfo names ("kUP5", "kRIT3", "kDC5").
    struct Named { const char* prefix; std::uint8_t scan; };
    constexpr Named kModified[] = {
        {"kUP", kScanUp},    {"kDN", kScanDown}, {"kLFT", kScanLeft}, {"kRIT", kScanRight},
        {"kHOM", kScanHome}, {"kEND", kScanEnd}, {"kPRV", kScanPgUp}, {"kNXT", kScanPgDn},
        {"kIC", kScanInsert}, {"kDC", kScanDelete},
    };
    if (name != nullptr) {
        for (const Named& n : kModified) {
            const std::size_t length = std::strlen(n.prefix);
            if (std::strncmp(name, n.prefix, length) == 0 && name[length] >= '2' && name[length] <= '9' &&
                name[length + 1] == '\0')
                return n.scan;
        }
    }
    return kScanOtherKey;
}

CursesTerminal::CursesTerminal() {
    std::setlocale(LC_ALL, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    fallback_ = ChooseDescription();
    if (!OpenWakePipe()) throw std::runtime_error("cannot start the terminal: no pipe for signals");
    haveTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
    InstallHandlers();
    StartCurses();
    ChooseColours();
    // Without the newline glitch, writing the bottom-right cell scrolls the screen.
    newlineGlitch_ = tigetflag(const_cast<char*>("xenl")) > 0;
    lastCellSafe_ = newlineGlitch_ || tigetflag(const_cast<char*>("am")) <= 0;
    eraseInColour_ = tigetflag(const_cast<char*>("bce")) > 0;
    canRepeat_ = !RepeatTail(2).empty();
    EnableMouse();
    refresh();  // curses' own start: the alternate screen, the keypad mode, a cleared screen
    out_ = kBracketedPasteOn;
    Send();
    PrepareCrashReset(mouseOn_, metaEscape_);
    ChainResizeHandler();
}

void CursesTerminal::StartCurses() {
    screen_ = newterm(fallback_.empty() ? nullptr : fallback_.c_str(), stdout, stdin);
    if (screen_ == nullptr) {
        RestoreHandlers();
        CloseWakePipe();
        throw std::runtime_error(kUnknownTerminal);
    }
    active_ = true;
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    curs_set(0);
    set_escdelay(kCursesEscDelayMs);
    TurnOffFlowControl();
    def_prog_mode();  // the modes curses comes back to, flow control off included
    haveProgramTermios = tcgetattr(STDIN_FILENO, &programTermios) == 0;
    decoder_.SetUtf8(utf8_);
    decoder_.SetEighthBitMeta(!utf8_ && tigetflag(const_cast<char*>("km")) > 0);
    metaEscape_ = IsXterm();
    if (metaEscape_) {
        WriteAll(kMetaEscapeSave);
        WriteAll(kMetaEscapeOn);
    }
}

void CursesTerminal::ChooseColours() {
    ColourAbilities abilities;
    if (has_colors()) {
        start_color();
        // Curses clears the screen at the start and after a resize; in the terminal's own
        // colours that is one short sequence, where a clear in white on black would be written
        // out as spaces on a terminal that cannot erase in a colour.
        use_default_colors();
        abilities.colours = COLORS;
        abilities.ecma = EcmaColours();
        abilities.rgb = tigetflag(const_cast<char*>("RGB")) > 0;
    }
    abilities.colorTerm = Environment("COLORTERM");
    abilities.tunkColours = Environment("TUNK3_COLORS");
    abilities.xtermVersion = Environment("XTERM_VERSION");
    abilities.vteVersion = Environment("VTE_VERSION");
    abilities.konsoleVersion = Environment("KONSOLE_VERSION");
    mode_ = ChooseColourMode(abilities);
    ecma_ = abilities.ecma || (mode_ == ColourMode::kMono && Expand(Capability("sgr0")).rfind("\x1b[", 0) == 0 &&
                               Expand(Capability("bold")) == "\x1b[1m");
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::Restore() {
    if (!active_) return;
    active_ = false;
    if (mouseOn_) mousemask(0, nullptr);
    out_ = Expand(Capability("sgr0"));
    if (alternateCharset_) out_ += Expand(Capability("rmacs"));
    out_ += kBracketedPasteOff;
    Send();
    curs_set(1);
    endwin();
    if (metaEscape_) WriteAll(kMetaEscapeRestore);
    // The screen's tables (colour pairs, key tries) are only needed while curses runs.
    delscreen(screen_);
    screen_ = nullptr;
    RestoreHandlers();
    CloseWakePipe();
    // Once the shell's screen is back, where it stays to be read.
    if (!fallback_.empty()) {
        const char* term = std::getenv("TERM");
        const std::string notice = std::string("tunk3: TERM=") + (term ? term : "") +
                                   " is not in the terminal database; used " + fallback_ + "\n";
        [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, notice.data(), notice.size());
    }
}

bool CursesTerminal::QuitRequested() const {
    if (quitRequested != 0 || gone_) return true;
    // Asked also outside the waits for input (a print that waits on its device): a terminal
    // that has gone away without a signal says so at once.
    pollfd terminal{STDIN_FILENO, 0, 0};
    if (active_ && poll(&terminal, 1, 0) > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) gone_ = true;
    return gone_;
}

void CursesTerminal::Beep() {
    if (active_) beep();
}

void CursesTerminal::EnableMouse() {
    if (!active_ || mouseOn_) return;
    mouseOn_ = mousemask(kMouseEvents, nullptr) != 0;
    mouseinterval(0);  // presses and releases as they happen, not held back to make clicks
}

// ---- output ----

void CursesTerminal::Send() {
    // A stop in the middle of a sequence would put its reset bytes inside it.
    sigset_t stop, before;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    pthread_sigmask(SIG_BLOCK, &stop, &before);
    std::size_t done = 0;
    while (done < out_.size()) {
        const ssize_t n = write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else break;  // the terminal is gone: nothing more can be shown
    }
    out_.clear();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void CursesTerminal::FollowTerminalSize() {
    // Two resizes in quick succession can leave curses with the size of the first: drawn
    // for a size the terminal no longer has, the surround would land on the screen's rows.
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS)) {
        resize_term(ws.ws_row, ws.ws_col);
        clearok(curscr, TRUE);
        refresh();
    }
}

void CursesTerminal::ResumeAfterStop() {
    resumed = 0;
    if (!active_ || gone_) return;
    out_ = Expand(Capability("smcup")) + Expand(Capability("smkx")) + Expand(Capability("civis"));
    if (metaEscape_) out_ += std::string(kMetaEscapeSave) + kMetaEscapeOn;
    out_ += kBracketedPasteOn;
    Send();
    if (mouseOn_) {
        // Curses sends the mode again only for a change of the mask.
        mousemask(0, nullptr);
        mousemask(kMouseEvents, nullptr);
    }
    FollowTerminalSize();  // the terminal may have been resized while the program stood
    ForgetTerminalState();
    shownValid_ = false;
}

void CursesTerminal::ForgetTerminalState() {
    pen_.reset();
    alternateCharset_ = false;
    atRow_ = atColumn_ = -1;
}

void CursesTerminal::SetPen(const Pen& pen) {
    if (pen_ && *pen_ == pen) return;
    if (ecma_) {
        out_ += SgrChange(pen_, pen);
    } else {
        // A terminal without ECMA-48 attributes: its own sequences, from a reset.
        out_ += Expand(Capability("sgr0"));
        alternateCharset_ = false;  // sgr0 often ends the line-drawing set as well
        if (pen.bold) out_ += Expand(Capability("bold"));
        if (pen.blink) out_ += Expand(Capability("blink"));
        if (pen.reverse) out_ += Expand(Capability("rev"));
        if (pen.fore >= 0) out_ += Expand1("setaf", pen.fore);
        if (pen.back >= 0) out_ += Expand1("setab", pen.back);
    }
    pen_ = pen;
}

void CursesTerminal::SetAlternateCharset(bool on) {
    if (alternateCharset_ == on) return;
    out_ += Expand(Capability(on ? "smacs" : "rmacs"));
    alternateCharset_ = on;
}

namespace {

// The shortest way along a row from column `from` to `to`: "" where none is needed, nothing
// where the terminal has none.
std::optional<std::string> MoveAlong(int from, int to) {
    const int step = to - from;
    if (step == 0) return std::string{};
    std::string b = Expand1("hpa", to);
    const auto take = [&](std::string s) {
        if (!s.empty() && (b.empty() || s.size() < b.size())) b = std::move(s);
    };
    if (step == 1) take(Expand(Capability("cuf1")));
    if (step == -1) take(Expand(Capability("cub1")));
    if (step > 1) take(Expand1("cuf", step));
    if (step < -1) take(Expand1("cub", -step));
    if (b.empty()) return std::nullopt;
    return b;
}

// The shortest way `rows` rows up or down to `row` in the same column: empty where rows is 0
// or the terminal has none.
std::string MoveUpOrDown(int row, int rows) {
    if (rows == 0) return {};
    std::string vertical = Expand1("vpa", row);
    const auto take = [&](std::string s) {
        if (!s.empty() && (vertical.empty() || s.size() < vertical.size())) vertical = std::move(s);
    };
    if (rows > 0) take(Expand1("cud", rows));
    if (rows < 0) take(Expand1("cuu", -rows));
    if (rows == -1) take(Expand(Capability("cuu1")));
    return vertical;
}

// Down from the start of a line: line feeds where they are shorter than `vertical`.
std::string MoveDownFromLineStart(int rows, const std::string& vertical) {
    std::string down = vertical;
    const std::string cud1 = Expand(Capability("cud1"));
    if (rows > 0 && !cud1.empty()) {
        std::string feeds;
        for (int i = 0; i < rows; ++i) feeds += cud1;
        if (down.empty() || feeds.size() < down.size()) down = feeds;
    }
    return down;
}

}  // namespace

void CursesTerminal::MoveTo(int row, int column) {
    if (row == atRow_ && column == atColumn_) return;
    std::string best = Expand2("cup", row, column);
    if (atRow_ >= 0) {
        // A move up or down followed by one along the row, kept where shorter than the best yet.
        const auto consider = [&](const std::string& first, const std::optional<std::string>& second) {
            if (!second || (first.empty() && row != atRow_)) return;
            const std::string s = first + *second;
            if (!s.empty() && s.size() < best.size()) best = s;
        };
        const int rows = row - atRow_;
        const std::string cr = Expand(Capability("cr"));
        const std::string vertical = MoveUpOrDown(row, rows);
        if (atColumn_ >= 0) consider(vertical, MoveAlong(atColumn_, column));
        // From the start of the line: a line feed after a carriage return lands in the first
        // column whether or not the terminal's driver adds a return of its own.
        if (!cr.empty()) {
            const std::string down = MoveDownFromLineStart(rows, vertical);
            if (rows == 0 || !down.empty()) consider(cr + down, MoveAlong(0, column));
        }
    }
    out_ += best;
    atRow_ = row;
    atColumn_ = column;
}

void CursesTerminal::AdvancedTo(int row, int column) {
    atRow_ = row;
    atColumn_ = column;
    // Past the last column the terminal waits to wrap: which column it counts as standing in
    // differs, but with the newline glitch a carriage return still finds the row's start.
    if (column >= COLS) {
        atColumn_ = -1;
        if (!newlineGlitch_) atRow_ = -1;
    }
}

void CursesTerminal::PutCell(int row, int column, const Cell& cell) {
    SetPen(PenOf(cell, mode_));
    if (utf8_) {
        SetAlternateCharset(false);
        AppendUtf8(out_, Cp437ToUnicode(cell.ch));
    } else if (const chtype line = LineCharOf(Cp437ToLineChar(cell.ch)); line != 0) {
        SetAlternateCharset((line & A_ALTCHARSET) != 0);
        out_ += static_cast<char>(line & A_CHARTEXT);
    } else {
        SetAlternateCharset(false);
        out_ += Cp437ToAscii(cell.ch);
    }
    AdvancedTo(row, column + 1);
}

bool CursesTerminal::Erasable(const Pen& pen) const {
    return !pen.reverse && !pen.blink && (eraseInColour_ || pen.back < 0);
}

void CursesTerminal::MarkErased() {
    const bool ech = Capability("ech") != nullptr;
    const bool el = Capability("el") != nullptr;
    const Pen border = BorderPen(border_ < 0 ? 0 : border_, mode_);
    for (int r = 0; r < kScreenRows; ++r) {
        const Cell* row = &wanted_[r * kScreenColumns];
        bool* erased = &erased_[r * kScreenColumns];
        for (int c = 0; c < kScreenColumns;) {
            const Pen pen = PenOf(row[c], mode_);
            int end = c;
            if (row[c].ch == ' ' && Erasable(pen)) {
                while (end + 1 < kScreenColumns && row[end + 1].ch == ' ' && PenOf(row[end + 1], mode_).back == pen.back &&
                       Erasable(PenOf(row[end + 1], mode_)))
                    ++end;
            }
            const int length = end - c + 1;
            const bool longRun = row[c].ch == ' ' && Erasable(pen) &&
                                 (length >= kMinErasedRun || (end == kScreenColumns - 1 && length >= kMinErasedTail));
            // Without erasing within a line, only a run to the edge can be erased, where the
            // erase leaves the surround on its right as it was.
            const bool toEdge = end == kScreenColumns - 1 && el &&
                                (leftColumn_ + kScreenColumns == COLS || (Erasable(border) && border.back == pen.back));
            const bool byErasing = longRun && (ech || toEdge);
            for (int i = c; i <= end; ++i) erased[i] = byErasing;
            c = end + 1;
        }
    }
}

bool CursesTerminal::Unchanged(int i) const {
    if (!shownValid_) return false;
    const Shown& s = shown_[static_cast<std::size_t>(i)];
    if (erased_[static_cast<std::size_t>(i)]) return s.erased && s.back == PenOf(wanted_[static_cast<std::size_t>(i)], mode_).back;
    return !s.erased && s.cell == wanted_[static_cast<std::size_t>(i)];
}

void CursesTerminal::EraseRun(int r, int from, int last, bool toEdge) {
    const Cell& first = wanted_[static_cast<std::size_t>(r * kScreenColumns + from)];
    const Pen pen = PenOf(first, mode_);
    MoveTo(topRow_ + r, leftColumn_ + from);
    // Only the background counts for an erase: the foreground is left as it is.
    if (!pen_ || pen_->back != pen.back || !Erasable(*pen_)) SetPen(pen);
    out_ += toEdge ? Expand(Capability("el")) : Expand1("ech", last - from + 1);
    for (int c = from; c <= last; ++c) {
        Shown& s = shown_[static_cast<std::size_t>(r * kScreenColumns + c)];
        s.erased = true;
        s.back = pen.back;
    }
}

inline bool CursesTerminal::Writable(int row, int c) const {
    return !(row == LINES - 1 && leftColumn_ + c == COLS - 1 && !lastCellSafe_);
}

inline void CursesTerminal::MarkShown(std::size_t i) {
    Shown& s = shown_[i];
    s.cell = wanted_[i];
    s.erased = false;
}

inline void CursesTerminal::PutChangedCell(int r, int from) {
    const int row = topRow_ + r;
    const std::size_t base = static_cast<std::size_t>(r * kScreenColumns);
    // The unchanged cells since the terminal's cursor may be cheaper to write again than to
    // move over.
    const int at = atRow_ == row ? atColumn_ - leftColumn_ : -1;
    bool plain = at >= 0 && at < from && from - at <= kMaxRewrittenGap;
    for (int c = at; plain && c < from; ++c) {
        plain = !erased_[base + static_cast<std::size_t>(c)] && Unchanged(static_cast<int>(base) + c);
    }
    if (plain) {
        RewriteGapOrMove(r, at, from);
    } else {
        MoveTo(row, leftColumn_ + from);
        PutCell(row, leftColumn_ + from, wanted_[base + static_cast<std::size_t>(from)]);
    }
}

void CursesTerminal::RewriteGapOrMove(int r, int at, int from) {
    const int row = topRow_ + r;
    const std::size_t base = static_cast<std::size_t>(r * kScreenColumns);
    // Both are tried from the same terminal state, and the shorter kept.
    const std::size_t start = out_.size();
    const std::optional<Pen> pen = pen_;
    const bool charset = alternateCharset_;
    MoveTo(row, leftColumn_ + from);
    PutCell(row, leftColumn_ + from, wanted_[base + static_cast<std::size_t>(from)]);
    const std::string moved = out_.substr(start);
    const std::optional<Pen> movedPen = pen_;
    const bool movedCharset = alternateCharset_;
    out_.resize(start);
    pen_ = pen;
    alternateCharset_ = charset;
    atRow_ = row;
    atColumn_ = leftColumn_ + at;
    for (int c = at; c <= from; ++c) PutCell(row, leftColumn_ + c, wanted_[base + static_cast<std::size_t>(c)]);
    if (out_.size() - start > moved.size()) {
        out_.resize(start);
        out_ += moved;
        pen_ = movedPen;
        alternateCharset_ = movedCharset;
        AdvancedTo(row, leftColumn_ + from + 1);
    }
}

inline int CursesTerminal::RepeatCell(int r, int from) {
    const int row = topRow_ + r;
    const std::size_t base = static_cast<std::size_t>(r * kScreenColumns);
    const Cell& cell = wanted_[base + static_cast<std::size_t>(from)];
    // Only plain ASCII characters are repeated, since not every terminal repeats a character of
    // several bytes.
    int same = 0;
    while (from + same + 1 < kScreenColumns && wanted_[base + static_cast<std::size_t>(from + same + 1)] == cell &&
           !erased_[base + static_cast<std::size_t>(from + same + 1)] && Writable(row, from + same + 1))
        ++same;
    const bool ascii = utf8_ ? Cp437ToUnicode(cell.ch) < 0x80 : !alternateCharset_;
    if (same == 0 || !canRepeat_ || !ascii || atColumn_ < 0) return 0;
    const std::string tail = RepeatTail(same);
    if (tail.empty() || tail.size() >= static_cast<std::size_t>(same)) return 0;
    out_ += tail;
    for (int c = from + 1; c <= from + same; ++c) MarkShown(base + static_cast<std::size_t>(c));
    AdvancedTo(row, leftColumn_ + from + same + 1);
    return same;
}

int CursesTerminal::WriteRun(int r, int from) {
    const int row = topRow_ + r;
    const std::size_t i = static_cast<std::size_t>(r * kScreenColumns + from);
    if (!Writable(row, from)) {
        MarkShown(i);
        return 1;
    }
    PutChangedCell(r, from);
    MarkShown(i);
    return 1 + RepeatCell(r, from);
}

std::pair<int, int> CursesTerminal::CursorTarget(const TextScreen& screen) const {
    const int row = screen.FocusRow(), column = screen.FocusColumn();
    if (row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns) return {row, column};
    for (int i = 0; i < kScreenRows * kScreenColumns; ++i)
        if (wanted_[i].fore & 16) return {i / kScreenColumns + 1, i % kScreenColumns + 1};
    // The status line: just after its last character.
    int end = kScreenColumns;
    while (end > 0 && wanted_[(kScreenRows - 1) * kScreenColumns + end - 1].ch == ' ') --end;
    return {kScreenRows, std::min(end + 1, kScreenColumns)};
}

void CursesTerminal::Flush(const TextScreen& screen) {
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenColumns; ++c) wanted_[(r - 1) * kScreenColumns + (c - 1)] = screen.At(r, c);
    focus_ = CursorTarget(screen);
    if (resumed) ResumeAfterStop();
    if (screen.Border() != border_) {
        border_ = screen.Border();
        shownValid_ = shownValid_ && LINES == kScreenRows && COLS == kScreenColumns;
    }
    Paint();
}

void CursesTerminal::PaintTooSmall() {
    tooSmall_ = true;
    shownValid_ = false;
    out_.clear();
    SetPen(Pen{});
    SetAlternateCharset(false);
    out_ += Expand(Capability("clear"));
    atRow_ = atColumn_ = -1;
    MoveTo(0, 0);
    out_.append(kTooSmall, std::min<std::size_t>(std::strlen(kTooSmall), static_cast<std::size_t>(std::max(COLS, 0))));
    atRow_ = atColumn_ = -1;
    Send();
}

// The cells around the 80 x 25 screen, in the border colour, as the border of a text-mode
// screen looked.
void CursesTerminal::PaintSurround() {
    const Pen pen = BorderPen(border_ < 0 ? 0 : border_, mode_);
    const auto blanks = [&](int row, int from, int to) {
        if (from > to) return;
        if (row == LINES - 1 && to == COLS - 1 && !lastCellSafe_) --to;
        MoveTo(row, from);
        SetPen(pen);
        SetAlternateCharset(false);
        out_.append(static_cast<std::size_t>(to - from + 1), ' ');
        atRow_ = atColumn_ = -1;
    };
    for (int row = 0; row < LINES; ++row) {
        if (row < topRow_ || row >= topRow_ + kScreenRows) {
            blanks(row, 0, COLS - 1);
        } else {
            blanks(row, 0, leftColumn_ - 1);
            blanks(row, leftColumn_ + kScreenColumns, COLS - 1);
        }
    }
}

void CursesTerminal::PaintRow(int r) {
    const int base = r * kScreenColumns;
    for (int c = 0; c < kScreenColumns;) {
        if (Unchanged(base + c)) {
            ++c;
            continue;
        }
        if (!erased_[static_cast<std::size_t>(base + c)]) {
            c += WriteRun(r, c);
            continue;
        }
        // The erased run this cell belongs to, and the last cell of it that has changed.
        const int back = PenOf(wanted_[static_cast<std::size_t>(base + c)], mode_).back;
        int end = c, last = c;
        while (end + 1 < kScreenColumns && erased_[static_cast<std::size_t>(base + end + 1)] &&
               PenOf(wanted_[static_cast<std::size_t>(base + end + 1)], mode_).back == back) {
            ++end;
            if (!Unchanged(base + end)) last = end;
        }
        // To the end of the line where nothing on the right must stay: the terminal's edge, or
        // a surround in the same background that an erase leaves as it was.
        const Pen border = BorderPen(border_ < 0 ? 0 : border_, mode_);
        const bool toEdge = end == kScreenColumns - 1 && Capability("el") != nullptr &&
                            (leftColumn_ + kScreenColumns == COLS || (Erasable(border) && border.back == back));
        const bool ech = Capability("ech") != nullptr;
        if (toEdge && (!ech || Expand(Capability("el")).size() <= Expand1("ech", last - c + 1).size())) {
            EraseRun(r, c, end, true);
            c = end + 1;
        } else {
            EraseRun(r, c, last, false);
            c = last + 1;
        }
    }
}

Pen CursesTerminal::ClearingPen() const {
    Pen fill = BorderPen(border_ < 0 ? 0 : border_, mode_);
    if (LINES != kScreenRows || COLS != kScreenColumns) return fill;
    std::array<int, 256> count{};
    int most = 0;
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        if (!erased_[i]) continue;
        const Pen pen = PenOf(wanted_[i], mode_);
        const std::size_t k = static_cast<std::size_t>(pen.back & 0xFF);
        if (pen.back >= 0 && pen.back < 256 && ++count[k] > most) most = count[k], fill = pen;
    }
    return fill;
}

void CursesTerminal::Paint() {
    if (!active_ || gone_) return;
    if (LINES < kScreenRows || COLS < kScreenColumns) {
        PaintTooSmall();
        return;
    }
    out_.clear();
    if (tooSmall_ || !shownValid_) {
        tooSmall_ = false;
        shownValid_ = false;
        topRow_ = (LINES - kScreenRows) / 2;
        leftColumn_ = (COLS - kScreenColumns) / 2;
    }
    MarkErased();
    if (!shownValid_) {
        // Everything is drawn again: where the terminal can clear in a colour, clear it and
        // draw only what differs from that.
        const Pen fill = ClearingPen();
        if (Erasable(fill) && Capability("clear") != nullptr) {
            SetPen(fill);
            out_ += Expand(Capability("clear"));
            atRow_ = atColumn_ = 0;
            for (Shown& s : shown_) s = Shown{Cell{}, true, fill.back};
            shownValid_ = true;
        } else {
            PaintSurround();
        }
    }
    for (int r = 0; r < kScreenRows; ++r) PaintRow(r);
    shownValid_ = true;
    MoveTo(topRow_ + focus_.first - 1, leftColumn_ + focus_.second - 1);
    Send();
}

// ---- input ----

void CursesTerminal::TakeMouse() {
    MEVENT ev;
    while (getmouse(&ev) == OK) {
        // Cells of the centred screen; the surround is no cell (0, 0).
        const int row = ev.y - topRow_ + 1, column = ev.x - leftColumn_ + 1;
        const bool inside = row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
        const auto report = [&] {
            queue_.push_back(KeyEvent::Mouse(inside ? row : 0, inside ? column : 0, left_, right_));
        };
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
        // Curses has resized its own screen and will repaint it, blank, at its next chance;
        // let it do so now, then draw everything again over it.
        out_ = Expand(Capability("sgr0"));
        if (alternateCharset_) out_ += Expand(Capability("rmacs"));
        Send();
        clearok(curscr, TRUE);
        refresh();
        FollowTerminalSize();
        ForgetTerminalState();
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
    else decoder_.FeedKey(KeyEvent::Extended(ScanOfCursesKey(key, keyname(key))), now, out);
    queue_.insert(queue_.end(), out.begin(), out.end());
}

void CursesTerminal::Drain() {
    nodelay(stdscr, TRUE);
    bool any = false;
    // Bytes, not wide characters: the decoder puts UTF-8 together itself, so that a broken
    // character does not take the keys typed after it down with it, as the library's own
    // conversion would.
    for (int key; (key = wgetch(stdscr)) != ERR;) {
        any = true;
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
    // The terminal said it had input and there was none to read: end of file, which a
    // terminal reports only once it has gone away.
    if (inputAnnounced_ && !any) {
        int waiting = 0;
        if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0) gone_ = true;
    }
    inputAnnounced_ = false;
}

void CursesTerminal::WaitForInput(int waitMs) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    // Sleeps in the kernel until input, a signal (through the pipe, or SIGWINCH interrupting
    // the wait) or the time is up.
    if (poll(fds, wakeRead >= 0 ? 2 : 1, waitMs) <= 0) return;
    if (fds[1].revents != 0) EmptyWakePipe();
    // A hang-up, with or without SIGHUP: the run ends as if SIGHUP had come, and nothing waits
    // on the terminal again.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) gone_ = true;
    else if (fds[0].revents & POLLIN) inputAnnounced_ = true;
}

KeyEvent CursesTerminal::ReadEvent(int timeoutMs) {
    if (!active_) return {};
    const std::int64_t deadline = timeoutMs >= 0 ? NowMs() + timeoutMs : -1;
    for (;;) {
        if (QuitRequested()) return {};
        if (resumed) {
            ResumeAfterStop();
            Paint();
        }
        Drain();
        if (gone_) return {};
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
        WaitForInput(wait);
    }
}

void CursesTerminal::Idle(int ms, Clock& /*clock*/) {
    // The real clock moves by itself: the time passes here, in the wait for the terminal.
    const std::int64_t deadline = NowMs() + ms;
    while (active_ && !QuitRequested()) {
        if (resumed) {
            ResumeAfterStop();
            Paint();
        }
        Drain();  // keys stay queued for ReadEvent; a resize is drawn at once
        const std::int64_t left = deadline - NowMs();
        if (left <= 0 || gone_) return;
        WaitForInput(static_cast<int>(left));
    }
}

}  // namespace tunk

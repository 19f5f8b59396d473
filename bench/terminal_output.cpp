// Counts the bytes the built program writes to its terminal: start-up, typing one digit into a
// field after the first, one cursor move, a screen switch, and an idle stretch. The program runs
// in a pseudo-terminal of 80 x 25 with TERM=xterm-256color (or $TERM_FOR_MEASURE) in a UTF-8
// locale; TUNK3_COLORS and COLORTERM are passed on as they are set.
//
//   terminal_output PATH/TO/tunk3 [idle-seconds]
//
// Targets: a typed digit and a cursor move each at most 40 bytes with the terminal's own ANSI
// colours (TUNK3_COLORS=ansi, or a terminal of 8 or 16 colours), at most 64 with the 256-colour
// palette, whose colour sequences are longer.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Reads whatever the program writes until it has been quiet for quietMs.
std::size_t Drain(int fd, int quietMs) {
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, quietMs);
        if (r <= 0) return total;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return total;
        total += static_cast<std::size_t>(n);
    }
}

// Reads whatever the program writes during the next ms milliseconds: an idle stretch is a fixed
// time, so a program that writes now and then still ends the measurement and is counted.
std::size_t DrainFor(int fd, int ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return total;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return total;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return total;
        total += static_cast<std::size_t>(n);
    }
}

void Send(int fd, const std::string& bytes) {
    if (write(fd, bytes.data(), bytes.size()) < 0) std::perror("write");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH/TO/tunk3 [idle-seconds]\n", argv[0]);
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 60;
    char dir[] = "/tmp/tunk3-measure-XXXXXX";
    if (mkdtemp(dir) == nullptr) return 1;

    winsize size{25, 80, 0, 0};
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        if (chdir(dir) != 0) _exit(127);
        const char* term = std::getenv("TERM_FOR_MEASURE");
        setenv("TERM", term ? term : "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(program.c_str(), program.c_str(), "--no-title", static_cast<char*>(nullptr));
        _exit(127);
    }

    const std::size_t startup = Drain(master, 700);
    // Move into the katun field of screen 1 and type two digits; the second is the one measured.
    Send(master, "\x1b[C\x1b[C\x1b[C\x1b[C");
    Drain(master, 300);
    Send(master, "1");
    Drain(master, 300);
    Send(master, "2");
    const std::size_t digit = Drain(master, 300);
    Send(master, "\x1b[C");  // Right
    const std::size_t move = Drain(master, 300);
    Send(master, "\x1bOQ");  // F2
    const std::size_t switchTo2 = Drain(master, 500);
    Send(master, "\x1bOP");  // F1
    const std::size_t switchTo1 = Drain(master, 500);
    const std::size_t idle = DrainFor(master, idleSeconds * 1000);

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(dir);

    std::printf("start-up                     %8zu bytes\n", startup);
    std::printf("one digit typed into a field %8zu bytes\n", digit);
    std::printf("one cursor move              %8zu bytes\n", move);
    std::printf("switch to screen 2           %8zu bytes\n", switchTo2);
    std::printf("switch back to screen 1      %8zu bytes\n", switchTo1);
    std::printf("idle for %3d s               %8zu bytes (target 0)\n", idleSeconds, idle);
    return 0;
}

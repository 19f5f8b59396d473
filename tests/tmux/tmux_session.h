#pragma once
// Drives the built program in a real terminal: a tmux server of the test's own, an 80 x 25
// pane in a UTF-8 locale, keys sent with send-keys and the screen read with capture-pane.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace tunk::testing {

inline std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

inline std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

class TmuxSession {
public:
    // Starts `tunk3 args` in a fresh data folder; its exit status is written to a file by a small
    // shell wrapper, since tmux may not report it for a dead pane.
    explicit TmuxSession(const std::string& args = "--no-title") {
        std::string pattern = (std::filesystem::temp_directory_path() / "tunk3-tmux-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        server_ = "tunk3-" + std::to_string(getpid()) + "-" + std::to_string(counter_++);
        const std::string program = std::string(TUNK_BINARY_DIR) + "/tunk3";
        const std::string inner = "cd " + ShellQuote(dir_.string()) + " && " + ShellQuote(program) +
                                  " " + args + "; echo $? > status; sleep 30";
        Tmux("new-session -d -x 80 -y 25 -s main " +
             ShellQuote("env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c " +
                        ShellQuote(inner)));
    }
    ~TmuxSession() {
        Tmux("kill-server");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    std::string Tmux(const std::string& args) const {
        return RunCommand("tmux -L " + server_ + " " + args + " 2>/dev/null");
    }
    void Send(const std::string& keys) const { Tmux("send-keys -t main " + keys); }
    void SendLiteral(const std::string& text) const { Tmux("send-keys -t main -l " + ShellQuote(text)); }
    // Writes raw bytes to the program's terminal, as a terminal would send a mouse report.
    void SendBytes(const std::string& bytes) const {
        std::string hex;
        char buffer[8];
        for (unsigned char c : bytes) {
            std::snprintf(buffer, sizeof buffer, "%02x ", c);
            hex += buffer;
        }
        Tmux("send-keys -t main -H " + hex);
    }
    std::string Capture() const { return Tmux("capture-pane -p -t main"); }
    std::string CaptureWithColours() const { return Tmux("capture-pane -p -e -t main"); }
    std::string Line(int row) const {  // 1-based
        std::istringstream in(Capture());
        std::string line;
        for (int r = 1; r <= row && std::getline(in, line); ++r) {
            if (r == row) return line;
        }
        return "";
    }

    // Waits until the pane shows `text` (bounded; returns false when it never does).
    bool WaitFor(const std::string& text, int seconds = 10) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Capture().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool WaitGone(const std::string& text, int seconds = 10) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Capture().find(text) == std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The program's exit status once it has ended, or -1.
    int WaitForExit(int seconds = 10) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(dir_ / "status");
            int status = -1;
            if (in >> status) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::string server_;
    static inline int counter_ = 0;
};

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tunk::testing

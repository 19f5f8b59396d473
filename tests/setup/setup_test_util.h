#pragma once
// What the setup tests share: a folder of their own, file bytes, and a look at the screen.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/temp_folder.h"
#include "ui/text_screen.h"

namespace tunk::setup_test {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// True when some row of the screen shows the text.
inline bool ScreenShows(const TextScreen& screen, const std::string& text) {
    for (int row = 1; row <= kScreenRows; ++row)
        if (screen.RowText(row).find(text) != std::string::npos) return true;
    return false;
}

// Root may read and write any file, so a test of a refused file runs `body` in a child process
// as the user "nobody" when the tests run as root (as themselves otherwise); the folders it
// uses must let that user in. Gives body's result (0-255), or -1 when the child did not end
// normally.
template <class Body>
int RunAsOrdinaryUser(Body body) {
    constexpr uid_t kNobody = 65534;
    std::fflush(nullptr);  // what is buffered is the parent's to write, not the child's too
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(99);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace tunk::setup_test

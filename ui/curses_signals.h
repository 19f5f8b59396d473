#pragma once
// The process-wide part of the curses driver: the signal handlers and the wake-up pipe. A quit
// signal sets a flag and wakes the wait for input through the pipe; a crash signal puts the
// terminal back and dies of the signal; a stop (Ctrl+Z) puts the terminal back for the shell,
// stops, and on the way back sets the program's terminal modes and says so. Handlers do only
// async-signal-safe work: what they write is prepared beforehand.
#include <string_view>

namespace tunk {

// The pipe a handler writes to; its read end is polled beside the terminal. False on failure.
bool OpenWakePipe();
void CloseWakePipe();
int WakeReadFd();     // -1 while closed
void EmptyWakePipe();

// The terminal modes of the shell (put back at a crash or a stop), and of the program (set
// again when it runs on after a stop); read from standard input.
void SaveShellModes();
void SaveProgramModes();
// What a crash or a stop writes to put the terminal back (at most a few hundred bytes).
void SetResetBytes(std::string_view bytes);

// Installed before curses starts, so that a signal during its start is not lost and the
// library sees handlers of ours and leaves these signals alone.
void InstallSignalHandlers();
// Once curses runs: its resize handler also wakes the wait, so a resize is never left waiting
// for the next key.
void ChainResizeHandler();
void RestoreSignalHandlers();

bool QuitSignalled();
// True once after the program ran on after a stop: the modes that sequences set, and the
// screen, are to be set up again.
bool ResumePending();
void ClearResume();

}  // namespace tunk

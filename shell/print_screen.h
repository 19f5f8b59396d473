#pragma once
// Print screen: the work area to a printer port, a serial port or an appended text file.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "setup/settings.h"
#include "ui/clock.h"
#include "ui/ui.h"

namespace tunk {

// Device files of "LPT1:", "LPT2:", "COM1:", "COM2:"; each overridable by an environment
// variable (see DefaultPrintDevices).
using PrintDevices = std::map<std::string, std::filesystem::path>;
PrintDevices DefaultPrintDevices();

// The bytes of one printout of the screen as it stands.
std::string PrintoutText(const TextScreen& screen, const Settings& settings, const Clock& clock);

// How long a device may take to accept the whole copy before it counts as not online.
inline constexpr int kPrintTimeoutMs = 3000;

// Writes one copy to settings.printDestination within timeoutMs; every failure is reported in
// an alert box and the program goes on.
void PrintScreen(Ui& ui, const Settings& settings, const Clock& clock,
                 const std::filesystem::path& folder, const PrintDevices& devices,
                 int timeoutMs = kPrintTimeoutMs);

// ---- the pieces PrintScreen is made of ----

// Where a print failed (kLocationPrintDeviceOpen or kLocationPrintWrite) and its error code;
// location 0 means the copy went through.
struct PrintOutcome {
    int location = 0;
    int code = 0;
};

// Whether two open descriptors are the same terminal device (the same character device).
bool SameTerminal(int fd, int otherFd);
// True for "LPT1:", "LPT2:", "COM1:" and "COM2:" (exactly as written).
bool IsPrintDevice(std::string_view destination);
// The error code of an errno from opening or writing a destination; isFifo tells a FIFO
// without a reader (not online) from a device node without hardware (not available).
int PrintErrorCode(int err, bool isFifo);
// The alert text of a failed print: a printer message for the device-open location,
// "Error writing to " + destination for the writing location, empty for location 0.
std::string PrintFailureMessage(const PrintOutcome& outcome, std::string_view destination);
// Writes all of `bytes` to fd (best opened O_NONBLOCK) within timeoutMs. Returns 0, the errno
// of the failed write, or ETIMEDOUT when the deadline passed. A reader that went away is
// EPIPE, never a SIGPIPE. While the device waits, `quit` (when given) is asked every
// kQuitCheckMs at the latest; once it answers true the write ends with ECANCELED.
inline constexpr int kQuitCheckMs = 50;
int WriteWithin(int fd, std::string_view bytes, int timeoutMs, const std::function<bool()>& quit = {});

}  // namespace tunk

#pragma once
// Unexpected run-time failures travel as one exception type to the one handler in main, which
// shows "ERL=" and "ERR=" and ends the program. Every location number the program uses is here.
#include <stdexcept>
#include <string>

namespace tunk {

struct Failure : std::runtime_error {
    Failure(int where, int error, const std::string& what)
        : std::runtime_error(what), location(where), code(error) {}
    int location;
    int code;
};

// Location numbers.
inline constexpr int kLocationUnknown = 0;             // an exception from outside the program
inline constexpr int kLocationProfileRead = 1000;      // reading TUNK3.PRO
inline constexpr int kLocationHelpRead = 2100;         // reading a help topic
inline constexpr int kLocationArithmetic = 3000;       // a calculation left the system's range
inline constexpr int kLocationPrintDeviceOpen = 40000; // the device-open stage of print screen
inline constexpr int kLocationPrintWrite = 41000;      // the writing stage of print screen

// Error codes (the numbers a PC program gives these failures).
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorDeviceTimeout = 24;
inline constexpr int kErrorDeviceFault = 25;
inline constexpr int kErrorOutOfPaper = 27;
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorFileAlreadyOpen = 55;
inline constexpr int kErrorDeviceIo = 57;
inline constexpr int kErrorInputPastEnd = 62;
inline constexpr int kErrorDeviceUnavailable = 68;
inline constexpr int kErrorPathAccess = 75;  // a file or device refused for any other reason
inline constexpr int kErrorInternal = 51;

}  // namespace tunk

#pragma once
// Print screen: the work area to a printer port, a serial port or an appended text file.
#include <filesystem>
#include <map>
#include <string>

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

// Writes one copy to settings.printDestination; every failure is reported in an alert box and
// the program goes on.
void PrintScreen(Ui& ui, const Settings& settings, const Clock& clock,
                 const std::filesystem::path& folder, const PrintDevices& devices);

}  // namespace tunk

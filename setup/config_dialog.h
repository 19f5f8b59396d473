#pragma once
// The configuration dialog of Options > Configure.
#include <filesystem>

#include "calendar/calendar_round.h"
#include "setup/help.h"
#include "setup/settings.h"
#include "ui/ui.h"

namespace tunk {

// Runs the dialog. "Save and Exit" and "Exit" apply the choices (names, colours, menu bar);
// "Save and Exit" also writes the profile. The caller redraws the current screen.
void RunConfigurationDialog(Ui& ui, Settings& settings, NameTables& names, HelpFile& help,
                            const std::filesystem::path& folder);

}  // namespace tunk

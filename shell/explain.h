#pragma once
// tunk3 --explain: the quick display's ten lines for one date, printed without a terminal.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tunk {

// args are the command-line words after the program name; "--explain" among them is the
// mode's own word. Prints the ten lines (trailing blanks removed) to out and returns 0; a
// malformed date or option gives one line on err and 2. The correlation and the spelling come
// from --correlation and --spelling, else from TUNK3.PRO in folder when it is there (it is
// never created), else the defaults.
int RunExplain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::filesystem::path& folder);

// The lines of the program's --help that describe --explain.
std::string ExplainUsage();

}  // namespace tunk

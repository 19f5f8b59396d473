#pragma once
// Day and month names as scholars type them: either spelling, any case, with or without the
// apostrophes, or an unambiguous beginning of a name.
#include <string>
#include <string_view>

#include "calendar/calendar_round.h"
#include "cli/error.h"

namespace tunk::cli {

// index: 1..20 for a day name, 1..19 for a month; 0 with `error` set when the text names none
// or several (the error lists the candidates in the spelling of `shown`).
struct NameMatch {
    int index = 0;
    Refusal error;
};

NameMatch LookUpDayName(std::string_view text, const NameTables& shown);
NameMatch LookUpMonthName(std::string_view text, const NameTables& shown);

}  // namespace tunk::cli

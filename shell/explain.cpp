/*
 * Turns command-line words about one date into the text lines of the quick display. The words are
 * first read into a request holding the date, optional overrides and an error text, and a request
 * with an error ends the run before anything is computed. The settings are fixed next, since a
 * Julian Day Number becomes a day count only once the correlation is known. From there each way of
 * naming a date follows the same path: one day count, composed into lines and printed.
 */
#include "shell/explain.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/calendar_round.h"
#include "calendar/day_count.h"
#include "calendar/explain.h"
#include "calendar/long_count.h"
#include "setup/profile.h"
#include "setup/settings.h"

namespace tunk {
namespace {

// The quick display explains every date up to the end of baktun 22, and so does this mode.
constexpr DayCount kLatestDay = kLatestDayCount;

// What the words ask for, or the one line that says why they cannot be read.
struct ExplainRequest {
    // Set at once for a Long Count or --day; for --jdn it stays empty until RunExplain has taken
    // off the correlation.
    std::optional<DayCount> day;
    std::optional<std::int64_t> jdn;
    std::optional<std::int32_t> correlation;
    std::optional<std::string> spelling;
    // Empty means the words could be read; RunExplain uses the other fields only then.
    std::string error;
};

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Takes an optional sign and 1 to 12 digits, leading zeros included. An empty string or a bare
// sign is refused because the index already stands at the end. Twelve digits keep the sum, and the
// later subtraction of the correlation, far inside 64 bits.
std::optional<std::int64_t> WholeNumber(std::string_view s) {
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
    if (i == s.size() || s.size() - i > 12) return std::nullopt;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

// A Long Count as the screens write it, "9.12.11.5.18" or "09.12.11.05.18", with "*" in front
// for a date before the base; gives its day count or the reason it is no date.
std::optional<DayCount> ParseLongCount(std::string_view text, std::string& error) {
    // Kept with its blanks and star so that the messages quote the word as typed.
    const std::string_view original = text;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const bool star = !text.empty() && text.front() == '*';
    if (star) text.remove_prefix(1);
    int places[5] = {};
    std::size_t count = 0;
    std::size_t start = 0;
    // Setting start to one past the size marks that the last part ran to the end of the text.
    // "9.12.11.5.18" has 12 characters and leaves start at 13; with a trailing dot it has 13
    // characters but start is 13 and not 14, so the check below refuses it, as it does a sixth
    // place.
    while (count < 5) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string_view::npos) {
            break;
        }
        // The test above leaves only one or two digits, so std::stoi cannot throw here.
        places[count++] = std::stoi(std::string(part));
        if (dot == std::string_view::npos) {
            start = text.size() + 1;
            break;
        }
        start = dot + 1;
    }
    if (count != 5 || start != text.size() + 1) {
        error = Quoted(original) +
                " is not a Long Count (five places such as 9.12.11.5.18, or *12.19.19.17.19 for a "
                "date before the base)";
        return std::nullopt;
    }
    struct Range { const char* name; int top; };
    // A star lowers the top baktun from 22 to 12. The uinal stops at 17 because 18 uinals make a
    // tun.
    const Range ranges[] = {{"baktun", star ? 12 : 22}, {"katun", 19}, {"tun", 19}, {"uinal", 17},
                            {"kin", 19}};
    for (std::size_t i = 0; i < 5; ++i) {
        if (places[i] > ranges[i].top) {
            error = "the " + std::string(ranges[i].name) + " of " + Quoted(original) +
                    " is out of range (0 to " + std::to_string(ranges[i].top) + ")";
            return std::nullopt;
        }
    }
    // The star becomes a minus on each place, so *12.19.19.17.19 is held as -12, -19, -19, -17,
    // -19. Zero has no sign: *0.0.0.0.0 would look just like the base date, which is why the star
    // form is tested afterwards.
    const int sign = star ? -1 : 1;
    const LongCount lc{static_cast<std::int16_t>(sign * places[0]), static_cast<std::int16_t>(sign * places[1]),
                       static_cast<std::int16_t>(sign * places[2]), static_cast<std::int16_t>(sign * places[3]),
                       static_cast<std::int16_t>(sign * places[4])};
    if (star && !IsStarForm(lc)) {
        error = Quoted(original) + " is before *00.00.00.00.01, the earliest date";
        return std::nullopt;
    }
    return LongCountToDayCount(lc);
}

// Reads the words from left to right and stops at the first error, so a single message is
// reported. A repeated --correlation or --spelling replaces the earlier one, while a second date
// is an error.
ExplainRequest ReadArguments(const std::vector<std::string>& args) {
    ExplainRequest req;
    int dates = 0;
    for (std::size_t i = 0; i < args.size() && req.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--explain" || a == "--no-title") continue;  // the mode's word; no title here
        const bool takesValue = a == "--day" || a == "--jdn" || a == "--correlation" || a == "--spelling";
        if (takesValue && i + 1 >= args.size()) {
            req.error = a + " needs a value";
            break;
        }
        if (a == "--day" || a == "--jdn") {
            ++dates;
            // The value is taken without being looked at as an option, so the minus in "--day -5"
            // does no harm.
            const std::string& v = args[++i];
            const auto n = WholeNumber(v);
            if (!n) {
                req.error = a + " needs a whole number, not " + Quoted(v);
            } else if (a == "--day") {
                // Compared as a 64-bit number before the cast, so a value too large for DayCount
                // is refused and not cut down.
                if (*n < EarliestDayCount() || *n > kLatestDay) {
                    req.error = "day " + v + " is outside the dates the program knows (" +
                                std::to_string(EarliestDayCount()) + " to " + std::to_string(kLatestDay) + ")";
                } else {
                    req.day = static_cast<DayCount>(*n);
                }
            } else {
                // No range check yet: the correlation may still follow in a later word or come
                // from the profile.
                req.jdn = *n;
            }
        } else if (a == "--correlation") {
            const std::string& v = args[++i];
            if (v == "584283" || v == "584285") {
                req.correlation = v == "584283" ? kGmtCorrelation : kGmt2Correlation;
            } else {
                req.error = "--correlation must be 584283 or 584285, not " + Quoted(v);
            }
        } else if (a == "--spelling") {
            const std::string& v = args[++i];
            if (v == "OLD" || v == "NEW") {
                req.spelling = v;
            } else {
                req.error = "--spelling must be OLD or NEW, not " + Quoted(v);
            }
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" does not come here; it goes to the Long Count reader, which refuses it.
            req.error = "unknown option " + Quoted(a) + " (tunk3 --help lists the options)";
        } else {
            ++dates;
            if (const auto n = ParseLongCount(a, req.error)) req.day = *n;
        }
    }
    // Every way of naming a date adds to the same count, so "--day 5 --jdn 6" gives 2 and is
    // refused. A request without an error therefore has exactly one of day and jdn set.
    if (req.error.empty() && dates == 0) {
        req.error = "--explain needs a date: a Long Count such as 9.12.11.5.18, --day N or --jdn N";
    } else if (req.error.empty() && dates > 1) {
        req.error = "--explain takes one date, not " + std::to_string(dates);
    }
    return req;
}

}  // namespace

int RunExplain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::filesystem::path& folder) {
    ExplainRequest req = ReadArguments(args);
    if (!req.error.empty()) {
        err << "tunk3: " << req.error << "\n";
        return 2;
    }

    Settings settings;
    // With both options given the profile is not opened at all, so an unreadable one causes no
    // warning.
    if (!req.correlation || !req.spelling) {
        const std::filesystem::path profile = folder / kProfileName;
        std::error_code ec;
        if (std::filesystem::exists(profile, ec) && !ReadProfileSettings(profile, settings)) {
            // Drops whatever a failed read may have left behind, so the defaults apply as a whole.
            settings = Settings{};
            err << "tunk3: " << kProfileName << " cannot be read; the default settings are used\n";
        }
    }
    if (req.correlation) settings.jdnCorrelation = *req.correlation;
    if (req.spelling) settings.spellingStyle = *req.spelling;

    if (req.jdn) {
        // With a correlation of 584283, JDN 584283 is day 0; with 584285 the same JDN is day -2.
        // The limits in the message have the correlation added back, so they read as JDNs.
        const std::int64_t n = *req.jdn - settings.jdnCorrelation;
        if (n < EarliestDayCount() || n > kLatestDay) {
            err << "tunk3: JDN " << *req.jdn << " is outside the dates the program knows ("
                << std::int64_t{EarliestDayCount()} + settings.jdnCorrelation << " to "
                << std::int64_t{kLatestDay} + settings.jdnCorrelation << ")\n";
            return 2;
        }
        req.day = static_cast<DayCount>(n);
    }

    // The window reads places off the screen without their era mark; here the date is known
    // exactly, so a day before the base is shown in its star form and every value is counted
    // from the day itself rather than from the span of its places.
    const NameTables names = NamesForSpelling(settings.spellingStyle);
    for (std::string line : ComposeQuickDisplayLinesForDay(*req.day, names, settings.jdnCorrelation)) {
        // For a line of blanks the search returns npos, and npos + 1 wraps to 0, so the whole line
        // is erased and an empty one is printed.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << "\n";
    }
    return 0;
}

std::string ExplainUsage() {
    return "tunk3 --explain DATE [--correlation 584283|584285] [--spelling OLD|NEW]\n"
           "  DATE is a Long Count such as 9.12.11.5.18 or 09.12.11.05.18, with * in front for\n"
           "  a date before the base (*12.19.19.17.19 is the day before 00.00.00.00.00),\n"
           "  or --day N (a day count, negative before the base) or --jdn N (a Julian Day Number).\n"
           "  Prints what the LC quick display shows for the date. The correlation and the\n"
           "  spelling default to those of TUNK3.PRO in the current folder.\n";
}

}  // namespace tunk

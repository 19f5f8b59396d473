#include "calendar/western.h"

#include <cmath>
#include <cstdlib>

#include "calendar/arith.h"
#include "calendar/text_number.h"

namespace tunk {

const std::array<std::string, 13> kWesternMonthNames{
    "JANUARY", "FEBRUARY", "MARCH   ", "APRIL   ", "MAY     ", "JUNE    ", "JULY    ",
    "AUGUST  ", "SEPTEMBER", "OCTOBER ", "NOVEMBER", "DECEMBER", "JANUARY"};
const std::array<int, 13> kWesternMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
// Entry i is (13 * i) mod 20: the day-name index minus the day number in the i-th run of
// thirteen days of the 260-day count.
const std::array<int, 20> kTzolkinRunOffset{0,  13, 6, 19, 12, 5,  18, 11, 4, 17,
                                            10, 3,  16, 9, 2,  15, 8,  1,  14, 7};

namespace {

// JDN of 1 January of the astronomical year 0 in the Julian calendar.
constexpr std::int32_t kJulianYearZero = 1'721'058;
// JDN of 1 March of the astronomical year 0 in the proleptic Gregorian calendar.
constexpr std::int64_t kGregorianMarchYearZero = 1'721'120;

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string_view TextAt(FieldTexts texts, int i) {
    if (i < 1 || static_cast<std::size_t>(i) > texts.size()) return {};
    return texts[static_cast<std::size_t>(i - 1)];
}

std::string_view LastChars(std::string_view s, std::size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}

// Julian calendar, counted in quarter days from 1 January of year 0; exact in double for every
// day count of the system (the products are multiples of 0.25 far below 2^52).
WesternDate JulianDate(std::int64_t jdn) {
    const double x = static_cast<double>(jdn - kJulianYearZero);
    const double year = std::floor(x / 365.25);
    double r = x - 365.25 * year;  // a multiple of 0.25 in [0, 365.75)
    if (r != std::floor(r)) r = std::floor(r) + 1;
    const auto y = static_cast<std::int64_t>(year);
    const bool leap = FloorMod(y, 4) == 0;
    if (leap && r == 59) return {static_cast<std::int16_t>(y), kWesternMonthNames[1], 29};
    // r is 0 = 1 January in a leap year and 1 = 1 January otherwise; the leap day is skipped
    // by moving the leap year's days before 1 March one on.
    int q = static_cast<int>(r) + (leap && r < 60 ? 1 : 0);
    int m = 0;
    while (q > kWesternMonthDays[static_cast<std::size_t>(m)]) {
        q -= kWesternMonthDays[static_cast<std::size_t>(m)];
        ++m;
    }
    return {static_cast<std::int16_t>(y), kWesternMonthNames[static_cast<std::size_t>(m)],
            static_cast<std::int16_t>(q)};
}

// Proleptic Gregorian calendar after Hinnant's civil_from_days: years begin on 1 March so the
// leap day ends the year, and 400-year eras of 146 097 days make the division exact.
WesternDate GregorianDate(std::int64_t jdn) {
    const std::int64_t z = jdn - kGregorianMarchYearZero;     // days since 1 March 0
    const std::int64_t era = FloorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;                // [0, 146096]
    const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;  // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);  // [0, 365], 0 = 1 March
    const std::int64_t mp = (5 * doy + 2) / 153;               // [0, 11], 0 = March
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;     // [1, 31]
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;      // [1, 12]
    std::int64_t year = era * 400 + yoe + (month <= 2 ? 1 : 0);
    if (year <= 0) --year;  // historical numbering: astronomical 0 is 1 BC
    return {static_cast<std::int16_t>(year), kWesternMonthNames[static_cast<std::size_t>(month - 1)],
            static_cast<std::int16_t>(day)};
}

}  // namespace

DateFormat DateFormatOf(std::string_view dateFormat) {
    return !dateFormat.empty() && dateFormat.front() == 'G' ? DateFormat::Gregorian
                                                            : DateFormat::Julian;
}

WesternDate DayCountToWesternDate(DayCount n, const CalendarSettings& s) {
    const std::int64_t jdn = std::int64_t{n} + s.jdnCorrelation;
    return s.dateFormat == DateFormat::Julian ? JulianDate(jdn) : GregorianDate(jdn);
}

WesternDate LongCountToWesternDate(const LongCount& lc, const CalendarSettings& s) {
    return DayCountToWesternDate(LongCountToDayCount(lc), s);
}

std::optional<LongCount> WesternDateToLongCount(int year, std::string_view monthText, int day,
                                                const CalendarSettings& s) {
    const bool gregorian = s.dateFormat == DateFormat::Gregorian;
    if (gregorian && year == 0) return std::nullopt;
    if (gregorian && year < 0) ++year;  // historical BC to astronomical

    const std::string_view text = Trimmed(monthText);
    int month = 0;
    for (int m = 1; m <= 12 && month == 0; ++m) {
        const std::string& name = kWesternMonthNames[static_cast<std::size_t>(m - 1)];
        if (name.compare(0, text.size(), text) == 0 && text.size() <= name.size()) month = m;
    }
    if (text.empty() || month == 0) return std::nullopt;

    int q = day;
    for (int m = 1; m < month; ++m) q += kWesternMonthDays[static_cast<std::size_t>(m - 1)];
    const bool leapYear = FloorMod(year, 4) == 0;
    const int qJulian = leapYear && month <= 2 ? q - 1 : q;
    std::int64_t jdn =
        static_cast<std::int64_t>(std::floor((year + 4712) * 365.25 + qJulian));  // exact
    if (gregorian) {
        const std::int64_t marchYear = month <= 2 ? year - 1 : year;
        const std::int64_t c = FloorDiv(marchYear, 100);
        jdn -= c - FloorDiv(c, 4) - 2;  // the centuries the Gregorian rule leaves out
    }
    const std::int64_t n = jdn - s.jdnCorrelation;

    // Written as the traditional count writes it: a day before the base is counted back from
    // 13.00.00.00.00 without era mark, and baktun 0 is written 13.
    std::int64_t m = n;
    if (n < 0) {
        m = 1'872'000 + n;
        if (m < 0) m += 1'872'000;
    }
    LongCount lc = DayCountToLongCount(static_cast<DayCount>(m));
    if (lc.baktun == 0) lc.baktun = 13;
    return lc;
}

WesternDateFields ReadWesternDateFields(FieldTexts texts, int i) {
    WesternDateFields f;
    const std::string_view month = TextAt(texts, i);
    const auto first = month.find_first_not_of(' ');
    f.month = first == std::string_view::npos ? std::string{} : std::string{month.substr(first)};
    f.day = TextInt(LastChars(TextAt(texts, i + 1), 2));
    f.year = TextInt(LastChars(TextAt(texts, i + 3), 5));
    if (TextAt(texts, i + 2) == "-") f.year = -f.year;
    return f;
}

std::string FormatWesternDate(const WesternDate& date, const CalendarSettings& s) {
    auto rightAligned = [](long long v, std::size_t width) {
        std::string t = std::to_string(v);
        return t.size() < width ? std::string(width - t.size(), ' ') + t : t;
    };
    std::string month = date.month.substr(0, 3);
    month.resize(3, ' ');
    const long long year = std::llabs(date.year);
    std::string era;
    if (s.dateFormat == DateFormat::Gregorian) {
        era = date.year <= 0 ? " BC" : "     ";
    } else {
        era = date.year < 0 ? "-  " : "   ";
    }
    return rightAligned(date.day, 2) + " " + month + rightAligned(year, 5) + era;
}

}  // namespace tunk

#include "calendar/text_number.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace tunk {

double TextValue(std::string_view text) {
    // Gather the number's characters with the blanks dropped, then let from_chars read them:
    // it is exact and, unlike strtod, does not follow the locale's decimal point.
    std::string number;
    bool signSeen = false, pointSeen = false;
    for (const char c : text) {
        if (c == ' ') continue;
        if ((c == '-' || c == '+') && !signSeen && number.empty()) {
            signSeen = true;
            if (c == '-') number += '-';
        } else if (c >= '0' && c <= '9') {
            signSeen = true;  // a sign after the first digit ends the number
            number += c;
        } else if (c == '.' && !pointSeen) {
            signSeen = pointSeen = true;
            number += c;
        } else {
            break;
        }
    }
    if (number.find_first_of("0123456789") == std::string::npos) return 0.0;
    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    (void)ptr;
    return value;
}

long long RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return LLONG_MAX;
    if (v <= -9.2e18) return LLONG_MIN;
    const double low = std::floor(v);
    const double rest = v - low;  // exact: v and low share their binade or low is 0
    long long r = static_cast<long long>(low);
    if (rest > 0.5 || (rest == 0.5 && (r % 2 != 0))) ++r;
    return r;
}

int TextInt(std::string_view text) {
    const long long v = RoundHalfEven(TextValue(text));
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::string NumberText(long long v) {
    return v >= 0 ? " " + std::to_string(v) : std::to_string(v);
}

}  // namespace tunk

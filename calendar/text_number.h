#pragma once
// Reading numbers from field and file texts the way the screens define it: blanks are skipped
// anywhere, an optional sign, digits with an optional decimal point, and the number ends at the
// first character that cannot continue it; a text without a number reads as 0.
#include <string>
#include <string_view>

namespace tunk {

double TextValue(std::string_view text);
// Rounded to the nearest integer, halves to even (as the profile and the fields round).
long long RoundHalfEven(double v);
// TextValue rounded half to even and clamped to the int range.
int TextInt(std::string_view text);
// The last n characters of s (all of s when it is shorter): the fields read their numbers there.
inline std::string_view LastChars(std::string_view s, std::size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}
// Decimal text with one leading blank for values of 0 or more: " 584285", "-3".
std::string NumberText(long long v);

}  // namespace tunk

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
// Decimal text with one leading blank for values of 0 or more: " 584285", "-3".
std::string NumberText(long long v);

}  // namespace tunk

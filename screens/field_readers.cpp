/*
 * Turns the texts of a screen's fields into Long Counts, day counts, Calendar Rounds and western
 * dates. The field readers take a 1-based index and fetch consecutive texts through TextAt, so an
 * index outside the screen reads as an empty text. Printed Long Counts take two steps instead:
 * SplitLongCountText cuts the line into places, then LongCountTextToLongCount reads their numbers.
 */
#include "screens/field_readers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "calendar/text_number.h"

namespace tunk {
namespace {

std::int16_t ClampPlace(long long v) {
    return static_cast<std::int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}

// The first `width` characters of s, padded with blanks: the names as the fields give them.
std::string PaddedCut(std::string_view s, std::size_t width) {
    // Six-column names lose their last character here: "KUMK'U" becomes "KUMK'" and "AHAW  "
    // becomes "AHAW ".
    std::string t{s.substr(0, width)};
    t.resize(width, ' ');
    return t;
}

}  // namespace

std::string_view TextAt(FieldTexts texts, int i) {
    if (i < 1 || static_cast<std::size_t>(i) > texts.size()) return {};
    return texts[static_cast<std::size_t>(i - 1)];
}

LongCount ReadLongCountFields(FieldTexts texts, int i) {
    const std::string_view first = TextAt(texts, i);
    const int sign = !first.empty() && first.front() == '*' ? -1 : 1;
    auto place = [&](std::string_view text) {
        return ClampPlace(sign * RoundHalfEven(TextValue(text)));
    };
    // The first text may be three characters with the era mark in front, so only its last two are
    // the baktun: "*12" gives -12, and a following "19" gives -19.
    return {place(LastChars(first, 2)), place(TextAt(texts, i + 1)), place(TextAt(texts, i + 2)),
            place(TextAt(texts, i + 3)), place(TextAt(texts, i + 4))};
}

DayCount ReadDayCountField(FieldTexts texts, int i) {
    const long long v = RoundHalfEven(TextValue(LastChars(TextAt(texts, i), 8)));
    return static_cast<DayCount>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

CalendarRound ReadCalendarRoundFields(FieldTexts texts, int i) {
    auto small = [](std::string_view t) {
        const int v = TextInt(t);
        return static_cast<std::int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
    };
    return {small(TextAt(texts, i)), PaddedCut(TextAt(texts, i + 1), 5), small(TextAt(texts, i + 2)),
            PaddedCut(TextAt(texts, i + 3), 5)};
}

WesternDateFields ReadWesternDateFields(FieldTexts texts, int i) {
    WesternDateFields f;
    const std::string_view month = TextAt(texts, i);
    const auto first = month.find_first_not_of(' ');
    // Only leading blanks go; "JANUARY " keeps its trailing one, and an all-blank month becomes
    // empty.
    f.month = first == std::string_view::npos ? std::string{} : std::string{month.substr(first)};
    f.day = TextInt(LastChars(TextAt(texts, i + 1), 2));
    f.year = TextInt(LastChars(TextAt(texts, i + 3), 5));
    if (TextAt(texts, i + 2) == "-") f.year = -f.year;
    return f;
}

LongCountText SplitLongCountText(std::string_view text) {
    LongCountText t;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::size_t at = 3 * k;
        // Places start at offsets 0, 3, 6, 9 and 12. They are views into the caller's text, which
        // must outlive the result.
        t.places[k] = at < text.size() ? text.substr(at, 2) : std::string_view{};
    }
    // The length test comes first so that the dot positions are not read past the end of a short
    // text.
    t.dotted = text.size() >= kLongCountTextWidth && text[2] == '.' && text[5] == '.' &&
               text[8] == '.' && text[11] == '.';
    return t;
}

LongCount LongCountTextToLongCount(const LongCountText& text) {
    auto place = [&](std::size_t k) { return static_cast<std::int16_t>(TextInt(text.places[k])); };
    return {place(0), place(1), place(2), place(3), place(4)};
}

}  // namespace tunk

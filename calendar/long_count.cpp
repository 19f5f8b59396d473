#include "calendar/long_count.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "calendar/text_number.h"

namespace tunk {
namespace {

constexpr std::int32_t kThirteenBaktuns = 1'872'000;

// Places beyond 16 bits are outside the system's range; wrap as the 16-bit places would.
std::int16_t Narrow(std::int64_t v) { return static_cast<std::int16_t>(v); }

std::int16_t ClampPlace(long long v) {
    return static_cast<std::int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}

LongCount Negated(const LongCount& lc) {
    return {Narrow(-lc.baktun), Narrow(-lc.katun), Narrow(-lc.tun), Narrow(-lc.uinal),
            Narrow(-lc.kin)};
}

// The span in 64 bits, so that out-of-range places wrap instead of overflowing.
std::int64_t Span64(const LongCount& lc) {
    return 144'000LL * lc.baktun + 7'200LL * lc.katun + 360LL * lc.tun + 20LL * lc.uinal + lc.kin;
}

std::string_view TextAt(FieldTexts texts, int i) {
    if (i < 1 || static_cast<std::size_t>(i) > texts.size()) return {};
    return texts[static_cast<std::size_t>(i - 1)];
}

std::string_view LastChars(std::string_view s, std::size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}

// Digits of |v|, zero-padded to `width`, of a longer number the last `width` digits.
std::string PaddedDigits(std::int64_t v, std::size_t width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits.substr(digits.size() - width);
}

}  // namespace

DayCount EarliestDayCount() { return LongCountToDayCount({0, 0, 0, 0, -1}); }

bool IsStarForm(const LongCount& lc) {
    return lc.baktun < 0 || lc.katun < 0 || lc.tun < 0 || lc.uinal < 0 || lc.kin < 0;
}

DayCount LongCountToDayCount(const LongCount& lc) {
    const std::int64_t span = Span64(lc);
    return static_cast<DayCount>(IsStarForm(lc) ? -span - kThirteenBaktuns : span);
}

std::int32_t DistanceSpan(const LongCount& lc) { return static_cast<std::int32_t>(Span64(lc)); }

// Day 0 is 00.00.00.00.00; a star form names a day of the preceding thirteen baktuns.
LongCount DayCountToLongCount(DayCount n) {
    // [1, 1 871 999] for every accepted n < 0; floor division keeps the places in their ranges
    // (and the result defined) even below the earliest day.
    const std::int64_t x = n < 0 ? std::int64_t{n} + kThirteenBaktuns : n;
    const std::int64_t baktun = x >= 0 ? x / 144'000 : -((-x + 143'999) / 144'000);
    std::int64_t r = x - 144'000 * baktun;  // 0..143 999
    LongCount lc{Narrow(baktun), Narrow(r / 7'200), 0, 0, 0};
    r %= 7'200;
    lc.tun = Narrow(r / 360);
    r %= 360;
    lc.uinal = Narrow(r / 20);
    lc.kin = Narrow(r % 20);
    return n < 0 ? Negated(lc) : lc;
}

void AddDistanceNumber(LongCount& lc, const LongCount& dist) {
    lc = DayCountToLongCount(
        static_cast<DayCount>(std::int64_t{LongCountToDayCount(lc)} + DistanceSpan(dist)));
}

std::optional<LongCount> SubtractDistanceNumber(const LongCount& lc, const LongCount& dist) {
    const std::int64_t r = std::int64_t{LongCountToDayCount(lc)} - DistanceSpan(dist);
    if (r < EarliestDayCount()) return std::nullopt;
    return DayCountToLongCount(static_cast<DayCount>(r));
}

LongCount ReadLongCountFields(FieldTexts texts, int i) {
    const std::string_view first = TextAt(texts, i);
    const int sign = !first.empty() && first.front() == '*' ? -1 : 1;
    auto place = [&](std::string_view text) {
        return ClampPlace(sign * RoundHalfEven(TextValue(text)));
    };
    return {place(LastChars(first, 2)), place(TextAt(texts, i + 1)), place(TextAt(texts, i + 2)),
            place(TextAt(texts, i + 3)), place(TextAt(texts, i + 4))};
}

DayCount ReadDayCountField(FieldTexts texts, int i) {
    const long long v = RoundHalfEven(TextValue(LastChars(TextAt(texts, i), 8)));
    return static_cast<DayCount>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

std::string FormatLongCount(const LongCount& lc) {
    std::string s(1, IsStarForm(lc) ? '*' : ' ');
    for (const std::int16_t place : {lc.baktun, lc.katun, lc.tun, lc.uinal, lc.kin}) {
        if (s.size() > 1) s += '.';
        s += PaddedDigits(place, 2);
    }
    return s;
}

std::string FormatDayCount(DayCount n) {
    return n >= 0 ? PaddedDigits(n, 8) : "-" + PaddedDigits(n, 7);
}

}  // namespace tunk

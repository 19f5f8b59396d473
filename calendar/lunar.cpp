#include "calendar/lunar.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calendar/arith.h"
#include "calendar/text_number.h"

namespace tunk {
namespace {

constexpr std::int32_t kReferenceSpan = 1'386'112;  // 09.12.10.05.12: age 19.0, 1, F
constexpr double kLunation = 29.530588;             // held in double for the count of lunations
constexpr float kWrapLength = 29.5f;
constexpr float kReferenceAge = 19.0f;

constexpr std::array<const char*, 4> kDirections{"Yellow/South", "Black/West", "White/North",
                                                 "Red/East"};

// The last character of a number's decimal text: a negative value loses its sign.
char LastDigit(long long v) { return std::to_string(v).back(); }

}  // namespace

LunarData ComputeLunarData(const LongCount& lc) {
    LunarData data;
    // The tun and higher places are multiples of 9 days, as is 1 872 000, so this is the day's
    // place in the nine-day cycle in both forms.
    const int nine = (20 * std::abs(lc.uinal) + std::abs(lc.kin)) % 9;
    data.g = static_cast<float>(nine == 0 ? 9 : nine);

    // Counted from the day count, the date's real position in time: for a star form this is
    // the day before the base for *12.19.19.17.19, not the plain span of its negated places
    // (which would put it near the earliest day). Ordinary forms are the same either way.
    const std::int32_t c = LongCountToDayCount(lc);
    if (c == kReferenceSpan) {
        data.moonAge = kReferenceAge;
        data.moonNumber = 1;
        data.moonLetter = 'F';
        return data;
    }
    const bool before = c < kReferenceSpan;
    const std::int64_t d = std::llabs(std::int64_t{c} - kReferenceSpan);
    // Single precision from here on, as the printed tenths of far dates depend on it.
    const float q = static_cast<float>(static_cast<double>(d) / kLunation);
    const float whole = std::floor(q);
    const float sixth = q / 6.0f;
    const auto m = static_cast<int>(whole - 6.0f * std::floor(sixth));  // 0..5
    int n = before ? 1 - m : m + 1;
    if (n < 1) n += 6;
    if (n > 6) n -= 6;
    const float f = static_cast<float>(static_cast<double>(q - whole) * kLunation);
    float a = 0;
    if (before) {
        a = kReferenceAge - f;
        if (a < 1.0f) {
            a = a + kWrapLength;
            --n;
        }
        if (n < 1) n += 6;
    } else {
        a = f + kReferenceAge;
        if (a > kWrapLength) {
            a = a - kWrapLength;
            ++n;
        }
        if (n > 6) n -= 6;
    }
    float s = std::floor(sixth);
    if (!before && sixth != s) s += 1.0f;
    const auto groups = static_cast<long long>(s) % 3;
    int j = before ? 1 - static_cast<int>(groups) : static_cast<int>(groups) + 1;
    if (j <= 0) j += 3;
    data.moonAge = a;
    data.moonNumber = static_cast<std::int16_t>(n);
    data.moonLetter = "FYS"[j - 1];
    return data;
}

std::string FormatMoonAge(float age) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%4.1f", static_cast<double>(age));
    return buffer;
}

std::string FormatLunarLine(const LunarData& data) {
    std::string s = "G ";
    s += LastDigit(static_cast<long long>(data.g));
    s += FormatMoonAge(data.moonAge);
    s += "D C";
    s += LastDigit(data.moonNumber);
    s += data.moonLetter;
    return s;
}

Station819 Find819Station(std::int32_t v) {
    const std::int64_t x = std::int64_t{v} + 2'460;
    const std::int64_t number = FloorDiv(x, 819);
    Station819 st;
    st.number = static_cast<std::int16_t>(number);
    st.day = static_cast<std::int32_t>(819 * number - 2'460);
    st.direction = kDirections[static_cast<std::size_t>(FloorMod(number, 4))];
    st.daysSince = static_cast<std::int32_t>(std::int64_t{v} - st.day);
    return st;
}

}  // namespace tunk

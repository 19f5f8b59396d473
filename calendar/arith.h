#pragma once
// Floor division and remainders: C++ / and % truncate toward zero, which is wrong for the
// negative day counts before the base of the count.
#include <cstdint>

namespace tunk {

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
// Never negative for a positive divisor.
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - b * FloorDiv(a, b); }
// 1..n instead of 0..n-1.
constexpr std::int64_t Amod(std::int64_t a, std::int64_t n) { return FloorMod(a - 1, n) + 1; }

}  // namespace tunk

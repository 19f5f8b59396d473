/*
 * Converts letters and digits to PC Alt scan codes and back: a character's place in its row string
 * is added to the row's first code, so the strings and the ranges in LetterOfAltScanCode must
 * change together.
 */
#include "ui/key_event.h"

#include <cctype>
#include <cstring>

namespace tunk {

namespace {
// PC keyboard rows: Q..P are 16..25, A..L 30..38, Z..M 44..50; Alt+1..Alt+0 are 120..129.
constexpr const char* kRowQ = "QWERTYUIOP";
constexpr const char* kRowA = "ASDFGHJKL";
constexpr const char* kRowZ = "ZXCVBNM";
constexpr const char* kDigits = "1234567890";
}  // namespace

std::uint8_t AltScanCode(char letter) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // strchr also finds the terminating null, so 0 would otherwise match at the end of kRowQ and
    // yield 26.
    if (c == 0) return 0;
    if (const char* p = std::strchr(kRowQ, c)) return static_cast<std::uint8_t>(16 + (p - kRowQ));
    if (const char* p = std::strchr(kRowA, c)) return static_cast<std::uint8_t>(30 + (p - kRowA));
    if (const char* p = std::strchr(kRowZ, c)) return static_cast<std::uint8_t>(44 + (p - kRowZ));
    if (const char* p = std::strchr(kDigits, c)) return static_cast<std::uint8_t>(120 + (p - kDigits));
    return 0;
}

char LetterOfAltScanCode(std::uint8_t scan) {
    if (scan >= 16 && scan <= 25) return kRowQ[scan - 16];
    if (scan >= 30 && scan <= 38) return kRowA[scan - 30];
    if (scan >= 44 && scan <= 50) return kRowZ[scan - 44];
    // 129 gives index 9, the '0' that ends kDigits.
    if (scan >= 120 && scan <= 129) return kDigits[scan - 120];
    return 0;
}

}  // namespace tunk

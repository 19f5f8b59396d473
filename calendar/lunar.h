#pragma once
// Lunar data counted from the reference 09.12.10.05.12, and the 819-day station.
#include <cstdint>
#include <string>

#include "calendar/long_count.h"

namespace tunk {

struct LunarData {
    float g = 9;             // nine-day cycle, 1-9
    float moonAge = 19.0f;   // single precision, about 0 to 30.5
    std::int16_t moonNumber = 1;  // 1-6
    char moonLetter = 'F';   // F, Y or S
};

LunarData ComputeLunarData(const LongCount& lc);
// 12 characters: "G 419.0D C1F".
std::string FormatLunarLine(const LunarData& data);
// "##.#": the moon age right-aligned in four characters with one decimal.
std::string FormatMoonAge(float age);

struct Station819 {
    std::int16_t number = 0;
    std::int32_t day = 0;      // the station day count
    std::string direction;     // "Yellow/South", "Black/West", "White/North", "Red/East"
    std::int32_t daysSince = 0;  // 0-818
};
Station819 Find819Station(std::int32_t v);

}  // namespace tunk

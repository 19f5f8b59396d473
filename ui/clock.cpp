/*
 * Reads the local date and second afresh on each call, and sleeps by blocking the calling thread.
 */
#include "ui/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace tunk {

CivilDate SystemClock::Today() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int SystemClock::SecondsOfMinute() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // A leap second, reported as 60, becomes 0 to stay within 0-59.
    return local.tm_sec % 60;
}

void SystemClock::SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace tunk

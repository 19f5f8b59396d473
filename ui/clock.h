#pragma once
// Today's date and the time of day, behind an interface so tests can fix them.
#include <cstdint>

namespace tunk {

struct CivilDate {
    int year = 1993, month = 12, day = 24;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual CivilDate Today() const = 0;
    virtual int SecondsOfMinute() const = 0;  // 0-59
    virtual void SleepMs(int ms) = 0;
};

class SystemClock : public Clock {
public:
    CivilDate Today() const override;
    int SecondsOfMinute() const override;
    void SleepMs(int ms) override;
};

// A clock that only moves when slept on: each SleepMs advances it.
class FakeClock : public Clock {
public:
    CivilDate today{1993, 12, 24};
    std::int64_t nowMs = 0;
    std::int64_t totalSleptMs = 0;
    CivilDate Today() const override { return today; }
    int SecondsOfMinute() const override { return static_cast<int>((nowMs / 1000) % 60); }
    void SleepMs(int ms) override { nowMs += ms; totalSleptMs += ms; }
};

}  // namespace tunk

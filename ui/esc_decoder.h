#pragma once
// Turns the bytes a terminal sends into key events. Esc is also the first byte of Alt + letter
// and of the escape sequences of keys the terminal database did not translate, so a lone Esc
// can only be told apart by waiting a little. Time is passed in, so the decoder is tested
// without a clock.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/key_event.h"

namespace tunk {

class EscDecoder {
public:
    // How long a lone Esc waits for a following byte before it counts as Esc.
    static constexpr int kEscDelayMs = 50;

    // Feeds one byte received at nowMs; appends the events it completes to `out`.
    void Feed(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);
    // Feeds a key the terminal library decoded itself: a pending Esc is finished first.
    void FeedKey(const KeyEvent& key, std::int64_t nowMs, std::vector<KeyEvent>& out);
    // No byte came until nowMs: finishes a pending Esc (or drops a half sequence) once the
    // delay has passed.
    void Expire(std::int64_t nowMs, std::vector<KeyEvent>& out);
    // Milliseconds until Expire would act; -1 when nothing is pending.
    int MsUntilExpiry(std::int64_t nowMs) const;
    bool Pending() const { return state_ != State::kIdle; }

private:
    enum class State : std::uint8_t { kIdle, kEsc, kCsi, kSs3 };
    void FinishCsi(std::uint8_t final, std::vector<KeyEvent>& out) const;

    State state_ = State::kIdle;
    std::int64_t startMs_ = 0;
    std::string params_;  // the parameter bytes of an Esc [ sequence
};

// An ordinary byte as the key tables speak it: CR and LF are Enter, DEL and BS are Backspace.
KeyEvent ByteToKey(std::uint8_t byte);

}  // namespace tunk

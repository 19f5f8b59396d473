#pragma once
// Turns the bytes a terminal sends into key events. Esc is also the first byte of Alt + letter
// and of the escape sequences of keys the terminal database did not translate, so a lone Esc
// can only be told apart by waiting a little. Bytes from 0x80 up are UTF-8 in a UTF-8 locale and
// Latin-1 otherwise; a terminal whose Meta key sets the eighth bit sends Alt + letter as such a
// byte, and since no field takes accented letters, an accented Latin-1 letter reads as Alt +
// the letter it carries in its low seven bits. Time is passed in, so the decoder is tested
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
    // Whether bytes from 0x80 up are UTF-8 (else each is one Latin-1 character). Default on.
    void SetUtf8(bool utf8) { utf8_ = utf8; }

private:
    enum class State : std::uint8_t { kIdle, kEsc, kCsi, kSs3, kCsiBracket, kUtf8 };
    void FinishCsi(std::uint8_t final, std::vector<KeyEvent>& out) const;
    // Ends what is pending as if no more bytes would come.
    void Finish(std::vector<KeyEvent>& out);
    void StartHighByte(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);


    State state_ = State::kIdle;
    std::int64_t startMs_ = 0;
    std::string params_;  // the parameter bytes of an Esc [ sequence
    bool utf8_ = true;
    std::uint8_t lead_ = 0;    // kUtf8: the first byte of the character
    char32_t codePoint_ = 0;   // kUtf8: the bits gathered so far
    int continuations_ = 0;    // kUtf8: bytes still to come
};

// A character above ASCII as the key tables speak it: an accented Latin-1 letter (U+00C0 to
// U+00FF) is Alt + its seven-bit letter, what code page 437 holds is that character, the rest
// is none.
KeyEvent HighCharToKey(char32_t u);

// An ordinary byte as the key tables speak it: CR and LF are Enter, DEL and BS are Backspace.
KeyEvent ByteToKey(std::uint8_t byte);

}  // namespace tunk

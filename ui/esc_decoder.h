#pragma once
// Turns the bytes a terminal sends into key events: the sequences its description names, from
// one table, and the ECMA-48 forms of the rest. Esc is also the first byte of Alt + letter and
// of those sequences, so a lone Esc can only be told apart by waiting a little. Bytes from 0x80 up are UTF-8 in a UTF-8 locale:
// a character typed there is that character (an accented letter is a letter, which no field
// takes), never Alt + something. Outside UTF-8 they are Latin-1, unless the terminal's Meta key
// sets the eighth bit: then an accented Latin-1 letter reads as Alt + the letter it carries in
// its low seven bits. Time is passed in, so the decoder is tested without a clock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/key_event.h"

namespace tunk {

// The keys a terminal's description names, by the sequence each sends; the decoder takes them
// before the sequences it reads by their ECMA-48 form.
using KeySequences = std::map<std::string, KeyEvent, std::less<>>;

class EscDecoder {
public:
    // The sequences (each starting with Esc) of the keys the terminal's description names.
    void SetKeySequences(KeySequences keys) { keys_ = std::move(keys); }
    // How long a lone Esc waits for a following byte before it counts as Esc.
    static constexpr int kEscDelayMs = 50;
    // A bracketed paste (Esc [ 200 ~ text Esc [ 201 ~) whose end does not come within this
    // time of its last byte ends there; longer than kMaxPaste it is kept only to that length
    // and marked cut, so that it can be told from a text that fits.
    static constexpr int kPasteTimeoutMs = 1000;
    static constexpr std::size_t kMaxPaste = 256;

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
    // Outside UTF-8: whether a byte from 0x80 up is Meta + the key in its low seven bits, as
    // from a terminal whose description says it has a Meta key. Default on; never in UTF-8.
    void SetEighthBitMeta(bool meta) { eighthBitMeta_ = meta; }

private:
    enum class State : std::uint8_t { kIdle, kEsc, kCsi, kSs3, kCsiBracket, kUtf8, kPaste };
    // One step of Feed for each state: what the byte means after what came before it.
    void FeedIdle(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);
    void FeedAfterEsc(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);
    void FeedCsi(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);
    void FeedCsiBracket(std::uint8_t byte, std::vector<KeyEvent>& out);
    void FeedSs3(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);
    void FeedUtf8Continuation(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);
    void FeedPaste(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);
    void EndPaste(std::vector<KeyEvent>& out);
    int DelayMs() const { return state_ == State::kPaste ? kPasteTimeoutMs : kEscDelayMs; }

    void FinishCsi(std::uint8_t final, std::vector<KeyEvent>& out) const;
    // Ends what is pending as if no more bytes would come.
    void Finish(std::vector<KeyEvent>& out);
    void StartHighByte(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out);
    // A byte from 0x80 up that is no part of UTF-8: Latin-1, or Meta + a key.
    void TakeEightBitByte(std::uint8_t byte, std::vector<KeyEvent>& out) const;

    State state_ = State::kIdle;
    std::int64_t startMs_ = 0;
    std::string params_;  // the parameter bytes of an Esc [ sequence
    bool utf8_ = true;
    bool eighthBitMeta_ = true;
    char32_t codePoint_ = 0;   // kUtf8: the bits gathered so far
    int continuations_ = 0;    // kUtf8: bytes still to come
    KeySequences keys_;
    std::string sequence_;     // kEsc, kCsi, kSs3, kCsiBracket: the bytes from the Esc on
    std::string paste_;        // kPaste: the text so far
    bool pasteCut_ = false;    // kPaste: longer than kMaxPaste
};

// A character above ASCII as the key tables speak it: what code page 437 holds is that
// character (an accented letter included), the rest is none.
KeyEvent HighCharToKey(char32_t u);

// A byte from a Meta key that sets the eighth bit: an accented Latin-1 letter (0xC0 to 0xFF)
// is Alt + its seven-bit letter; any other byte is the Latin-1 character it is.
KeyEvent MetaByteToKey(std::uint8_t byte);

// An ordinary byte as the key tables speak it: CR and LF are Enter, DEL and BS are Backspace.
KeyEvent ByteToKey(std::uint8_t byte);

}  // namespace tunk

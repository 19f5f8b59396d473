#include "ui/esc_decoder.h"

#include <cctype>
#include <cstdlib>

namespace tunk {

namespace {

// Esc [ n ~ as xterm and the Linux console send them.
std::uint8_t TildeKey(int n) {
    switch (n) {
        case 1: case 7: return kScanHome;
        case 2: return kScanInsert;
        case 3: return kScanDelete;
        case 4: case 8: return kScanEnd;
        case 5: return kScanPgUp;
        case 6: return kScanPgDn;
        case 11: return kScanF1;
        case 12: return kScanF2;
        case 13: return kScanF3;
        case 14: return kScanF4;
        case 15: return kScanF5;
        case 21: return kScanF10;
        default: return 0;
    }
}

// The final letter of Esc [ x or Esc O x.
std::uint8_t LetterKey(std::uint8_t final) {
    switch (final) {
        case 'A': return kScanUp;
        case 'B': return kScanDown;
        case 'C': return kScanRight;
        case 'D': return kScanLeft;
        case 'H': return kScanHome;
        case 'F': return kScanEnd;
        case 'Z': return kScanShiftTab;
        case 'P': return kScanF1;
        case 'Q': return kScanF2;
        case 'R': return kScanF3;
        case 'S': return kScanF4;
        default: return 0;
    }
}

}  // namespace

KeyEvent ByteToKey(std::uint8_t byte) {
    if (byte == '\r' || byte == '\n') return KeyEvent::Char(kKeyEnter);
    if (byte == 127 || byte == 8) return KeyEvent::Char(kKeyBackspace);
    return KeyEvent::Char(byte);
}

void EscDecoder::Feed(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    Expire(nowMs, out);
    switch (state_) {
        case State::kIdle:
            if (byte == kKeyEsc) {
                state_ = State::kEsc;
                startMs_ = nowMs;
            } else {
                out.push_back(ByteToKey(byte));
            }
            return;
        case State::kEsc:
            if (byte == '[') {
                state_ = State::kCsi;
                params_.clear();
            } else if (byte == 'O') {
                state_ = State::kSs3;
            } else if (byte == kKeyEsc) {
                out.push_back(KeyEvent::Char(kKeyEsc));  // the first of two; the second waits
                startMs_ = nowMs;
            } else if (const std::uint8_t scan = AltScanCode(static_cast<char>(byte));
                       scan != 0 && std::isalnum(byte)) {
                out.push_back(KeyEvent::Extended(scan));
                state_ = State::kIdle;
            } else {
                out.push_back(KeyEvent::Char(kKeyEsc));
                out.push_back(ByteToKey(byte));
                state_ = State::kIdle;
            }
            return;
        case State::kCsi:
            if (byte >= 0x40 && byte <= 0x7E) {
                FinishCsi(byte, out);
                state_ = State::kIdle;
            } else if (byte >= 0x20 && byte < 0x40) {
                params_.push_back(static_cast<char>(byte));
            } else {
                state_ = State::kIdle;  // a broken sequence: drop it, keep the byte
                Feed(byte, nowMs, out);
            }
            return;
        case State::kSs3:
            if (const std::uint8_t scan = LetterKey(byte); scan != 0 && byte != 'Z')
                out.push_back(KeyEvent::Extended(scan));
            state_ = State::kIdle;
            return;
    }
}

void EscDecoder::FinishCsi(std::uint8_t final, std::vector<KeyEvent>& out) const {
    // Modifiers (";2" and the like) are ignored: Shift+Up is Up.
    const int first = std::atoi(params_.c_str());
    std::uint8_t scan = 0;
    if (final == '~') scan = TildeKey(first);
    else if (params_.empty() || params_[0] != '<') scan = LetterKey(final);
    if (scan != 0) out.push_back(KeyEvent::Extended(scan));
}

void EscDecoder::FeedKey(const KeyEvent& key, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    Expire(nowMs, out);
    if (state_ == State::kEsc) out.push_back(KeyEvent::Char(kKeyEsc));
    state_ = State::kIdle;
    out.push_back(key);
}

void EscDecoder::Expire(std::int64_t nowMs, std::vector<KeyEvent>& out) {
    if (state_ == State::kIdle || nowMs - startMs_ < kEscDelayMs) return;
    if (state_ == State::kEsc) out.push_back(KeyEvent::Char(kKeyEsc));
    // Esc O alone is how Alt+O arrives; a half Esc [ sequence is dropped.
    if (state_ == State::kSs3) out.push_back(KeyEvent::Extended(AltScanCode('O')));
    state_ = State::kIdle;
}

int EscDecoder::MsUntilExpiry(std::int64_t nowMs) const {
    if (state_ == State::kIdle) return -1;
    const std::int64_t left = startMs_ + kEscDelayMs - nowMs;
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace tunk

#include "ui/esc_decoder.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "ui/cp437.h"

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
        case 17: return kScanF6;
        case 18: return kScanF7;
        case 19: return kScanF8;
        case 20: return kScanF9;
        case 21: return kScanF10;
        case 23: return kScanF11;
        case 24: return kScanF12;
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

// The final of Esc O x: the cursor and function keys above, and the keypad in application
// mode (VT100 and xterm), which sends its digits and signs this way.
KeyEvent Ss3Key(std::uint8_t final, bool& known) {
    known = true;
    if (final == 'M') return KeyEvent::Char(kKeyEnter);
    if (final >= 'p' && final <= 'y') return KeyEvent::Char(static_cast<std::uint8_t>('0' + (final - 'p')));
    switch (final) {
        case 'j': return KeyEvent::Char('*');
        case 'k': return KeyEvent::Char('+');
        case 'l': return KeyEvent::Char(',');
        case 'm': return KeyEvent::Char('-');
        case 'n': return KeyEvent::Char('.');
        case 'o': return KeyEvent::Char('/');
        case 'X': return KeyEvent::Char('=');
        default: break;
    }
    if (const std::uint8_t scan = LetterKey(final); scan != 0 && final != 'Z') return KeyEvent::Extended(scan);
    known = false;
    return {};
}

}  // namespace

KeyEvent HighCharToKey(char32_t u) {
    if (const auto code = UnicodeToCp437(u)) return KeyEvent::Char(*code);
    return {};
}

KeyEvent MetaByteToKey(std::uint8_t byte) {
    if (byte >= 0xC0) {
        const auto low = static_cast<unsigned char>(byte & 0x7F);
        if (std::isalpha(low)) return KeyEvent::Extended(AltScanCode(static_cast<char>(low)));
    }
    return HighCharToKey(byte);
}

KeyEvent ByteToKey(std::uint8_t byte) {
    if (byte == '\r' || byte == '\n') return KeyEvent::Char(kKeyEnter);
    if (byte == 127 || byte == 8) return KeyEvent::Char(kKeyBackspace);
    return KeyEvent::Char(byte);
}

void EscDecoder::Feed(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    Expire(nowMs, out);
    const bool inSequence = state_ == State::kEsc || state_ == State::kCsi || state_ == State::kSs3 ||
                            state_ == State::kCsiBracket;
    if (inSequence && !keys_.empty()) {
        // A key the description names is that key, before any reading of its form: Shift+F1
        // (Esc [ 1 ; 2 P) is F13 there, not F1 with a modifier.
        sequence_.push_back(static_cast<char>(byte));
        if (const auto it = keys_.find(sequence_); it != keys_.end()) {
            out.push_back(it->second);
            state_ = State::kIdle;
            return;
        }
    }
    switch (state_) {
        case State::kIdle: FeedIdle(byte, nowMs, out); return;
        case State::kEsc: FeedAfterEsc(byte, nowMs, out); return;
        case State::kCsi: FeedCsi(byte, nowMs, out); return;
        case State::kCsiBracket: FeedCsiBracket(byte, out); return;
        case State::kSs3: FeedSs3(byte, nowMs, out); return;
        case State::kUtf8: FeedUtf8Continuation(byte, nowMs, out); return;
        case State::kPaste: FeedPaste(byte, nowMs, out); return;
    }
}

void EscDecoder::FeedIdle(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    if (byte == kKeyEsc) {
        state_ = State::kEsc;
        startMs_ = nowMs;
        sequence_.assign(1, '\x1b');
    } else if (byte >= 0x80) {
        StartHighByte(byte, nowMs, out);
    } else {
        out.push_back(ByteToKey(byte));
    }
}

// Esc [ and Esc O begin sequences, Esc + a letter or digit is Alt + it, anything else is Esc
// followed by a key of its own.
void EscDecoder::FeedAfterEsc(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    if (byte == '[') {
        state_ = State::kCsi;
        params_.clear();
    } else if (byte == 'O') {
        state_ = State::kSs3;
    } else if (byte == kKeyEsc) {
        out.push_back(KeyEvent::Char(kKeyEsc));  // the first of two; the second waits
        startMs_ = nowMs;
        sequence_.assign(1, '\x1b');
    } else if (byte >= 0x80) {
        out.push_back(KeyEvent::Char(kKeyEsc));
        state_ = State::kIdle;
        StartHighByte(byte, nowMs, out);
    } else if (const std::uint8_t scan = AltScanCode(static_cast<char>(byte));
               scan != 0 && std::isalnum(byte)) {
        out.push_back(KeyEvent::Extended(scan));
        state_ = State::kIdle;
    } else {
        out.push_back(KeyEvent::Char(kKeyEsc));
        out.push_back(ByteToKey(byte));
        state_ = State::kIdle;
    }
}

void EscDecoder::FeedCsi(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    if (byte == '~' && params_ == "200") {
        state_ = State::kPaste;  // the start of a bracketed paste
        startMs_ = nowMs;
        paste_.clear();
        pasteCut_ = false;
    } else if (byte == '[' && params_.empty()) {
        state_ = State::kCsiBracket;  // the Linux console's F1-F5: Esc [ [ A to E
    } else if (byte >= 0x40 && byte <= 0x7E) {
        FinishCsi(byte, out);
        state_ = State::kIdle;
    } else if (byte >= 0x20 && byte < 0x40) {
        params_.push_back(static_cast<char>(byte));
    } else {
        state_ = State::kIdle;  // a broken sequence: drop it, keep the byte
        Feed(byte, nowMs, out);
    }
}

void EscDecoder::FeedCsiBracket(std::uint8_t byte, std::vector<KeyEvent>& out) {
    if (byte >= 'A' && byte <= 'E') out.push_back(KeyEvent::Extended(static_cast<std::uint8_t>(kScanF1 + (byte - 'A'))));
    state_ = State::kIdle;
}

void EscDecoder::FeedSs3(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    bool known = false;
    const KeyEvent key = Ss3Key(byte, known);
    state_ = State::kIdle;
    if (known) {
        out.push_back(key);
        return;
    }
    // Alt+O typed ahead of another key: the two came in one read.
    out.push_back(KeyEvent::Extended(AltScanCode('O')));
    Feed(byte, nowMs, out);
}

void EscDecoder::FeedUtf8Continuation(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    if ((byte & 0xC0) != 0x80) {
        // Not UTF-8 after all: the broken character is dropped, the byte after it is a key of
        // its own.
        state_ = State::kIdle;
        Feed(byte, nowMs, out);
        return;
    }
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--continuations_ > 0) return;
    state_ = State::kIdle;
    if (const KeyEvent key = HighCharToKey(codePoint_); !key.Empty()) out.push_back(key);
}

void EscDecoder::StartHighByte(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    if (!utf8_) {
        TakeEightBitByte(byte, out);
        return;
    }
    int extra = 0;
    char32_t bits = 0;
    if (byte >= 0xC2 && byte <= 0xDF) extra = 1, bits = byte & 0x1F;
    else if (byte >= 0xE0 && byte <= 0xEF) extra = 2, bits = byte & 0x0F;
    else if (byte >= 0xF0 && byte <= 0xF4) extra = 3, bits = byte & 0x07;
    if (extra == 0) return;  // a byte that cannot start UTF-8 is no key
    state_ = State::kUtf8;
    startMs_ = nowMs;
    codePoint_ = bits;
    continuations_ = extra;
}

void EscDecoder::TakeEightBitByte(std::uint8_t byte, std::vector<KeyEvent>& out) const {
    const KeyEvent key = eighthBitMeta_ ? MetaByteToKey(byte) : HighCharToKey(byte);
    if (!key.Empty()) out.push_back(key);
}

void EscDecoder::FeedPaste(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    static constexpr std::string_view kEnd = "\x1b[201~";
    startMs_ = nowMs;
    paste_.push_back(static_cast<char>(byte));
    if (paste_.size() >= kEnd.size() && std::string_view(paste_).substr(paste_.size() - kEnd.size()) == kEnd) {
        paste_.resize(paste_.size() - kEnd.size());
        EndPaste(out);
        return;
    }
    // Past the limit only the tail is kept, where the end marker will show.
    if (paste_.size() > kMaxPaste + kEnd.size()) {
        pasteCut_ = true;
        paste_.erase(kMaxPaste, 1);
    }
}

void EscDecoder::EndPaste(std::vector<KeyEvent>& out) {
    if (pasteCut_ || paste_.size() > kMaxPaste) {
        paste_.resize(kMaxPaste);
        pasteCut_ = true;
    }
    KeyEvent e = KeyEvent::Paste(std::move(paste_));
    e.cut = pasteCut_;
    out.push_back(std::move(e));
    paste_.clear();
    pasteCut_ = false;
    state_ = State::kIdle;
}

void EscDecoder::FinishCsi(std::uint8_t final, std::vector<KeyEvent>& out) const {
    // Modifiers (";2" and the like) are ignored: Shift+Up is Up.
    // strtol saturates where atoi is undefined; no key number is anywhere near int's range.
    const long parsed = std::strtol(params_.c_str(), nullptr, 10);
    const int first = parsed < 0 || parsed > 1000 ? 0 : static_cast<int>(parsed);
    std::uint8_t scan = 0;
    if (final == '~') scan = TildeKey(first);
    else if (params_.empty() || params_[0] != '<') scan = LetterKey(final);
    if (scan != 0) out.push_back(KeyEvent::Extended(scan));
}

void EscDecoder::FeedKey(const KeyEvent& key, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    Expire(nowMs, out);
    Finish(out);
    out.push_back(key);
}

void EscDecoder::Expire(std::int64_t nowMs, std::vector<KeyEvent>& out) {
    if (state_ == State::kIdle || nowMs - startMs_ < DelayMs()) return;
    Finish(out);
}

void EscDecoder::Finish(std::vector<KeyEvent>& out) {
    if (state_ == State::kEsc) out.push_back(KeyEvent::Char(kKeyEsc));
    // Esc O alone is how Alt+O arrives; a half Esc [ sequence is dropped.
    if (state_ == State::kSs3) out.push_back(KeyEvent::Extended(AltScanCode('O')));
    // A character whose last bytes never came is dropped.
    // A paste whose end marker never came is what arrived of it.
    if (state_ == State::kPaste) EndPaste(out);
    state_ = State::kIdle;
}

int EscDecoder::MsUntilExpiry(std::int64_t nowMs) const {
    if (state_ == State::kIdle) return -1;
    const std::int64_t left = startMs_ + DelayMs() - nowMs;
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace tunk

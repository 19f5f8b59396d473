#include "ui/esc_decoder.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "ui/cp437.h"

namespace tunk {

namespace {

// The forms of the sequences no description names, after Esc: Esc [ n ~ as xterm and the
// Linux console send them, Esc [ with a final letter, Esc O with a final (the cursor and
// function keys, and the keypad in application mode, which VT100 and xterm send this way), and
// the Linux console's F1-F5, Esc [ [ A to E.
enum class KeyForm : std::uint8_t { kTilde, kCsiFinal, kSs3Final, kConsoleFunction };

struct KeyFormRow {
    KeyForm form;
    int code;            // n of Esc [ n ~, else the final byte
    bool character;      // the key is a character (ch), else an extended key (scan)
    std::uint8_t value;  // the character or the scan code
};

constexpr KeyFormRow Tilde(int n, std::uint8_t scan) { return {KeyForm::kTilde, n, false, scan}; }
constexpr KeyFormRow Csi(char final, std::uint8_t scan) { return {KeyForm::kCsiFinal, final, false, scan}; }
constexpr KeyFormRow Ss3(char final, std::uint8_t scan) { return {KeyForm::kSs3Final, final, false, scan}; }
constexpr KeyFormRow Ss3Char(char final, char c) {
    return {KeyForm::kSs3Final, final, true, static_cast<std::uint8_t>(c)};
}
constexpr KeyFormRow Console(char final, std::uint8_t scan) {
    return {KeyForm::kConsoleFunction, final, false, scan};
}

// Every key the decoder reads by its form: one row a key and form.
constexpr KeyFormRow kKeyForms[] = {
    Tilde(1, kScanHome),   Tilde(7, kScanHome),   Tilde(2, kScanInsert), Tilde(3, kScanDelete),
    Tilde(4, kScanEnd),    Tilde(8, kScanEnd),    Tilde(5, kScanPgUp),   Tilde(6, kScanPgDn),
    Tilde(11, kScanF1),    Tilde(12, kScanF2),    Tilde(13, kScanF3),    Tilde(14, kScanF4),
    Tilde(15, kScanF5),    Tilde(17, kScanF6),    Tilde(18, kScanF7),    Tilde(19, kScanF8),
    Tilde(20, kScanF9),    Tilde(21, kScanF10),   Tilde(23, kScanF11),   Tilde(24, kScanF12),

    Csi('A', kScanUp),     Csi('B', kScanDown),   Csi('C', kScanRight),  Csi('D', kScanLeft),
    Csi('H', kScanHome),   Csi('F', kScanEnd),    Csi('Z', kScanShiftTab),
    Csi('P', kScanF1),     Csi('Q', kScanF2),     Csi('R', kScanF3),     Csi('S', kScanF4),

    Ss3('A', kScanUp),     Ss3('B', kScanDown),   Ss3('C', kScanRight),  Ss3('D', kScanLeft),
    Ss3('H', kScanHome),   Ss3('F', kScanEnd),
    Ss3('P', kScanF1),     Ss3('Q', kScanF2),     Ss3('R', kScanF3),     Ss3('S', kScanF4),
    Ss3Char('M', static_cast<char>(kKeyEnter)),
    Ss3Char('p', '0'),     Ss3Char('q', '1'),     Ss3Char('r', '2'),     Ss3Char('s', '3'),
    Ss3Char('t', '4'),     Ss3Char('u', '5'),     Ss3Char('v', '6'),     Ss3Char('w', '7'),
    Ss3Char('x', '8'),     Ss3Char('y', '9'),
    Ss3Char('j', '*'),     Ss3Char('k', '+'),     Ss3Char('l', ','),     Ss3Char('m', '-'),
    Ss3Char('n', '.'),     Ss3Char('o', '/'),     Ss3Char('X', '='),

    Console('A', kScanF1), Console('B', kScanF2), Console('C', kScanF3), Console('D', kScanF4),
    Console('E', kScanF5),
};

// The key of a form and its number or final; nothing when the table has none.
std::optional<KeyEvent> KeyOfForm(KeyForm form, int code) {
    for (const KeyFormRow& row : kKeyForms) {
        if (row.form == form && row.code == code)
            return row.character ? KeyEvent::Char(row.value) : KeyEvent::Extended(row.value);
    }
    return std::nullopt;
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
    if (const std::optional<KeyEvent> key = KeyOfForm(KeyForm::kConsoleFunction, byte)) out.push_back(*key);
    state_ = State::kIdle;
}

void EscDecoder::FeedSs3(std::uint8_t byte, std::int64_t nowMs, std::vector<KeyEvent>& out) {
    state_ = State::kIdle;
    if (const std::optional<KeyEvent> key = KeyOfForm(KeyForm::kSs3Final, byte)) {
        out.push_back(*key);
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
    std::optional<KeyEvent> key;
    if (final == '~') key = KeyOfForm(KeyForm::kTilde, first);
    else if (params_.empty() || params_[0] != '<') key = KeyOfForm(KeyForm::kCsiFinal, final);
    if (key) out.push_back(*key);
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

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/esc_decoder.h"

namespace tunk {
namespace {

bool Same(const KeyEvent& a, const KeyEvent& b) {
    return a.kind == b.kind && a.ch == b.ch && a.scan == b.scan;
}

// Feeds the bytes all at time `at` and then lets `waitMs` pass.
std::vector<KeyEvent> Decode(const std::string& bytes, int waitMs = 0, std::int64_t at = 1000,
                             bool utf8 = true) {
    EscDecoder d;
    d.SetUtf8(utf8);
    std::vector<KeyEvent> out;
    for (char b : bytes) d.Feed(static_cast<std::uint8_t>(b), at, out);
    d.Expire(at + waitMs, out);
    return out;
}

TEST(EscDecoder, LoneEscWaitsForTheDelay) {
    EscDecoder d;
    std::vector<KeyEvent> out;
    d.Feed(27, 1000, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(d.MsUntilExpiry(1000), EscDecoder::kEscDelayMs);
    d.Expire(1000 + EscDecoder::kEscDelayMs - 1, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(d.MsUntilExpiry(1049), 1);
    d.Expire(1000 + EscDecoder::kEscDelayMs, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].IsChar(kKeyEsc));
    EXPECT_FALSE(d.Pending());
    EXPECT_EQ(d.MsUntilExpiry(2000), -1);
}

TEST(EscDecoder, Sequences) {
    struct Case { const char* name; std::string bytes; std::vector<KeyEvent> events; };
    const Case cases[] = {
        {"Esc + letter is Alt", "\x1bx", {KeyEvent::Extended(AltScanCode('X'))}},
        {"Esc + capital", "\x1bT", {KeyEvent::Extended(20)}},
        {"Esc + digit", "\x1b" "1", {KeyEvent::Extended(AltScanCode('1'))}},
        {"Esc + other byte", "\x1b-", {KeyEvent::Char(27), KeyEvent::Char('-')}},
        {"two Escs", "\x1b\x1b", {KeyEvent::Char(27), KeyEvent::Char(27)}},
        {"cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D",
         {KeyEvent::Extended(kScanUp), KeyEvent::Extended(kScanDown), KeyEvent::Extended(kScanRight),
          KeyEvent::Extended(kScanLeft)}},
        {"Home End", "\x1b[H\x1b[F\x1b[1~\x1b[4~",
         {KeyEvent::Extended(kScanHome), KeyEvent::Extended(kScanEnd), KeyEvent::Extended(kScanHome),
          KeyEvent::Extended(kScanEnd)}},
        {"pages, insert, delete", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
         {KeyEvent::Extended(kScanPgUp), KeyEvent::Extended(kScanPgDn), KeyEvent::Extended(kScanInsert),
          KeyEvent::Extended(kScanDelete)}},
        {"function keys", "\x1bOP\x1bOS\x1b[15~\x1b[21~",
         {KeyEvent::Extended(kScanF1), KeyEvent::Extended(kScanF4), KeyEvent::Extended(kScanF5),
          KeyEvent::Extended(kScanF10)}},
        {"Shift+Tab", "\x1b[Z", {KeyEvent::Extended(kScanShiftTab)}},
        {"modifiers are ignored", "\x1b[1;5C", {KeyEvent::Extended(kScanRight)}},
        {"unknown sequences vanish", "\x1b[99~a", {KeyEvent::Char('a')}},
        {"ordinary bytes", "a\r\n\x7f\x08\t",
         {KeyEvent::Char('a'), KeyEvent::Char(kKeyEnter), KeyEvent::Char(kKeyEnter),
          KeyEvent::Char(kKeyBackspace), KeyEvent::Char(kKeyBackspace), KeyEvent::Char(kKeyTab)}},
        {"Esc O alone is Alt+O", "\x1bO", {KeyEvent::Extended(AltScanCode('O'))}},
        {"Alt+O typed ahead of a letter", "\x1bOc", {KeyEvent::Extended(AltScanCode('O')), KeyEvent::Char('c')}},
        {"Linux console F1-F5", "\x1b[[A\x1b[[E",
         {KeyEvent::Extended(kScanF1), KeyEvent::Extended(kScanF5)}},
        {"application keypad", "\x1bOp\x1bOy\x1bOn\x1bOm\x1bOk\x1bOM",
         {KeyEvent::Char('0'), KeyEvent::Char('9'), KeyEvent::Char('.'), KeyEvent::Char('-'),
          KeyEvent::Char('+'), KeyEvent::Char(kKeyEnter)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = Decode(c.bytes, EscDecoder::kEscDelayMs);
        ASSERT_EQ(out.size(), c.events.size());
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(Same(out[i], c.events[i])) << i;
    }
}

TEST(EscDecoder, LetterAfterTheDelayIsEscThenTheLetter) {
    EscDecoder d;
    std::vector<KeyEvent> out;
    d.Feed(27, 0, out);
    d.Feed('x', EscDecoder::kEscDelayMs + 10, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].IsChar(kKeyEsc));
    EXPECT_TRUE(out[1].IsChar('x'));
}

TEST(EscDecoder, DecodedKeyAfterEscFinishesTheEsc) {
    EscDecoder d;
    std::vector<KeyEvent> out;
    d.Feed(27, 0, out);
    d.FeedKey(KeyEvent::Extended(kScanUp), 5, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].IsChar(kKeyEsc));
    EXPECT_TRUE(out[1].IsScan(kScanUp));
    EXPECT_FALSE(d.Pending());
}

TEST(EscDecoder, Utf8CharactersBecomeCodePage437) {
    const auto out = Decode("\xc2\xb0\xe2\x96\x91x");  // degree sign, light shade
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(out[0].IsChar(0xF8));
    EXPECT_TRUE(out[1].IsChar(0xB0));
    EXPECT_TRUE(out[2].IsChar('x'));
    // A character code page 437 lacks is dropped, the keys around it are not.
    const auto euro = Decode("a\xe2\x82\xac" "b");
    ASSERT_EQ(euro.size(), 2u);
    EXPECT_TRUE(euro[0].IsChar('a'));
    EXPECT_TRUE(euro[1].IsChar('b'));
}

// A Meta key that sets the eighth bit sends Alt+R as 0xF2. That convention holds only outside
// UTF-8, on a terminal that has such a key.
TEST(EscDecoder, MetaBytesAreAltLettersOutsideUtf8) {
    const KeyEvent altR = KeyEvent::Extended(AltScanCode('R'));
    const KeyEvent altH = KeyEvent::Extended(AltScanCode('H'));
    // Typed ahead: the keys after the Meta byte are kept.
    auto out = Decode("\xf2" "12\xe8", 0, 1000, false);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(Same(out[0], altR));
    EXPECT_TRUE(out[1].IsChar('1'));
    EXPECT_TRUE(out[2].IsChar('2'));
    EXPECT_TRUE(Same(out[3], altH));
    // Meta with Shift, and Esc before a Meta byte.
    out = Decode("\xd2\x1b\xe8", EscDecoder::kEscDelayMs, 1000, false);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(Same(out[0], altR));
    EXPECT_TRUE(out[1].IsChar(kKeyEsc));
    EXPECT_TRUE(Same(out[2], altH));
    // Latin-1 characters that are no letter stay themselves.
    out = Decode("\xb0", 0, 1000, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].IsChar(0xF8));
}

// The letters of other languages are letters: in UTF-8 always, and outside it on a terminal
// without a Meta key. They arrive as their code page 437 characters, which no field takes,
// and never as Alt + a menu's letter.
TEST(EscDecoder, NationalLettersAreLettersNotAltKeys) {
    struct Case { const char* name; std::string bytes; bool utf8; std::uint8_t cp437; };
    const Case cases[] = {
        {"o diaeresis", "\xc3\xb6", true, 0x94},   {"o grave", "\xc3\xb2", true, 0x95},
        {"i diaeresis", "\xc3\xaf", true, 0x8B},   {"i acute", "\xc3\xad", true, 0xA1},
        {"e grave", "\xc3\xa8", true, 0x8A},       {"o circumflex", "\xc3\xb4", true, 0x93},
        {"ae", "\xc3\xa6", true, 0x91},            {"capital A diaeresis", "\xc3\x84", true, 0x8E},
        {"Latin-1 o diaeresis", "\xf6", false, 0x94}, {"Latin-1 ae", "\xe6", false, 0x91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EscDecoder d;
        d.SetUtf8(c.utf8);
        d.SetEighthBitMeta(false);
        std::vector<KeyEvent> out;
        for (char b : c.bytes) d.Feed(static_cast<std::uint8_t>(b), 1000, out);
        d.Expire(1000 + EscDecoder::kEscDelayMs, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0].IsChar(c.cp437));
    }
    // In UTF-8 the eighth-bit convention never applies, whatever the terminal claims.
    auto out = Decode("\xc3\xb6" "1");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].IsChar(0x94));
    EXPECT_TRUE(out[1].IsChar('1'));
    // A lone byte that is no UTF-8 is no key; the keys around it are kept.
    out = Decode("a\xf2" "b\xe8", EscDecoder::kEscDelayMs);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].IsChar('a'));
    EXPECT_TRUE(out[1].IsChar('b'));
    // Alt + letter as Esc + letter stays Alt, in either locale.
    for (const bool utf8 : {true, false}) {
        out = Decode("\x1bv\x1br", 0, 1000, utf8);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_TRUE(out[0].IsScan(AltScanCode('V')));
        EXPECT_TRUE(out[1].IsScan(AltScanCode('R')));
    }
}

// A character whose last bytes never come is dropped once a decoded key arrives.
TEST(EscDecoder, DecodedKeyDropsAHalfCharacter) {
    EscDecoder d;
    std::vector<KeyEvent> out;
    d.Feed(0xC3, 0, out);
    EXPECT_TRUE(d.Pending());
    d.FeedKey(KeyEvent::Extended(kScanUp), 5, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].IsScan(kScanUp));
    EXPECT_FALSE(d.Pending());
}

TEST(EscDecoder, DecodedKeyFinishesAPendingMetaByte) {
    EscDecoder d;
    d.SetUtf8(false);
    std::vector<KeyEvent> out;
    d.Feed(0xF2, 0, out);
    d.FeedKey(KeyEvent::Extended(kScanUp), 5, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].IsScan(AltScanCode('R')));
    EXPECT_TRUE(out[1].IsScan(kScanUp));
    EXPECT_FALSE(d.Pending());
}

TEST(EscDecoder, FunctionKeysBeyondF5HaveTheirOwnCodes) {
    const auto out = Decode("\x1b[17~\x1b[20~\x1b[23~\x1b[24~");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(out[0].IsScan(kScanF6));
    EXPECT_TRUE(out[1].IsScan(kScanF9));
    EXPECT_TRUE(out[2].IsScan(kScanF11));
    EXPECT_TRUE(out[3].IsScan(kScanF12));
}

// The keys the description names come from its table, before their ECMA-48 form is read: an
// rxvt Shift+Up (Esc [ a) is Up, xterm's Shift+F1 (F13) is no F1, the keypad's 5 is a key of no
// use; around them, Esc, Alt + letter and the other sequences read as without a table.
TEST(EscDecoder, TheDescriptionsKeysComeFromItsTable) {
    KeySequences keys;
    keys.emplace("\x1b[a", KeyEvent::Extended(kScanUp));
    keys.emplace("\x1b[1;2P", KeyEvent::Extended(kScanOtherKey));
    keys.emplace("\x1bOE", KeyEvent::Extended(kScanOtherKey));
    keys.emplace("\x1bOM", KeyEvent::Char(kKeyEnter));
    struct Case { std::string bytes; std::vector<KeyEvent> keys; };
    const Case cases[] = {
        {"\x1b[a", {KeyEvent::Extended(kScanUp)}},
        {"\x1b[1;2P", {KeyEvent::Extended(kScanOtherKey)}},
        {"\x1b[1;5P", {KeyEvent::Extended(kScanF1)}},  // not in the table: its form
        {"\x1bOE", {KeyEvent::Extended(kScanOtherKey)}},
        {"\x1bOM", {KeyEvent::Char(kKeyEnter)}},
        {"\x1b\x1b[a", {KeyEvent::Char(kKeyEsc), KeyEvent::Extended(kScanUp)}},
        {"\x1bx\x1b[a", {KeyEvent::Extended(AltScanCode('x')), KeyEvent::Extended(kScanUp)}},
        {"\x1b[A\x1b[a", {KeyEvent::Extended(kScanUp), KeyEvent::Extended(kScanUp)}},
        {"a\x1b[", {KeyEvent::Char('a')}},  // a half sequence is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(1));
        EscDecoder d;
        d.SetKeySequences(keys);
        std::vector<KeyEvent> out;
        for (char b : c.bytes) d.Feed(static_cast<std::uint8_t>(b), 1000, out);
        d.Expire(1000 + EscDecoder::kEscDelayMs, out);
        ASSERT_EQ(out.size(), c.keys.size());
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(Same(out[i], c.keys[i])) << i;
    }
}

}  // namespace
}  // namespace tunk

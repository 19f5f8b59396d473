// A bracketed paste reaches the program as one event, never as keys.
#include <gtest/gtest.h>

#include <string>

#include "ui/esc_decoder.h"

namespace tunk {
namespace {

std::vector<KeyEvent> Decode(const std::string& bytes, int waitMs = 0) {
    EscDecoder d;
    std::vector<KeyEvent> out;
    for (char b : bytes) d.Feed(static_cast<std::uint8_t>(b), 1000, out);
    d.Expire(1000 + waitMs, out);
    return out;
}

TEST(PasteDecoder, TextBetweenTheMarkersIsOnePasteEvent) {
    struct Case { std::string bytes; std::string text; };
    const Case cases[] = {
        {"\x1b[200~9.12.11.5.18\x1b[201~", "9.12.11.5.18"},
        {"\x1b[200~\x1b[201~", ""},
        // Keys inside a paste are text: Esc, Enter and an arrow's sequence included.
        {"\x1b[200~a\x1b\r\x1b[A\x1b[201~", "a\x1b\r\x1b[A"},
        {"\x1b[200~4 K\xC3\xA1n\x1b[201~", "4 K\xC3\xA1n"},
    };
    for (const Case& c : cases) {
        const auto out = Decode(c.bytes);
        ASSERT_EQ(out.size(), 1u) << c.text;
        EXPECT_EQ(out[0].kind, KeyEvent::Kind::Paste);
        EXPECT_EQ(out[0].text, c.text);
        EXPECT_FALSE(out[0].cut);
    }
}

TEST(PasteDecoder, KeysBeforeAndAfterStayKeys) {
    const auto out = Decode("1\x1b[200~x\x1b[201~2");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(out[0].IsChar('1'));
    EXPECT_EQ(out[1].kind, KeyEvent::Kind::Paste);
    EXPECT_TRUE(out[2].IsChar('2'));
}

TEST(PasteDecoder, APasteDoesNotEndAtTheEscDelayButAtItsOwnTimeout) {
    EscDecoder d;
    std::vector<KeyEvent> out;
    for (char b : std::string("\x1b[200~12")) d.Feed(static_cast<std::uint8_t>(b), 1000, out);
    d.Expire(1000 + EscDecoder::kEscDelayMs, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(d.MsUntilExpiry(1000), EscDecoder::kPasteTimeoutMs);
    d.Expire(1000 + EscDecoder::kPasteTimeoutMs, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "12");
    EXPECT_FALSE(d.Pending());
}

TEST(PasteDecoder, AnOverlongPasteIsKeptShortAndMarkedCut) {
    const std::string longText(10000, '7');
    const auto out = Decode("\x1b[200~" + longText + "\x1b[201~z");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].cut);
    EXPECT_EQ(out[0].text.size(), EscDecoder::kMaxPaste);
    EXPECT_TRUE(out[1].IsChar('z')) << "the end marker is still found";
}

}  // namespace
}  // namespace tunk

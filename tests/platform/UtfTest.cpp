// UTF-8 <-> UTF-16: well-formed text round-trips, every malformed piece becomes U+FFFD.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "platform/TextHelpers.h"
#include "platform/Utf8Escape.h"

namespace qz58 {
namespace {

// Pairs a UTF-8 byte string with the UTF-16 text it must decode to; name only labels the case.
struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

// Lets GoogleTest show the case name in failure messages and listings instead of the raw byte
// strings.
void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, Decodes) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// nul_kept passes explicit lengths, so the embedded NUL is text rather than the end of the
// literal.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, Utf8ToUtf16Test,
    ::testing::Values(Utf8Case{"ascii", "hq 1", u"hq 1"}, Utf8Case{"empty", "", u""},
                      Utf8Case{"kanji", "\xE8\xA8\xAD\xE5\xAE\x9A", u"\u8A2D\u5B9A"},
                      Utf8Case{"two_bytes", "\xC2\xB2", u"\u00B2"},
                      Utf8Case{"outside_bmp", "\xF0\xA0\xAE\xB7", u"\U00020BB7"},
                      Utf8Case{"largest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      Utf8Case{"nul_kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}));

// Overlong forms, encoded surrogates and values above U+10FFFF give one U+FFFD per byte, while a
// valid prefix cut short gives a single one.
INSTANTIATE_TEST_SUITE_P(
    Malformed, Utf8ToUtf16Test,
    ::testing::Values(Utf8Case{"invalid_byte",
                               "a\xFF"
                               "b",
                               u"a\uFFFDb"},
                      Utf8Case{"lone_continuation", "\x80", u"\uFFFD"},
                      Utf8Case{"overlong_slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Utf8Case{"overlong_three_bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"above_unicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      // A cut sequence is one replacement and the next byte is read afresh.
                      Utf8Case{"cut_at_end", "\xE8\xA8", u"\uFFFD"},
                      Utf8Case{"cut_before_ascii", "\xE8\xA8x", u"\uFFFDx"},
                      Utf8Case{"cut_before_lead", "\xE8\xE8\xA8\xAD", u"\uFFFD\u8A2D"}));

TEST(Utf16ToUtf8Test, EncodesPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"\u8A2D\u5B9A"), "\xE8\xA8\xAD\xE5\xAE\x9A");
  EXPECT_EQ(Utf16ToUtf8(u"\U00020BB7"), "\xF0\xA0\xAE\xB7");
  // Lone surrogates, at the end or before an ordinary character, each become the three-byte
  // U+FFFD, and the following character is kept.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD842')), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDFB7') + u"a"),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD842') + u"a"),
            "\xEF\xBF\xBD"
            "a");
  // A low surrogate before a high one is no pair.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'\xDFB7', u'\xD842'}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf16ToUtf8Test, EveryScalarValueRoundTrips) {
  std::u16string all;
  // NUL is left out: 127 one-byte values, 0x800-0x80 = 1920 two-byte, 0x10000-0x800 less 2048
  // surrogates = 61440 three-byte.
  for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp < 0x10000) {
      all.push_back(static_cast<char16_t>(cp));
    } else {
      // For U+20BB7: 0x20BB7-0x10000 = 0x10BB7, its top ten bits 0x42 give 0xD842 and its low ten
      // bits 0x3B7 give 0xDFB7.
      all.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      all.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  const std::string utf8 = Utf16ToUtf8(all);
  // 127 one-byte, 1920 two-byte, 61440 three-byte and 1048576 four-byte sequences.
  EXPECT_EQ(utf8.size(), 127u + 1920u * 2 + 61440u * 3 + 1048576u * 4);
  // EXPECT_TRUE over == keeps a failure from printing two strings of over a million units.
  EXPECT_TRUE(Utf8ToUtf16(utf8) == all);
}

TEST(Utf8EscapeTest, AnyBytesRoundTrip) {
  std::mt19937 random(58);
  std::uniform_int_distribution<int> byte(1, 255);
  for (int round = 0; round < 2000; ++round) {
    // Lengths cycle through 0 to 16, so the empty string is tried too.
    std::string bytes(static_cast<size_t>(round % 17), '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    EXPECT_EQ(Utf16ToUtf8EscapingBytes(Utf8ToUtf16EscapingBytes(bytes)), bytes);
  }
  // Valid UTF-8 decodes as usual; each byte of a broken piece is escaped by itself.
  EXPECT_EQ(Utf8ToUtf16EscapingBytes("\xE8\xA8\xAD"), u"\u8A2D");
  // A broken byte b is expected as the lone low surrogate 0xDC00 + b, which the reverse conversion
  // turns back into b.
  EXPECT_EQ(Utf8ToUtf16EscapingBytes("\xE8\xA8x"), u"\xDCE8\xDCA8x");
}

}  // namespace
}  // namespace qz58

// ASCII texts in the ANSI code page skip the converter: they must come out exactly as the
// converter gives them, both ways, every ASCII character included (backslash and tilde,
// which some Japanese code pages map elsewhere, and the control characters).
#ifndef _WIN32

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/TextFile.h"
#include "platform/linux/Iconv.h"

namespace qz58 {
namespace {

std::string EveryAsciiByte() {
  std::string bytes(0x80, '\0');
  for (size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<char>(b);
  return bytes;
}

TEST(AnsiAscii, EveryAsciiByteDecodesAsTheConverterDecodes) {
  std::u16string converted;
  ASSERT_TRUE(linux_iconv::DecodeToUtf16("CP932", EveryAsciiByte(), converted));
  ASSERT_EQ(converted.size(), 0x80u);
  EXPECT_EQ(DecodeAnsi(EveryAsciiByte()), converted);
  EXPECT_EQ(converted[0x5C], u'\\');
  EXPECT_EQ(converted[0x7E], u'~');
}

TEST(AnsiAscii, EveryAsciiCharacterEncodesAsTheConverterEncodes) {
  const std::string bytes = EveryAsciiByte();
  const std::u16string text(bytes.begin(), bytes.end());
  std::string converted;
  ASSERT_TRUE(linux_iconv::EncodeFromUtf16("CP932", text, '?', converted));
  EXPECT_EQ(EncodeAnsi(text), converted);
  EXPECT_EQ(converted, bytes);
}

TEST(AnsiAscii, RandomAsciiLinesBothWays) {
  std::mt19937 random(932);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 200, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 0x80);
    std::u16string converted;
    ASSERT_TRUE(linux_iconv::DecodeToUtf16("CP932", bytes, converted));
    EXPECT_EQ(DecodeAnsi(bytes), converted);
    EXPECT_EQ(EncodeAnsi(converted), bytes);
  }
}

// One character beyond ASCII still goes through the converter.
TEST(AnsiAscii, OneJapaneseCharacterAmongAscii) {
  EXPECT_EQ(DecodeAnsi("a\x82\xA0z"), u"a\u3042z");
  EXPECT_EQ(EncodeAnsi(u"a\u3042z"), "a\x82\xA0z");
  EXPECT_EQ(DecodeAnsi("a\x80"), u"a\uFFFD");
}

}  // namespace
}  // namespace qz58

#endif

// The ANSI code page (932): characters both ways, broken bytes and long texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

TEST(AnsiCodePageTest, JapaneseTextBothWays) {
  // 設定を行いました。 as the host writes it without a signature.
  const std::string bytes =
      "\x90\xDD\x92\xE8\x82\xF0\x8D\x73\x82\xA2\x82\xDC\x82\xB5\x82\xBD\x81\x42";
  const std::u16string text = u"\u8A2D\u5B9A\u3092\u884C\u3044\u307E\u3057\u305F\u3002";
  EXPECT_EQ(DecodeAnsi(bytes), text);
  EXPECT_EQ(EncodeAnsi(text), bytes);
}

TEST(AnsiCodePageTest, LongTextWithBrokenBytesKeepsEveryCharacter) {
  std::string bytes;
  std::u16string expected;
  for (int i = 0; i < 20000; ++i) {
    bytes +=
        "\x80\x90\xDD"
        "a";  // an undefined byte, 設, an ASCII letter
    expected += u"\uFFFD\u8A2Da";
  }
  EXPECT_EQ(DecodeAnsi(bytes), expected);
}

TEST(AnsiCodePageTest, LongTextWithUnencodableCharacters) {
  std::u16string text;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    text += u"\uD55C\u8A2D\U0001F600";  // Hangul, 設, an emoji
    expected += "?\x90\xDD?";
  }
  EXPECT_EQ(EncodeAnsi(text), expected);
}

TEST(AnsiCodePageTest, EmptyAndCutOffInput) {
  EXPECT_EQ(DecodeAnsi(""), u"");
  EXPECT_EQ(EncodeAnsi(u""), "");
  EXPECT_EQ(DecodeAnsi("a\x90"), u"a\uFFFD");  // a lead byte without its trail
  EXPECT_EQ(EncodeAnsi(u"a" + std::u16string(1, u'\xD83D')), "a?");
}

}  // namespace
}  // namespace qz58

// The ANSI code page conversions in a Japanese Windows (code page 932). Expected bytes are the
// Shift_JIS (Microsoft variant) codes of the characters.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/TextFile.h"

namespace qz58 {
namespace {

class AnsiCodePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run under a Japanese locale (LC_ALL=ja_JP.UTF-8)";
  }
};

// A text and its bytes in code page 932; each table says which way it is read.
struct CodePageCase {
  const char* name;
  std::u16string text;
  std::string bytes;
};

const CodePageCase kRoundTrips[] = {
    {"ascii_command_line", u"lc10 12632256", "lc10 12632256"},
    {"settings_confirmation", u"設定を行いました。",
     "\x90\xdd\x92\xe8\x82\xf0\x8d\x73\x82\xa2\x82\xdc\x82\xb5\x82\xbd\x81\x42"},
    {"esc_message", u"[ESC]キーを押しましたので中断します。",
     "[ESC]\x83\x4c\x81\x5b\x82\xf0\x89\x9f\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x82\xcc\x82\xc5\x92"
     "\x86\x92\x66\x82\xb5\x82\xdc\x82\xb7\x81\x42"},
    {"half_width_katakana", u"ｱｲ", "\xb1\xb2"},
    {"font_name_with_blank", u"ＭＳ ゴシック",
     "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"},
    // Microsoft's table: the wave dash is the full-width tilde, and the NEC circled digits.
    {"fullwidth_tilde_and_circled_one", u"\uFF5E\u2460", "\x81\x60\x87\x40"},
    {"empty", u"", ""},
};

TEST_F(AnsiCodePageTest, EncodesAndDecodesJapaneseText) {
  for (const CodePageCase& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeAnsi(c.text), c.bytes);
    EXPECT_EQ(DecodeAnsi(c.bytes), c.text);
  }
}

// Each character the code page cannot hold is one '?', never a look-alike.
const CodePageCase kUnencodable[] = {
    {"accented_letter_not_best_fit", u"caf\u00e9", "caf?"},
    {"hangul", u"a\uD55Cb", "a?b"},
    {"emoji_pair_is_one_character", u"x\U0001F600y", "x?y"},
    {"lone_high_surrogate", u"x\xD800y", "x?y"},
    {"lone_low_surrogate_at_end", u"x\xDC00", "x?"},
    {"mixed_with_japanese", u"\u00e9設", "?\x90\xdd"},
};

TEST_F(AnsiCodePageTest, ReplacesUnencodableCharactersByOneQuestionMarkEach) {
  for (const CodePageCase& c : kUnencodable) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeAnsi(c.text), c.bytes);
  }
}

// A byte that starts no valid character is one U+FFFD; decoding goes on right behind it.
const CodePageCase kBroken[] = {
    {"lead_byte_at_end", u"ab\uFFFD", "ab\x81"},
    {"lead_byte_before_blank", u"\uFFFD x", "\x81 x"},
    {"lead_byte_before_control", u"\uFFFD\n", "\x90\x0a"},
    {"broken_then_valid_pair", u"\uFFFD\x7f\u3042", "\x81\x7f\x82\xa0"},
    // Windows maps the unassigned bytes to stand-ins (U+0080, U+F8F0 to U+F8F3).
    {"unassigned_single_bytes", u"a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD",
     "a\x80"
     "b\xa0"
     "c\xfd\xfe\xff"},
    {"unassigned_byte_after_a_lead_byte", u"\uFFFD\uFFFDz", "\x81\xfdz"},
    {"user_defined_pair_is_a_character", u"\uE000", "\xf0\x40"},
};

TEST_F(AnsiCodePageTest, ReplacesBrokenBytesAndGoesOn) {
  for (const CodePageCase& c : kBroken) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeAnsi(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace qz58

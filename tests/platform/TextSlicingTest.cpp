// The slicing family and the code-unit tests, with the out-of-range starts the reader and
// the registered entries rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

// The count is of UTF-16 code units, not characters, so a character outside the BMP counts 2.
TEST(TextLengthTest, CountsCodeUnits) {
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(u"abc"), 3);
  EXPECT_EQ(TextLength(u"\u8A2D\u5B9A"), 2);
  EXPECT_EQ(TextLength(u"\U00020BB7"), 2);  // outside the BMP: a surrogate pair
}

// An index outside 0..length-1, on either side, gives an empty text instead of failing.
TEST(CharAtTest, ReturnsOneCodeUnit) {
  EXPECT_EQ(CharAt(u"abc", 0), u"a");
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  // Index 1 of a surrogate pair returns the low surrogate on its own.
  EXPECT_EQ(CharAt(u"\U00020BB7", 1), std::u16string(1, u'\xDFB7'));
  EXPECT_EQ(CharAt(u"abc", 3), u"");
  EXPECT_EQ(CharAt(u"abc", -1), u"");
}

struct IndexCase {
  const char16_t* sub;
  const char16_t* text;
  int32_t expected;
};

// Both texts are converted to UTF-8 so the test output shows readable names.
void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << '"' << Utf16ToUtf8(c.sub) << "\" in \"" << Utf16ToUtf8(c.text) << '"';
}

class IndexOfTextTest : public ::testing::TestWithParam<IndexCase> {};

// The argument order is the substring first, then the text. The result is a 0-based index, or -1
// when there is no match.
TEST_P(IndexOfTextTest, FindsTheFirstOccurrence) {
  EXPECT_EQ(IndexOfText(GetParam().sub, GetParam().text), GetParam().expected);
}

// An empty substring gives -1 even in an empty text. A substring longer than the text gives -1. In
// "C=1 L=2 W=10", " L=" starts at index 3, and the first "=" is at 1.
INSTANTIATE_TEST_SUITE_P(
    Entries, IndexOfTextTest,
    ::testing::Values(IndexCase{u" L=", u"C=1 L=2 W=10", 3}, IndexCase{u"C=", u"C=1 L=2 W=10", 0},
                      IndexCase{u"", u"C=1 L=2 W=10", -1}, IndexCase{u"C=", u"", -1},
                      IndexCase{u"", u"", -1}, IndexCase{u"X=", u"C=1 L=2 W=10", -1},
                      IndexCase{u"=", u"C=1 L=2 W=10", 1}, IndexCase{u"abcd", u"abc", -1},
                      IndexCase{u"\u5B9A", u"\u8A2D\u5B9A", 1}));

// A negative start counts as 0, and a start at or past the length gives an empty text.
TEST(TextFromTest, ClampsTheStart) {
  EXPECT_EQ(TextFrom(u"abc", -1), u"abc");
  EXPECT_EQ(TextFrom(u"abc", 0), u"abc");
  EXPECT_EQ(TextFrom(u"abc", 1), u"bc");
  EXPECT_EQ(TextFrom(u"abc", 3), u"");
  EXPECT_EQ(TextFrom(u"abc", 99), u"");
  EXPECT_EQ(TextFrom(u"", -5), u"");
}

struct MidCase {
  int32_t start;
  int32_t count;
  const char16_t* expected;
};

void PrintTo(const MidCase& c, std::ostream* os) {
  *os << "TextMid(abc, " << c.start << ", " << c.count << ")";
}

class TextMidTest : public ::testing::TestWithParam<MidCase> {};

// The arguments are the text, a 0-based start and a unit count. The result is cut at the end of
// the text.
TEST_P(TextMidTest, CutsAtMostNUnits) {
  EXPECT_EQ(TextMid(u"abc", GetParam().start, GetParam().count), GetParam().expected);
}

// A start below 0 moves to 0 but keeps the count, so (-10, 1) gives "a". A negative or zero count
// gives "". Start 2 with count INT32_MAX still yields "c", even though start plus count passes
// INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TextMidTest,
    ::testing::Values(MidCase{-1, 2, u"ab"},  // the start moves to 0, n stays 2
                      MidCase{1, 5, u"bc"}, MidCase{0, 3, u"abc"}, MidCase{1, 1, u"b"},
                      MidCase{0, 0, u""}, MidCase{1, -1, u""}, MidCase{3, 1, u""},
                      MidCase{7, 2, u""}, MidCase{-10, 1, u"a"}, MidCase{2, INT32_MAX, u"c"}));

// Removed are every unit from U+0000 to U+0020 (tab, CR, LF and NUL included) and U+3000, wherever
// they stand in the text.
TEST(RemoveBlanksTest, DropsBlanksFullWidthSpacesAndControls) {
  EXPECT_EQ(RemoveBlanks(u" \u3000\t \u3000\r\n"), u"");
  EXPECT_EQ(RemoveBlanks(u""), u"");
  EXPECT_EQ(RemoveBlanks(u" a\tb\u3000c "), u"abc");
  EXPECT_EQ(RemoveBlanks(u"\u00A0x\x7F"), u"\u00A0x\x7F");  // only U+0000..U+0020 and U+3000
  // The explicit length 3 keeps the embedded NUL in the text.
  EXPECT_EQ(RemoveBlanks(std::u16string(u"a\0b", 3)), u"ab");
}

struct HalfWidthCase {
  char16_t ch;
  bool expected;
};

void PrintTo(const HalfWidthCase& c, std::ostream* os) {
  *os << "U+" << std::hex << static_cast<int>(c.ch);
}

class IsHalfWidthTest : public ::testing::TestWithParam<HalfWidthCase> {};

TEST_P(IsHalfWidthTest, ClassifiesOneCodeUnit) {
  EXPECT_EQ(IsHalfWidth(std::u16string(1, GetParam().ch)), GetParam().expected);
}

// The cases mark range edges: ' ' and '~' are true while tab and U+007F are false; U+FF61 and
// U+FF9F are true while U+FF60 and U+FFA0 are false. Surrogates are false.
INSTANTIATE_TEST_SUITE_P(
    Characters, IsHalfWidthTest,
    ::testing::Values(HalfWidthCase{u'A', true}, HalfWidthCase{u'~', true},
                      HalfWidthCase{u' ', true}, HalfWidthCase{u'\uFF71', true},  // katakana a
                      HalfWidthCase{u'\uFF61', true}, HalfWidthCase{u'\uFF9F', true},
                      HalfWidthCase{u'\t', false}, HalfWidthCase{u'\x7F', false},
                      HalfWidthCase{u'\u3042', false},  // hiragana a
                      HalfWidthCase{u'\uFF21', false},  // full-width A
                      HalfWidthCase{u'\uFF60', false}, HalfWidthCase{u'\uFFA0', false},
                      HalfWidthCase{u'\xD842', false}, HalfWidthCase{u'\xDFB7', false}));

// Anything other than exactly one code unit is false, even when every unit would pass alone.
TEST(IsHalfWidthTest, WantsExactlyOneCodeUnit) {
  EXPECT_FALSE(IsHalfWidth(u""));
  EXPECT_FALSE(IsHalfWidth(u"AB"));
}

// Only the first unit is looked at. The result is 1 for U+D800..U+DBFF, 2 for U+DC00..U+DFFF, and
// 0 otherwise, including for an empty text.
TEST(SurrogateKindTest, LooksAtTheFirstCodeUnit) {
  EXPECT_EQ(SurrogateKind(u"\U00020BB7"), 1);
  EXPECT_EQ(SurrogateKind(TextFrom(u"\U00020BB7", 1)), 2);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xD800')), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDBFF')), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDC00')), 2);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDFFF')), 2);
  EXPECT_EQ(SurrogateKind(u"\uD7FFx"), 0);
  EXPECT_EQ(SurrogateKind(u"\uE000"), 0);
  EXPECT_EQ(SurrogateKind(u"a"), 0);
  EXPECT_EQ(SurrogateKind(u""), 0);
}

}  // namespace
}  // namespace qz58

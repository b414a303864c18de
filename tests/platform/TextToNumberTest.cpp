// Reading truth words and numbers: the strict grammars and their fallbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

struct BoolCase {
  const char16_t* text;
  bool expected;
};

class TextToBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(TextToBoolTest, ReadsTheTruthWords) {
  EXPECT_EQ(TextToBool(GetParam().text), GetParam().expected) << Utf16ToUtf8(GetParam().text);
}

// The cases show case-insensitive prefixes of "TRUE" are true, while "TRUEE" is false. "1", the
// full-width one and the listed symbols are true. Any surrounding space, "01" and an empty text
// are false.
INSTANTIATE_TEST_SUITE_P(
    Words, TextToBoolTest,
    ::testing::Values(BoolCase{u"TRUE", true}, BoolCase{u"true", true}, BoolCase{u"On", true},
                      BoolCase{u"t", true}, BoolCase{u"tR", true}, BoolCase{u"Tru", true},
                      BoolCase{u"1", true}, BoolCase{u"\uFF11", true},  // full-width one
                      BoolCase{u"\u25CB", true},                        // white circle
                      BoolCase{u"\u771F", true}, BoolCase{u"\u6B63", true}, BoolCase{u"YES", false},
                      BoolCase{u"0", false}, BoolCase{u"F", false}, BoolCase{u" T", false},
                      BoolCase{u"T ", false}, BoolCase{u"", false}, BoolCase{u"TRUEE", false},
                      BoolCase{u"\uFF34", false},  // full-width T
                      BoolCase{u"01", false}));

// The output must read back through TextToBool as the same value.
TEST(BoolToTextTest, WritesOneAndZero) {
  EXPECT_EQ(BoolToText(true), u"1");
  EXPECT_EQ(BoolToText(false), u"0");
  EXPECT_TRUE(TextToBool(BoolToText(true)));
  EXPECT_FALSE(TextToBool(BoolToText(false)));
}

struct IntCase {
  const char16_t* text;
  int32_t expected;
};

class TextToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTest, ReadsStrictly) {
  EXPECT_EQ(TextToInt(GetParam().text), GetParam().expected) << Utf16ToUtf8(GetParam().text);
}

// Only leading U+0020 blanks are skipped, then one optional sign, then digits and nothing else;
// anything else gives 0. Out-of-range values give 0, not a wrapped number. Twenty leading zeros
// still read 42, so the limit is on the value, not the digit count.
INSTANTIATE_TEST_SUITE_P(
    Decimal, TextToIntTest,
    ::testing::Values(IntCase{u"12", 12}, IntCase{u"   12", 12}, IntCase{u"+12", 12},
                      IntCase{u"-12", -12}, IntCase{u"007", 7}, IntCase{u"0", 0}, IntCase{u"-0", 0},
                      IntCase{u"12 ", 0}, IntCase{u"1 2", 0},
                      IntCase{u"\t12", 0},  // only the blank is skipped
                      IntCase{u"- 12", 0}, IntCase{u"+", 0}, IntCase{u"-", 0}, IntCase{u"", 0},
                      IntCase{u"1.5", 0}, IntCase{u"1e3", 0}, IntCase{u"\uFF11\uFF12", 0},
                      IntCase{u"2147483647", 2147483647}, IntCase{u"-2147483648", INT32_MIN},
                      IntCase{u"2147483648", 0}, IntCase{u"-2147483649", 0},
                      IntCase{u"99999999999999999999", 0}, IntCase{u"00000000000000000042", 42}));

// The prefixes are $, 0x, 0X, x and X, with the sign before the prefix. Up to eight digits are
// read as a 32-bit pattern, so $FFFFFFFF gives -1. A ninth digit, an empty digit list, a non-hex
// digit or a trailing blank gives 0.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, TextToIntTest,
    ::testing::Values(IntCase{u"$10", 16}, IntCase{u"0x10", 16}, IntCase{u"0X10", 16},
                      IntCase{u"x10", 16}, IntCase{u"X1f", 31}, IntCase{u"$aBcD", 0xABCD},
                      IntCase{u"-$10", -16}, IntCase{u" +0x7FFFFFFF", INT32_MAX},
                      IntCase{u"$FFFFFFFF", -1}, IntCase{u"$80000000", INT32_MIN},
                      IntCase{u"-$80000000", INT32_MIN},  // the pattern negated wraps
                      IntCase{u"$100000000", 0},          // a ninth digit
                      IntCase{u"$", 0}, IntCase{u"0x", 0}, IntCase{u"$G", 0}, IntCase{u"$10 ", 0},
                      IntCase{u"$ 10", 0}, IntCase{u"0$10", 0}));

struct DoubleCase {
  const char16_t* text;
  double expected;
};

class TextToDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(TextToDoubleTest, ReadsWithAPoint) {
  const double value = TextToDouble(GetParam().text);
  EXPECT_EQ(value, GetParam().expected) << Utf16ToUtf8(GetParam().text);
  // -0.0 == 0.0 holds, so EXPECT_EQ alone would pass a negative zero. This line fails when the
  // result is -0 but the expected value is +0.
  EXPECT_FALSE(std::signbit(value) && value == 0 && GetParam().expected == 0 &&
               !std::signbit(GetParam().expected));
}

// The digits may be empty before or after the point, but not both ("." gives 0). An exponent needs
// digits. A comma, a blank inside or after, hex, inf, nan, full-width digits, or overflow to 1e400
// each give 0.
INSTANTIATE_TEST_SUITE_P(
    Grammar, TextToDoubleTest,
    ::testing::Values(DoubleCase{u"3.25", 3.25}, DoubleCase{u"-1e3", -1000}, DoubleCase{u".5", 0.5},
                      DoubleCase{u"1.", 1}, DoubleCase{u"-.5", -0.5}, DoubleCase{u"  +2.5E+2", 250},
                      DoubleCase{u"2.5e-1", 0.25}, DoubleCase{u"0", 0}, DoubleCase{u"007.50", 7.5},
                      DoubleCase{u"3,25", 0}, DoubleCase{u"1 000", 0}, DoubleCase{u".", 0},
                      DoubleCase{u"-", 0}, DoubleCase{u"", 0}, DoubleCase{u"e5", 0},
                      DoubleCase{u"1e", 0}, DoubleCase{u"1e+", 0}, DoubleCase{u"1.5 ", 0},
                      DoubleCase{u"1..5", 0}, DoubleCase{u"0x10", 0}, DoubleCase{u"inf", 0},
                      DoubleCase{u"nan", 0}, DoubleCase{u"1e400", 0}, DoubleCase{u"\uFF13.25", 0}));

TEST(TextToDoubleTest, RoundsToTheNearestDouble) {
  // 0.1 and one third cannot be held exactly; the reading must be the correctly rounded one.
  EXPECT_EQ(TextToDouble(u"0.1"), 0.1);
  EXPECT_EQ(TextToDouble(u"0.333333333333333333333333"), 1.0 / 3.0);
  EXPECT_EQ(TextToDouble(u"123456789012.34567"), 123456789012.34567);
  // The largest finite double must read as itself, not be taken as an overflow and turned into 0.
  EXPECT_EQ(TextToDouble(u"1.7976931348623157e308"), 1.7976931348623157e308);
}

TEST(TextToDoubleTest, ReadsNumbersOfAnyLength) {
  // Numbers are copied for the conversion on the stack up to a length, into a string beyond
  // it: every length across that limit reads the same value, and a malformed one still 0.
  for (size_t zeros = 0; zeros < 200; ++zeros) {
    // A minus sign and up to 199 leading zeros come before 12.5, which must read as -12.5 at every
    // length.
    const std::u16string leading = u"-" + std::u16string(zeros, u'0') + u"12.5";
    EXPECT_EQ(TextToDouble(leading), -12.5) << zeros;
    // 12.5 followed by any number of zeros, then e-1, is 1.25. The two leading blanks are skipped
    // as in the other cases.
    const std::u16string trailing = u"  12.5" + std::u16string(zeros, u'0') + u"e-1";
    EXPECT_EQ(TextToDouble(trailing), 1.25) << zeros;
    // One trailing letter makes the number malformed at every length, so the result must be 0 on
    // both sides of the copy limit.
    EXPECT_EQ(TextToDouble(trailing + u"x"), 0) << zeros;
  }
}

}  // namespace
}  // namespace qz58

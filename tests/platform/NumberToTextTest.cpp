// Writing numbers: the command-line form of reals, integers, and the grouped fixed form of
// the area label.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/RegionalFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

// IntToText writes plain decimal with no grouping, from 0 up to both 32-bit limits; INT32_MIN is
// included because its magnitude has no int32 counterpart.
TEST(IntToTextTest, WritesPlainDecimal) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(12), u"12");
  EXPECT_EQ(IntToText(-7), u"-7");
  EXPECT_EQ(IntToText(1000000), u"1000000");  // no grouping
  EXPECT_EQ(IntToText(INT32_MAX), u"2147483647");
  EXPECT_EQ(IntToText(INT32_MIN), u"-2147483648");
  // Each sample must read back through TextToInt to the same value, so the writer and the reader
  // agree on one form.
  for (const int32_t v : {0, 1, -1, 16, 4095, -99999, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(TextToInt(IntToText(v)), v);
  }
}

// A named double and the exact text DoubleToText must give for it; the name only labels the case.
struct RealCase {
  const char* name;
  double value;
  const char16_t* expected;
};

// gtest calls this to print the parameter, so a failing case is shown by its name and not by its
// raw bytes.
void PrintTo(const RealCase& c, std::ostream* os) {
  *os << c.name;
}

class DoubleToTextTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(DoubleToTextTest, WritesTheGeneralFormWithAPoint) {
  // Both sides are converted to UTF-8 so that a mismatch is printed as readable text.
  EXPECT_EQ(Utf16ToUtf8(DoubleToText(GetParam().value)), Utf16ToUtf8(GetParam().expected));
}

// Command lines are built by appending each number behind what the line already holds.
TEST_P(DoubleToTextTest, AppendsTheSameTextBehindALine) {
  // The line starts non-empty to check that the number goes behind the existing text and the
  // prefix is left as it was.
  std::u16string line = u"ci 1";
  AppendDoubleText(line, GetParam().value);
  EXPECT_EQ(Utf16ToUtf8(line), "ci 1" + Utf16ToUtf8(GetParam().expected));
}

// Fixed form covers magnitudes from 0.0001 up to 15 integer digits, rounded to 15 significant
// digits with trailing zeros dropped. For example, 1/3 gives fifteen 3s, 2/3 ends in 7, and 0.1 +
// 0.2 (stored as 0.30000000000000004) gives 0.3. 999999999999999.5 rounds up to 1000000000000000,
// which has 16 digits and so switches to 1E15.
INSTANTIATE_TEST_SUITE_P(
    Fixed, DoubleToTextTest,
    ::testing::Values(RealCase{"tenth", 0.1, u"0.1"}, RealCase{"hundred", 100, u"100"},
                      RealCase{"smallest_fixed", 0.0001, u"0.0001"},
                      RealCase{"one_third", 1.0 / 3.0, u"0.333333333333333"},
                      RealCase{"two_thirds_rounds_up", 2.0 / 3.0, u"0.666666666666667"},
                      RealCase{"sum_noise_rounded_away", 0.1 + 0.2, u"0.3"},
                      RealCase{"negative", -2.5, u"-2.5"},
                      RealCase{"few_digits_small", 0.00012345, u"0.00012345"},
                      RealCase{"largest_fixed", 123456789012345.0, u"123456789012345"},
                      RealCase{"ten_to_14", 1e14, u"100000000000000"},
                      RealCase{"long_fraction", 1234.56789012345678, u"1234.56789012346"},
                      RealCase{"negative_small", -0.00025, u"-0.00025"},
                      RealCase{"rounds_up_into_fixed", 9.9999999999999999e-5, u"0.0001"},
                      // Exactly half way between two 15-digit texts: to the even one.
                      RealCase{"half_way_rounds_to_even_down", 100000000000000.5,
                               u"100000000000000"},
                      RealCase{"half_way_rounds_to_even_up", 100000000000001.5, u"100000000000002"},
                      RealCase{"half_way_carries_into_1e15", 999999999999999.5, u"1E15"},
                      RealCase{"just_above_half_way", 100000000000000.52, u"100000000000001"},
                      RealCase{"computed_coordinate", 12345.678901234567, u"12345.6789012346"}));

// At or above 1e15, or below 1e-4, the text takes an exponent after "E", with no plus sign and no
// leading zeros; the mantissa keeps at most 15 digits. For example, 1234567890123456 becomes
// 1.23456789012346E15, while 0.0009765625 is still at least 1e-4 and stays fixed.
INSTANTIATE_TEST_SUITE_P(
    Scientific, DoubleToTextTest,
    ::testing::Values(RealCase{"hundred_thousandth", 1e-5, u"1E-5"},
                      RealCase{"one_and_a_half_e_minus_5", 1.5e-5, u"1.5E-5"},
                      RealCase{"just_below_fixed", 0.000099999, u"9.9999E-5"},
                      RealCase{"ten_to_15", 1e15, u"1E15"}, RealCase{"ten_to_20", 1e20, u"1E20"},
                      RealCase{"rounds_up_to_1e15", 999999999999999.9, u"1E15"},
                      RealCase{"sixteen_digits", 1234567890123456.0, u"1.23456789012346E15"},
                      RealCase{"negative_huge", -2.5e100, u"-2.5E100"},
                      RealCase{"tiny", 1.5e-300, u"1.5E-300"},
                      RealCase{"hundred_millionth", 1e-8, u"1E-8"},
                      RealCase{"below_a_hundred_millionth", 9.87654321098765432e-9,
                               u"9.87654321098765E-9"},
                      RealCase{"largest", DBL_MAX, u"1.79769313486232E308"},
                      RealCase{"subnormal", 5e-324, u"4.94065645841247E-324"},
                      // Its shortest text has 14 digits, yet rounded to 15 digits it is another.
                      RealCase{"subnormal_shortest_text_is_not_the_rounding", 8.2771907405814e-310,
                               u"8.27719074058139E-310"},
                      RealCase{"power_of_two", 1125899906842624.0, u"1.12589990684262E15"},
                      RealCase{"power_of_two_below_one_is_fixed", 0.0009765625, u"0.0009765625"}));

// Zero keeps no sign, so -0.0 gives "0", the same as 0.0.
INSTANTIATE_TEST_SUITE_P(
    Special, DoubleToTextTest,
    ::testing::Values(RealCase{"zero", 0.0, u"0"}, RealCase{"negative_zero", -0.0, u"0"},
                      // The host reads every field as a number; these keep the line valid.
                      RealCase{"nan", std::numeric_limits<double>::quiet_NaN(), u"0"},
                      RealCase{"infinity", std::numeric_limits<double>::infinity(), u"0"},
                      RealCase{"negative_infinity", -std::numeric_limits<double>::infinity(),
                               u"0"}));

// Command lines take no separators: the point and no grouping whatever the user's locale,
// while the label of the same value follows the locale.
TEST(DoubleToTextTest, IgnoresTheRegionalDecimalSeparator) {
  // The first separator is the decimal sign and the second the grouping sign, so 1234.5 with one
  // decimal is labelled "1.234,5", while DoubleToText takes no separators and keeps "1234.5".
  const NumberSeparators german{u',', u'.'};
  EXPECT_EQ(DoubleToText(1234.5), u"1234.5");
  EXPECT_EQ(DoubleToText(1.5e-5), u"1.5E-5");
  EXPECT_EQ(DoubleToFixedText(1, 1234.5, german), u"1.234,5");
}

// Fifteen significant digits lose at most half a unit in the 15th digit, a relative error of at
// most 5e-15, so 1e-14 of the value is enough tolerance.
TEST(DoubleToTextTest, ReadsBackWithinFifteenDigits) {
  for (const double v : {1.0 / 3.0, -123.456, 6.02214076e23, 1e-7, 98765.4321, 0.1 + 0.2}) {
    const double back = TextToDouble(DoubleToText(v));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
  }
}

// The significant digits (no trailing zeros) and the decimal exponent of a command-line number.
std::pair<std::string, int> DigitsOf(const std::string& text) {
  // For example, "-1.5E-5" gives the mantissa "1.5" and the exponent -5; its one integer digit
  // leaves the exponent at -5, and the result is {"15", -5}.
  std::string mantissa = text;
  int exponent = 0;
  if (const size_t e = text.find('E'); e != std::string::npos) {
    mantissa = text.substr(0, e);
    exponent = std::stoi(text.substr(e + 1));
  }
  if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
  const size_t point = mantissa.find('.');
  // With no point, every digit is an integer digit; "100" gives exponent 2 and the digits "1".
  const size_t integerDigits = point == std::string::npos ? mantissa.size() : point;
  std::string digits = mantissa;
  if (point != std::string::npos) digits.erase(point, 1);
  exponent += static_cast<int>(integerDigits) - 1;
  // Leading zeros of a fixed small number shift the exponent; "0.00012345" becomes {"12345", -4}.
  // A lone "0" is kept.
  while (digits.size() > 1 && digits[0] == '0') {
    digits.erase(0, 1);
    --exponent;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

// The same from the C library's own correctly rounded 15-digit form.
std::pair<std::string, int> ReferenceDigitsOf(double v) {
  // "%.14e" gives one digit, the point and 14 more digits, so 15 significant digits; the sign is
  // dropped here and checked by the caller.
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.14e", std::fabs(v));
  const std::string text(buffer.data());
  const size_t e = text.find('e');
  // The point is cut out; for 1/3, "3.33333333333333e-01" gives {"333333333333333", -1}.
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, std::stoi(text.substr(e + 1))};
}

// Short decimals (the coordinates of drawings), whole powers of two and arbitrary bit patterns
// over the whole range, subnormal ones included: the digits are always the value rounded to 15.
TEST(DoubleToTextTest, DigitsAreTheValueRoundedToFifteenDigits) {
  // The fixed seed makes every run draw the same values, so a failure can be reproduced.
  std::mt19937_64 random(20261216);
  std::vector<double> values;
  // Every power of two, from the smallest subnormal 2^-1074 to 2^1023.
  for (int k = -1074; k <= 1023; ++k) values.push_back(std::ldexp(1.0, k));
  for (int k = 0; k < 20000; ++k) {
    // Up to 15 digits, scaled by 10^-330 to 10^309; products that overflow or underflow are
    // skipped below.
    const int64_t whole = static_cast<int64_t>(random() % 1000000000000000ULL);
    const int scale = static_cast<int>(random() % 640) - 330;
    values.push_back(static_cast<double>(whole) * std::pow(10.0, scale));
    // At most 8 digits, parsed by strtod as a typed coordinate would be; 56789012e-3 is 56789.012.
    const std::string shortDecimal =
        std::to_string(whole % 100000000) + "e" + std::to_string(scale);
    values.push_back(std::strtod(shortDecimal.c_str(), nullptr));
    // Computed coordinates of every size, and halves of whole numbers near 1e14 and 1e15.
    const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);
    values.push_back(std::pow(10.0, -10 + 27 * unit));
    values.push_back((unit - 0.5) * 2e6);
    // Half-integers in [1e14, 1e15) are stored exactly and lie exactly midway between two 15-digit
    // texts, which tests ties to even.
    values.push_back(static_cast<double>(100000000000000LL + whole % 900000000000000LL) + 0.5);
    // Raw 64 bits as a double reach any sign, exponent and subnormal, and also NaN or infinity,
    // which are skipped.
    uint64_t bits = random();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  for (const double v : values) {
    // Non-finite values and zero print as "0" and are covered by the Special suite; -0.0 also
    // compares equal to 0.
    if (!std::isfinite(v) || v == 0) continue;
    const std::string text = Utf16ToUtf8(DoubleToText(v));
    // ASSERT stops at the first mismatch, so a bad formatter reports one value and not thousands.
    ASSERT_EQ(DigitsOf(text), ReferenceDigitsOf(v)) << text;
    ASSERT_EQ(text[0] == '-', v < 0) << text;
  }
}

// decimals may be negative, which counts as none, or larger than the limit, which cuts it.
struct FixedCase {
  const char* name;
  int32_t decimals;
  double value;
  const char16_t* expected;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
  *os << c.name;
}

// Fixed separators keep the expected texts the same whatever the machine's locale.
class PointCommaFixedTextTest : public ::testing::TestWithParam<FixedCase> {
 protected:
  static constexpr NumberSeparators kPointComma{u'.', u','};
};

// Rounding is half away from zero on the exact binary value, and the integer part is grouped in
// threes. For example, 0.125 is exact in binary and gives 0.13, while -0.00001 rounds to zero and
// loses its sign.
TEST_P(PointCommaFixedTextTest, RoundsHalfAwayAndGroups) {
  EXPECT_EQ(Utf16ToUtf8(DoubleToFixedText(GetParam().decimals, GetParam().value, kPointComma)),
            Utf16ToUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, PointCommaFixedTextTest,
    ::testing::Values(FixedCase{"area_label", 4, 1200.5, u"1,200.5000"},
                      FixedCase{"zero", 4, 0, u"0.0000"},
                      FixedCase{"below_a_thousand", 4, 999.25, u"999.2500"},
                      FixedCase{"millions", 2, 1234567.891, u"1,234,567.89"},
                      FixedCase{"no_decimals_half_rounds_up", 0, 1234567.5, u"1,234,568"},
                      FixedCase{"exact_half_away_from_zero", 2, 0.125, u"0.13"},
                      FixedCase{"negative_exact_half", 2, -0.125, u"-0.13"},
                      FixedCase{"half_at_zero_decimals", 0, 2.5, u"3"},
                      // 1.005 is stored as 1.00499999999999989..., below the half.
                      FixedCase{"binary_below_half", 2, 1.005, u"1.00"},
                      FixedCase{"carry_into_new_group", 3, 999.9996, u"1,000.000"},
                      FixedCase{"negative_grouped", 4, -1234.56789, u"-1,234.5679"},
                      FixedCase{"negative_rounding_to_zero", 4, -0.00001, u"0.0000"},
                      FixedCase{"huge", 2, 1e21, u"1,000,000,000,000,000,000,000.00"},
                      FixedCase{"negative_decimals_as_none", -3, 12.75, u"13"},
                      FixedCase{"nan_shows_zero", 4, std::numeric_limits<double>::quiet_NaN(),
                                u"0.0000"}));

// Decimals show the stored binary value and not its shortest text.
TEST(DoubleToFixedTextTest, ShowsTheExactBinaryValue) {
  const NumberSeparators pointComma{u'.', u','};
  // 0.1 is stored as 0.1000000000000000055511151231257827...
  EXPECT_EQ(DoubleToFixedText(20, 0.1, pointComma), u"0.10000000000000000555");
  // Rounding ...00000555 at 17 decimals gives a final 1.
  EXPECT_EQ(DoubleToFixedText(17, 0.1, pointComma), u"0.10000000000000001");
  // More decimals than the limit are cut to it: "0." and 1000 digits.
  EXPECT_EQ(DoubleToFixedText(5000, 0.5, pointComma).size(), 2u + 1000u);
}

// A 0 grouping sign means no grouping; any other character, such as U+202F, is put between the
// groups.
TEST(DoubleToFixedTextTest, UsesTheRegionalSeparators) {
  const NumberSeparators german{u',', u'.'};
  EXPECT_EQ(DoubleToFixedText(4, 1200.5, german), u"1.200,5000");
  // With no decimals, 1200.5 rounds half away to 1201.
  EXPECT_EQ(DoubleToFixedText(0, 1200.5, german), u"1.201");
  const NumberSeparators narrowSpace{u',', u'\u202F'};
  EXPECT_EQ(DoubleToFixedText(2, -1234567.5, narrowSpace), u"-1\u202F234\u202F567,50");
  const NumberSeparators noGrouping{u'.', 0};
  EXPECT_EQ(DoubleToFixedText(2, 1234567.891, noGrouping), u"1234567.89");
}

// Without separators of its own the label takes the user's, as the system reports them.
TEST(DoubleToFixedTextTest, TwoArgumentFormUsesTheUserSeparators) {
  // The two-argument form must equal the three-argument form with the user's separators, whatever
  // the locale is.
  const NumberSeparators user = UserNumberSeparators();
  EXPECT_EQ(DoubleToFixedText(2, -1234567.891), DoubleToFixedText(2, -1234567.891, user));
}

}  // namespace
}  // namespace qz58

/*
 * Tests how the host reads the exchange file's lines: SplitExchangeLine cuts one UTF-16 line into
 * fields, and FieldNumber and FieldInteger read one field as a double or a 32-bit integer. Each
 * function is checked against a table of cases, and each case gives its own name to the test and
 * to failure messages.
 */
#include <gtest/gtest.h>

#include "tools/host/ExchangeFields.h"

namespace qz58 {
namespace {

// One exchange line and the fields the host is expected to see in it.
struct SplitCase {
  const char* name;
  std::u16string line;
  std::vector<std::u16string> fields;
};

// Failures name the case, not its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class SplitExchangeLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitExchangeLineTest, GivesTheHostsFields) {
  EXPECT_EQ(SplitExchangeLine(GetParam().line), GetParam().fields);
}

// An empty or all-blank line still gives one empty field. From the sixth field of a "ch" line on,
// the rest of the line is one field: its blanks are kept and only the opening quote is dropped.
// Control characters below 0x20 other than tab vanish, while 0x7f stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitExchangeLineTest,
    testing::Values(
        SplitCase{"empty_line", u"", {u""}}, SplitCase{"blanks_only", u"   \t ", {u""}},
        SplitCase{"circle", u"ci 0 0 5", {u"ci", u"0", u"0", u"5"}},
        // A blank after the last field opens one more, empty field: the host then sees
        // five fields and no circle.
        SplitCase{"circle_with_trailing_blank", u"ci 0 0 5 ", {u"ci", u"0", u"0", u"5", u""}},
        SplitCase{"runs_of_blanks_and_tabs", u"  1\t\t2   3 4", {u"1", u"2", u"3", u"4"}},
        SplitCase{"text_keeps_blanks_and_quotes",
                  u"ch 1 2 1 0 \"a b \"c",
                  {u"ch", u"1", u"2", u"1", u"0", u"a b \"c"}},
        SplitCase{"font_line_quote_inside_keyword", u"cn\"$ＭＳ ゴシック", {u"cn$ＭＳ ゴシック"}},
        SplitCase{
            "file_name_keeps_blanks", u"file=C:\\my plans\\a.jww", {u"file=C:\\my plans\\a.jww"}},
        SplitCase{"control_characters_dropped", u"1\x01 2\x7f", {u"1", u"2\x7f"}},
        SplitCase{"surrogate_pair_kept",
                  u"ch 0 0 1 0 \"\U0001F600",
                  {u"ch", u"0", u"0", u"1", u"0", u"\U0001F600"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One field with the double and the int32 it should read as; 0 stands for "not a number" in both.
struct NumberCase {
  const char* name;
  std::u16string field;
  double number;
  int32_t integer;
};

// Failures name the case, not its bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.name;
}

class FieldNumberTest : public testing::TestWithParam<NumberCase> {};

// FieldNumber takes only ASCII digits with a point and an optional exponent. Commas, trailing
// characters, inf, nan, overflow and full-width digits all give 0. FieldInteger also gives 0 for
// decimals, exponents and anything outside int32, such as 99999999999.
TEST_P(FieldNumberTest, ReadsWithAPointOrGivesZero) {
  EXPECT_EQ(FieldNumber(GetParam().field), GetParam().number);
  EXPECT_EQ(FieldInteger(GetParam().field), GetParam().integer);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldNumberTest,
    testing::Values(NumberCase{"integer", u"12", 12.0, 12}, NumberCase{"negative", u"-3", -3.0, -3},
                    NumberCase{"plus_sign", u"+7", 7.0, 7},
                    NumberCase{"decimal", u"812345.25", 812345.25, 0},
                    NumberCase{"exponent", u"1e5", 100000.0, 0},
                    NumberCase{"comma_is_no_decimal_separator", u"1,5", 0.0, 0},
                    NumberCase{"empty", u"", 0.0, 0}, NumberCase{"word", u"abc", 0.0, 0},
                    NumberCase{"trailing_garbage", u"12x", 0.0, 0},
                    NumberCase{"infinity_is_no_number", u"inf", 0.0, 0},
                    NumberCase{"nan_is_no_number", u"nan", 0.0, 0},
                    NumberCase{"overflowing_exponent", u"1e999", 0.0, 0},
                    NumberCase{"integer_out_of_range", u"99999999999", 99999999999.0, 0},
                    NumberCase{"full_width_digits", u"１２", 0.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58

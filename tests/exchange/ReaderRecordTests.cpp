// The reader's drawing records, line by line: each case feeds lines to the reader and lists
// every stored record in file order with all its fields.
//
// Dump format: kind, then the attributes [indicated-point lgrp lay col ltp wid attr], then the
// record's fields in declaration order.
#include <gtest/gtest.h>

#include "ExchangeTestSupport.h"

namespace qz58 {
namespace {

using testing_support::DumpRecords;
using testing_support::ParseLines;

// The lines are fed in order to one fresh reader; `records` is the dump expected afterwards, left
// empty for lines that must store nothing.
struct RecordCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> records;
};

// Prints only the case name when gtest reports a failure.
void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << c.name;
}

class ReaderRecords : public ::testing::TestWithParam<RecordCase> {};

// All lines go to one reader, so attributes, open polyline or dimension blocks and pending
// indicated-point numbers carry from one line to the next.
TEST_P(ReaderRecords, StoresTheRecordsOfTheLines) {
  const RecordCase& c = GetParam();
  TJGdata jg;
  ParseLines(jg, c.lines);
  // DumpRecords lists the records in file order, so a record stored in the wrong order or of the
  // wrong kind fails as well as a wrong field.
  EXPECT_EQ(DumpRecords(jg), c.records);
  // Every record is named exactly once by the file-order index.
  EXPECT_EQ(jg.EntN, testing_support::CountSum(jg));
}

// The font and leading fields every text dump carries when no cn line names another font.
const char* const kDefaultText = " fo'<ＭＳ ゴシック>'";

// Builds a text dump from its head and text: Txt("text [...] no0", "t") gives "text [...] no0
// fo'<ＭＳ ゴシック>' st't'".
std::string Txt(const std::string& head, const std::string& st) {
  return head + kDefaultText + " st'" + st + "'";
}

// In the expected dumps a z line adds its flag once and the flags clear after the next record (z1,
// z1, z5 give 17, then 0), an lg digit is read as hex (lgA is group 10, lgZ group 0), solids whose
// corners repeat within 1e-12 shrink to fewer corners, a wrong field count stores nothing, an
// unknown keyword with four fields is read as a line, and malformed numbers read as 0.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, ReaderRecords,
    ::testing::Values(
        RecordCase{"empty_and_blank_lines", {"", "    ", "\t \t"}, {}},
        RecordCase{"circle", {"ci 0 0 5"}, {"circle [0 0 0 1 1 0 0] 0 0 5"}},
        // A blank after the last number opens a fifth, empty field: no rule takes the line.
        RecordCase{"circle_with_trailing_blank", {"ci 0 0 5 "}, {}},
        RecordCase{"circle_with_five_fields", {"ci 0 0 5 1"}, {}},
        RecordCase{"arc", {"ci 1 2 3 10 80 0.5 30"}, {"arc [0 0 0 1 1 0 0] 1 2 3 10 80 0.5 30"}},
        RecordCase{"runs_of_blanks_and_tabs_separate",
                   {"  ci\t0   0 \t 5"},
                   {"circle [0 0 0 1 1 0 0] 0 0 5"}},
        RecordCase{"pt_with_three_numbers_is_a_plain_line",
                   {"pt 1 2 3"},
                   {"line [0 0 0 1 1 0 0] crv0 0 1 2 3"}},
        RecordCase{
            "point_takes_point_colour", {"lc4", "pn5", "pt 1 2"}, {"point [0 0 0 5 1 0 0] 1 2"}},
        RecordCase{"mark", {"pn3", "pt 1 2 0.5 45 7"}, {"mark [0 0 0 3 1 0 0] 1 2 0.5 45 7"}},
        RecordCase{"text_keeps_blanks_and_inner_quote",
                   {"ch 0 0 1 0 \"a b \"c"},
                   {Txt("text [0 0 0 2 1 0 0] no0 cc0 cn1 3 3 0 0 0 1 0", "a b \"c")}},
        RecordCase{"text_kind_by_keyword_free_size_font_and_code",
                   {"cc3", "cn0 2.5 3.5 0.5 6", "cn\"$ＭＳ 明朝", "c2 1 2 0 1 \"縦"},
                   {"text [0 0 0 6 1 0 0] no9 cc3 cn0 2.5 3.5 0.5 1 2 0 1 fo'ＭＳ 明朝' st'縦'"}},
        RecordCase{"text_size_from_the_host_table",
                   {"hcw 1 2 3 4 5 6 7 8 9 10", "hcc 11 12 13 14 15 16 17 18 19 20", "cn3",
                    "cr 0 0 1 0 \"t"},
                   {Txt("text [0 0 0 13 1 0 0] no3 cc0 cn3 3 3 0 0 0 1 0", "t")}},
        RecordCase{"text_size_number_outside_the_table_takes_the_free_size",
                   {"cn12", "ch 0 0 1 0 \"t"},
                   {Txt("text [0 0 0 1 1 0 0] no0 cc0 cn12 2 2 0 0 0 1 0", "t")}},
        RecordCase{"text_with_five_fields_is_ignored", {"ch 0 0 1 0"}, {}},
        RecordCase{"half_width_katakana_and_surrogates_are_kept",
                   {"ch 0 0 1 0 \"ｱｲｳ𠀋"},
                   {Txt("text [0 0 0 2 1 0 0] no0 cc0 cn1 3 3 0 0 0 1 0", "ｱｲｳ𠀋")}},
        RecordCase{"control_characters_are_dropped",
                   {"ci 0 0\x01 5", "ch 0 0 1 0 \"a\tb"},
                   {"circle [0 0 0 1 1 0 0] 0 0 5",
                    Txt("text [0 0 0 2 1 0 0] no0 cc0 cn1 3 3 0 0 0 1 0", "ab")}},
        RecordCase{"dimension_takes_the_line_before_its_text",
                   {"lc3", "msg", "z1", "0 0 10 0", "lc5", "cs 5 1 1 0 \"10"},
                   {"dim [0 0 0 5 1 0 0] line [0 0 0 3 1 0 1] crv0 0 0 10 0 text " +
                    Txt("[0 0 0 2 1 0 0] no2 cc0 cn1 3 3 0 5 1 1 0", "10")}},
        RecordCase{"dimension_block_closed_by_hash_gives_line_and_text",
                   {"msg", "#", "0 0 1 0", "cs 5 1 1 0 \"x"},
                   {"line [0 0 0 1 1 0 0] crv0 0 0 1 0",
                    Txt("text [0 0 0 2 1 0 0] no2 cc0 cn1 3 3 0 5 1 1 0", "x")}},
        RecordCase{"dimension_block_takes_only_cs",
                   {"msg", "0 0 1 0", "ch 5 1 1 0 \"x", "cs 5 1 1 0 \"y"},
                   {Txt("text [0 0 0 2 1 0 0] no0 cc0 cn1 3 3 0 5 1 1 0", "x"),
                    Txt("text [0 0 0 2 1 0 0] no2 cc0 cn1 3 3 0 5 1 1 0", "y")}},
        RecordCase{"polyline_block",
                   {"pl", "0 0 1 0", "1 0 1 1", "#", "1 1 0 1"},
                   {"line [0 0 0 1 1 0 0] crv1 0 0 1 0", "line [0 0 0 1 1 0 0] crv1 1 0 1 1",
                    "line [0 0 0 1 1 0 0] crv0 1 1 0 1"}},
        RecordCase{"polyline_ends_at_an_attribute_line",
                   {"pl", "0 0 1 0", "lc2", "1 0 1 1"},
                   {"line [0 0 0 1 1 0 0] crv1 0 0 1 0", "line [0 0 0 2 1 0 0] crv0 1 0 1 1"}},
        RecordCase{"polyline_goes_on_through_z_lines",
                   {"pl", "0 0 1 0", "z3", "1 0 1 1"},
                   {"line [0 0 0 1 1 0 0] crv1 0 0 1 0", "line [0 0 0 1 1 0 4] crv1 1 0 1 1"}},
        RecordCase{"polyline_numbers_count_up",
                   {"pl", "0 0 1 0", "#", "pl", "0 0 2 0"},
                   {"line [0 0 0 1 1 0 0] crv1 0 0 1 0", "line [0 0 0 1 1 0 0] crv2 0 0 2 0"}},
        RecordCase{"polyline_ends_at_a_record",
                   {"pl", "0 0 1 0", "ci 0 0 1", "1 0 1 1"},
                   {"line [0 0 0 1 1 0 0] crv1 0 0 1 0", "circle [0 0 0 1 1 0 0] 0 0 1",
                    "line [0 0 0 1 1 0 0] crv0 1 0 1 1"}},
        RecordCase{"indicated_point_number_applies_to_the_next_record_only",
                   {"hhp12ln", "0 0 1 0", "0 0 2 0", "hhp5", "ci 0 0 1", "ci 0 0 2"},
                   {"line [12 0 0 1 1 0 0] crv0 0 0 1 0", "line [0 0 0 1 1 0 0] crv0 0 0 2 0",
                    "circle [5 0 0 1 1 0 0] 0 0 1", "circle [0 0 0 1 1 0 0] 0 0 2"}},
        RecordCase{"z_flags_add_once_and_clear_after_the_record",
                   {"z1", "z1", "z5", "0 0 1 0", "0 0 2 0"},
                   {"line [0 0 0 1 1 0 17] crv0 0 0 1 0", "line [0 0 0 1 1 0 0] crv0 0 0 2 0"}},
        RecordCase{"layer_group_hex_digit_and_layer",
                   {"lgA 1", "ly3", "lt4", "lw7", "0 0 1 0"},
                   {"line [0 10 3 1 4 7 0] crv0 0 0 1 0"}},
        RecordCase{"layer_group_letter_z_is_group_0",
                   {"lgA", "lgZ", "0 0 1 0"},
                   {"line [0 0 0 1 1 0 0] crv0 0 0 1 0"}},
        RecordCase{"block", {"BL 1 2 name"}, {"block [0 0 0 1 1 0 0] 1 2 name"}},
        RecordCase{"two_point_solid_takes_solid_colour",
                   {"lc10 255", "sl 0 0 1 0"},
                   {"sld2 [0 0 0 10 1 0 0] rgb255 0 0 1 0"}},
        RecordCase{"three_point_solid_reductions",
                   {"sl 0 0 0 0 1 1", "sl 0 0 1 1 1 1", "sl 0 0 1 0 0 1"},
                   {"sld2 [0 0 0 1 1 0 0] rgb0 0 0 1 1", "sld2 [0 0 0 1 1 0 0] rgb0 0 0 1 1",
                    "sld3 [0 0 0 1 1 0 0] rgb0 0 0 1 0 0 1"}},
        RecordCase{
            "four_point_solid_reductions",
            {"sl 0 0 0 0 0 0 2 2", "sl 0 0 1 1 1 1 1 1", "sl 0 0 0 0 3 3 3 3", "sl 0 0 1 0 1 1 0 0",
             "sl 0 0 1 0 0 0 0 1", "sl 0 0 0 0 1 0 0 1", "sl 0 0 1 0 1 1 0 1"},
            {"sld2 [0 0 0 1 1 0 0] rgb0 0 0 2 2", "sld2 [0 0 0 1 1 0 0] rgb0 0 0 1 1",
             "sld2 [0 0 0 1 1 0 0] rgb0 0 0 3 3", "sld3 [0 0 0 1 1 0 0] rgb0 0 0 1 0 1 1",
             "sld3 [0 0 0 1 1 0 0] rgb0 0 0 1 0 0 1", "sld3 [0 0 0 1 1 0 0] rgb0 0 0 1 0 0 1",
             "sld4 [0 0 0 1 1 0 0] rgb0 0 0 1 0 1 1 0 1"}},
        RecordCase{
            "solid_corners_equal_within_1e-12",
            {"sl 0 0 1e-13 0 1 1", "sl 0 0 1e-11 0 1 1"},
            {"sld2 [0 0 0 1 1 0 0] rgb0 0 0 1 1", "sld3 [0 0 0 1 1 0 0] rgb0 0 0 1e-11 0 1 1"}},
        RecordCase{
            "solid_with_six_or_eight_fields_is_ignored", {"sl 0 0 1 0 1", "sl 0 0 1 0 1 1 0"}, {}},
        RecordCase{"circular_solids",
                   {"lc10 65280", "sc 1 2 3 0.5 10 0 90 5", "se 1 2 3 1 0 0 360 100",
                    "so 1 2 3 1 0 0 360 1", "sg 1 2 3 1 0 0 90 2"},
                   {"sc [0 0 0 10 1 0 0] rgb65280 1 2 3 0.5 10 0 90 5",
                    "se [0 0 0 10 1 0 0] rgb65280 1 2 3 1 0 0 360 100",
                    "so [0 0 0 10 1 0 0] rgb65280 1 2 3 1 0 0 360 1",
                    "sg [0 0 0 10 1 0 0] rgb65280 1 2 3 1 0 0 90 2"}},
        RecordCase{"unknown_keyword_with_four_fields_is_a_plain_line",
                   {"xyz 1 2 3", "xyz 1 2", "sl 0 0 1", "hs 1 2 3"},
                   {"line [0 0 0 1 1 0 0] crv0 0 1 2 3", "line [0 0 0 1 1 0 0] crv0 0 0 0 1",
                    "line [0 0 0 1 1 0 0] crv0 0 1 2 3"}},
        RecordCase{
            "malformed_numbers_read_as_zero", {"ci 1,5 x 2"}, {"circle [0 0 0 1 1 0 0] 0 0 2"}},
        RecordCase{"comment_and_end_lines_add_nothing", {"h#message", "hq"}, {}}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in parameter names;
      // "solid_corners_equal_within_1e-12" holds a '-', so each one is replaced by '_'.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace qz58

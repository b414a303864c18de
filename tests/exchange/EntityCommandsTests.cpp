// The entity commands: the exact line texts they append and the degenerate figures they drop.
#include <gtest/gtest.h>

#include <functional>

#include "ExchangeTestSupport.h"

namespace qz58 {
namespace {

using testing_support::Buffer;

// One table row: the name shown in test output, the commands run on a freshly initialised object,
// and the exact buffer lines expected afterwards, in order.
struct EntityCase {
  const char* name;
  std::function<void(TJGdata&)> calls;
  std::vector<std::string> written;
};

// Prints only the case name, so a failing row is reported by name instead of by the bytes of its
// lambda and vector.
void PrintTo(const EntityCase& c, std::ostream* os) {
  *os << c.name;
}

class EntityCommands : public ::testing::TestWithParam<EntityCase> {};

// Each row starts from S_Init, so the expected lines are everything the commands wrote and nothing
// that an earlier row left in the buffer.
TEST_P(EntityCommands, AppendTheirLinesOrDropTheFigure) {
  const EntityCase& c = GetParam();
  TJGdata jg;
  jg.S_Init();
  c.calls(jg);
  EXPECT_EQ(Buffer(jg), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EntityCommands,
    ::testing::Values(
        EntityCase{"S_Line_plain_line_without_keyword",
                   [](TJGdata& jg) { jg.S_Line(0, -1.5, 100, 0.25); },
                   {"0 -1.5 100 0.25"}},
        EntityCase{"S_Line_zero_length_dropped",
                   [](TJGdata& jg) {
                     // The zero line and these two, with lengths 1e-11 and 9e-11, all fall below
                     // the length tolerance and write nothing; the next row shows that 1e-9 is
                     // kept.
                     jg.S_Line(0, 0, 0, 0);
                     jg.S_Line(0, 0, 1e-11, 0);
                     jg.S_Line(5, 5, 5, 5 - 9e-11);
                   },
                   {}},
        EntityCase{"S_Line_just_above_the_tolerance",
                   [](TJGdata& jg) { jg.S_Line(0, 0, 1e-9, 0); },
                   {"0 0 1E-9 0"}},
        EntityCase{"S_Line_large_coordinates_keep_15_digits",
                   [](TJGdata& jg) { jg.S_Line(123456.789012345, 0.1, 1e15, 1.0 / 3); },
                   {"123456.789012345 0.1 1E15 0.333333333333333"}},
        EntityCase{"S_Ten", [](TJGdata& jg) { jg.S_Ten(1.25, -3); }, {"pt 1.25 -3"}},
        EntityCase{"S_Mark_code_and_factor_rules",
                   [](TJGdata& jg) {
                     // The expected lines show the rules: code 12 and code -8 are written as -3
                     // while -7 and 11 pass, and a factor of 0 or 1e-11 is written as 1 while -2
                     // is kept.
                     jg.S_Mark(1, 2, 0.5, 45, 12);
                     jg.S_Mark(1, 2, 0, 0, -7);
                     jg.S_Mark(1, 2, 1e-11, 0, 11);
                     jg.S_Mark(1, 2, -2, 0, -8);
                   },
                   {"pt 1 2 0.5 45 -3", "pt 1 2 1 0 -7", "pt 1 2 1 0 11", "pt 1 2 -2 0 -3"}},
        EntityCase{"S_Circle_and_its_radius_test",
                   [](TJGdata& jg) {
                     // Only the radius 5 circle is written; 1e-11, 1e-10 and the negative radius
                     // -5 are all dropped.
                     jg.S_Circle(1, 2, 5);
                     jg.S_Circle(1, 2, 1e-11);
                     jg.S_Circle(1, 2, 1e-10);
                     jg.S_Circle(1, 2, -5);
                   },
                   {"ci 1 2 5"}},
        EntityCase{"S_Arc_flatness_and_radius_tests",
                   [](TJGdata& jg) {
                     // A flatness of 0 (second call) or a radius of 0 (fourth call) drops the arc,
                     // while the negative flatness -1 is written unchanged.
                     jg.S_Arc(0, 0, 5, 0, 90, 1, 0);
                     jg.S_Arc(0, 0, 5, 0, 90, 0, 0);
                     jg.S_Arc(0, 0, 5, 10, 20, -1, 30);
                     jg.S_Arc(0, 0, 0, 0, 90, 1, 0);
                   },
                   {"ci 0 0 5 0 90 1 0", "ci 0 0 5 10 20 -1 30"}},
        EntityCase{
            "S_Text_keyword_by_kind_and_open_quote",
            [](TJGdata& jg) {
              // Kind 0, 12 and -1 give the keyword "ch" and kind 9 gives "c2"; the text follows
              // one opening quote with no closing one, and quotes inside it are written as they
              // are.
              jg.S_Text(0, 1, 2, 1, 0, u"面積 = 12.5");
              jg.S_Text(9, 0, 0, 0, 1, u"x");
              jg.S_Text(12, 0, 0, 1, 0, u"y");
              jg.S_Text(-1, 0, 0, 1, 0, u"\"q\"");
            },
            {"ch 1 2 1 0 \"面積 = 12.5", "c2 0 0 0 1 \"x", "ch 0 0 1 0 \"y", "ch 0 0 1 0 \"\"q\""}},
        EntityCase{"S_Text_dropped_without_direction_or_visible_text",
                   [](TJGdata& jg) {
                     // The direction (0, 0) and the tiny (1e-11, -1e-11) drop the text, as do text
                     // made only of spaces, an ideographic space and a tab, and empty text.
                     jg.S_Text(0, 1, 2, 0, 0, u"x");
                     jg.S_Text(0, 1, 2, 1e-11, -1e-11, u"x");
                     jg.S_Text(0, 1, 2, 1, 0, u"  \u3000\t ");
                     jg.S_Text(0, 1, 2, 1, 0, u"");
                   },
                   {}},
        EntityCase{"S_Dim_three_lines_with_given_text",
                   [](TJGdata& jg) { jg.S_Dim(0, 0, 10, 0, 5, 1, 1, 0, u"10.00"); },
                   {"msg", "0 0 10 0", "cs 5 1 1 0 \"10.00"}},
        EntityCase{
            "S_Dim_without_text_writes_the_length",
            [](TJGdata& jg) {
              // With empty or blank text the measured length goes into the "cs" line: the 3-4 line
              // gives "5", and the unit diagonal gives sqrt(2) rounded to 1.4142135624.
              jg.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, u"");
              jg.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u" ");
            },
            {"msg", "0 0 3 4", "cs 0 0 1 0 \"5", "msg", "0 0 1 1", "cs 0 0 1 0 \"1.4142135624"}},
        EntityCase{"S_Dim_degenerate_line_or_direction_dropped",
                   [](TJGdata& jg) {
                     // A dimension is dropped when its line has zero length or when its text
                     // direction is (0, 0).
                     jg.S_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"x");
                     jg.S_Dim(0, 0, 3, 4, 0, 0, 0, 0, u"x");
                   },
                   {}},
        EntityCase{"S_Solid2",
                   [](TJGdata& jg) {
                     // The second rectangle spans only 5e-11 in y and is dropped.
                     jg.S_Solid2(0, 0, 2, 1);
                     jg.S_Solid2(0, 0, 0, 5e-11);
                   },
                   {"sl 0 0 2 1"}},
        EntityCase{"S_Solid3_and_coinciding_corners",
                   [](TJGdata& jg) {
                     // Only the first triangle is written; any two coinciding corners (P1=P2,
                     // P2=P3, P1=P3) drop the figure.
                     jg.S_Solid3(0, 0, 1, 0, 0, 1);
                     jg.S_Solid3(0, 0, 0, 0, 0, 1);
                     jg.S_Solid3(0, 0, 1, 0, 1, 0);
                     jg.S_Solid3(0, 0, 1, 0, 0, 0);
                   },
                   {"sl 0 0 1 0 0 1"}},
        EntityCase{"S_Solid4_reductions",
                   [](TJGdata& jg) {
                     // The quadrilateral with one repeated corner is reduced to a triangle of the
                     // other three, which is then tested like S_Solid3; where the reduced triangle
                     // still has two equal corners, nothing is written.
                     jg.S_Solid4(0, 0, 0, 0, 1, 0, 1, 1);  // P2 = P1: P1 P3 P4
                     jg.S_Solid4(0, 0, 1, 0, 0, 0, 1, 1);  // P3 = P1: nothing
                     jg.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0);  // P4 = P1: P1 P2 P3
                     jg.S_Solid4(0, 0, 1, 0, 1, 0, 1, 1);  // P3 = P2: P1 P2 P4
                     jg.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0);  // P4 = P2: nothing
                     jg.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1);  // P4 = P3: P1 P2 P3
                     jg.S_Solid4(0, 0, 2, 0, 2, 2, 0, 2);  // quadrilateral
                   },
                   {"sl 0 0 1 0 1 1", "sl 0 0 1 0 1 1", "sl 0 0 1 0 1 1", "sl 0 0 1 0 1 1",
                    "sl 0 0 2 0 2 2 0 2"}},
        EntityCase{"S_Solid4_triangle_passes_the_triangle_test",
                   [](TJGdata& jg) { jg.S_Solid4(0, 0, 0, 0, 0, 0, 1, 1); },
                   {}},
        EntityCase{"S_SolidC_codes",
                   [](TJGdata& jg) {
                     // Codes 0, 5, 100 and -1 are written, while 1 and 6 are dropped; the two
                     // calls after the loop, with a zero third or fourth value, are dropped too.
                     for (const int32_t cod : {0, 5, 100, -1, 1, 6}) {
                       jg.S_SolidC(1, 2, 3, 1, 0, 0, 90, cod);
                     }
                     jg.S_SolidC(1, 2, 0, 1, 0, 0, 90, 0);
                     jg.S_SolidC(1, 2, 3, 0, 0, 0, 90, 0);
                   },
                   {"sc 1 2 3 1 0 0 90 0", "sc 1 2 3 1 0 0 90 5", "sc 1 2 3 1 0 0 90 100",
                    "sc 1 2 3 1 0 0 90 -1"}},
        EntityCase{"S_SolidD_codes",
                   [](TJGdata& jg) {
                     // Only codes 0 and 100 survive here; 5 and -1, which S_SolidC accepts, are
                     // dropped.
                     for (const int32_t cod : {0, 100, 5, -1}) {
                       jg.S_SolidD(1, 2, 3, 0.5, 10, 0, 360, cod);
                     }
                   },
                   {"se 1 2 3 0.5 10 0 360 0", "se 1 2 3 0.5 10 0 360 100"}},
        EntityCase{"S_SolidO_and_S_SolidG_inner_radius",
                   [](TJGdata& jg) {
                     // With outer radius 3, an inner radius of 1 is written, but an inner radius
                     // of 3 or 0, or a zero fourth value, drops the ring; for S_SolidG, 2.5 is
                     // kept and 4 is dropped.
                     jg.S_SolidO(0, 0, 3, 1, 0, 0, 360, 1);
                     jg.S_SolidO(0, 0, 3, 1, 0, 0, 360, 3);
                     jg.S_SolidO(0, 0, 3, 1, 0, 0, 360, 0);
                     jg.S_SolidO(0, 0, 3, 0, 0, 0, 360, 1);
                     jg.S_SolidG(0, 0, 3, -1, 0, 0, 90, 2.5);
                     jg.S_SolidG(0, 0, 3, 1, 0, 0, 90, 4);
                   },
                   {"so 0 0 3 1 0 0 360 1", "sg 0 0 3 -1 0 0 90 2.5"}},
        EntityCase{"S_PLine_one_segment_is_a_plain_line",
                   [](TJGdata& jg) {
                     // A pending set of one segment is written as a plain line, without the "pl"
                     // and "#" lines around it.
                     jg.S_PLineSet(0, 0, 1, 0);
                     jg.S_PLine();
                   },
                   {"0 0 1 0"}},
        EntityCase{"S_PLine_block_written_twice_then_reset",
                   [](TJGdata& jg) {
                     // The zero-length segment is left out, so two segments remain and a "pl"
                     // block is written; S_PLine does not clear the pending set, so the second
                     // call writes it again, and only after S_PLineReset does a call write
                     // nothing.
                     jg.S_PLineSet(0, 0, 1, 0);
                     jg.S_PLineSet(1, 0, 1, 0);  // zero length: dropped inside the block
                     jg.S_PLineSet(1, 0, 1, 1);
                     jg.S_PLine();
                     jg.S_PLine();
                     jg.S_PLineReset();
                     jg.S_PLine();
                   },
                   {"pl", "0 0 1 0", "1 0 1 1", "#", "pl", "0 0 1 0", "1 0 1 1", "#"}},
        EntityCase{"S_PLineStart_and_S_PLineEnd_markers",
                   [](TJGdata& jg) {
                     // The markers are written even with no segments between them.
                     jg.S_PLineStart();
                     jg.S_PLineEnd();
                   },
                   {"pl", "#"}}),
    [](const auto& info) { return std::string(info.param.name); });

// S_PLineSet needs no S_Init; t_PLineN and the size of t_PLine grow together, one per call, and
// S_PLineReset brings both back to zero.
TEST(S_PLineSet, GrowsThePendingSegmentsOneByOne) {
  TJGdata jg;
  jg.S_PLineSet(0, 0, 1, 0);
  jg.S_PLineSet(1, 0, 2, 0);
  EXPECT_EQ(jg.t_PLineN, 2);
  EXPECT_EQ(jg.t_PLine.size(), 2u);
  EXPECT_EQ(jg.t_PLine[1].x2, 2);
  jg.S_PLineReset();
  EXPECT_EQ(jg.t_PLineN, 0);
  EXPECT_TRUE(jg.t_PLine.empty());
}

// What the entity commands write, the reader reads back as the same figures.
TEST(EntityCommandsRoundTrip, ReaderTurnsTheLinesBackIntoRecords) {
  // Every kind the writer supports is written once, then parsed by a second object, so the
  // writer's texts and the reader's parser are checked against each other.
  TJGdata out;
  out.S_Init();
  out.S_Line(0, 0, 1, 0);
  out.S_Circle(1, 2, 3);
  out.S_Arc(1, 2, 3, 10, 20, 0.5, 30);
  out.S_Text(3, 1, 2, 0, 1, u"a \"b\" c");
  out.S_Ten(4, 5);
  out.S_Mark(4, 5, 2, 90, 3);
  out.S_Dim(0, 0, 3, 4, 1, 1, 1, 0, u"");
  out.S_Solid4(0, 0, 2, 0, 2, 2, 0, 2);
  out.S_SolidC(1, 2, 3, 1, 0, 0, 90, 5);
  TJGdata in;
  testing_support::ParseLines(in, Buffer(out));
  // The dimension with empty text comes back with the measured "5" as its text, the quotes inside
  // the text come back unchanged, and the text records carry 2 in the fourth attribute place where
  // the other records carry 1.
  EXPECT_EQ(testing_support::DumpRecords(in),
            (std::vector<std::string>{
                "line [0 0 0 1 1 0 0] crv0 0 0 1 0", "circle [0 0 0 1 1 0 0] 1 2 3",
                "arc [0 0 0 1 1 0 0] 1 2 3 10 20 0.5 30",
                "text [0 0 0 2 1 0 0] no3 cc0 cn1 3 3 0 1 2 0 1 fo'<ＭＳ ゴシック>' st'a \"b\" c'",
                "point [0 0 0 1 1 0 0] 4 5", "mark [0 0 0 1 1 0 0] 4 5 2 90 3",
                "dim [0 0 0 1 1 0 0] line [0 0 0 1 1 0 0] crv0 0 0 3 4 text [0 0 0 2 1 0 0] no2 "
                "cc0 cn1 3 3 0 1 1 1 0 fo'<ＭＳ ゴシック>' st'5'",
                "sld4 [0 0 0 1 1 0 0] rgb0 0 0 2 0 2 2 0 2",
                "sc [0 0 0 1 1 0 0] rgb0 1 2 3 1 0 0 90 5"}));
}

}  // namespace
}  // namespace qz58

/*
 * Tests how ReadHostDrawing turns exchange lines into a HostDrawing, and how the arc helpers turn
 * a drawn arc into points. The tests check which lines become lines, arcs, points, marks, texts,
 * solids, indicated points or comments, and which colour each figure takes from the attribute
 * lines in force. They also check that coordinates and angles come through unchanged, and that
 * text heights come from the size table and the current group's scale. A drawing's size tables can
 * be passed on to ReadHostDrawing for a later answer, so answer texts take the drawing's colours
 * and heights.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/host/ArcPoints.h"
#include "tools/host/HostDrawing.h"

namespace qz58 {
namespace {

// A tally of each kind of figure, so that one equality check covers every list. Cases set only the
// kinds they expect through designated initializers, and every other kind stays 0.
struct Counts {
  size_t lines = 0, arcs = 0, points = 0, marks = 0, texts = 0, solids = 0, indicated = 0,
         comments = 0;
  int32_t circularSolids = 0;
  bool operator==(const Counts&) const = default;
};

// All tallies are printed, so a failed comparison shows which kind of figure came out wrong.
void PrintTo(const Counts& c, std::ostream* os) {
  *os << "lines " << c.lines << ", arcs " << c.arcs << ", points " << c.points << ", marks "
      << c.marks << ", texts " << c.texts << ", solids " << c.solids << ", indicated "
      << c.indicated << ", comments " << c.comments << ", circular " << c.circularSolids;
}

// Each tally is the size of a list in the drawing, except circularSolids, which the drawing keeps
// as a number of its own.
Counts CountsOf(const HostDrawing& d) {
  return {d.lines.size(),           d.arcs.size(),     d.points.size(),
          d.marks.size(),           d.texts.size(),    d.solids.size(),
          d.indicatedPoints.size(), d.comments.size(), d.circularSolids};
}

// The lines of one small drawing and the tally of figures expected from them.
struct DrawingCase {
  const char* name;
  std::vector<std::u16string> lines;
  Counts expected;
};

// Failures name the case, not its bytes.
void PrintTo(const DrawingCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadHostDrawingTest : public testing::TestWithParam<DrawingCase> {};

// Only the counts per kind are compared here; the values inside each figure are checked in
// KeepsTheNumbersOfEachFigure.
TEST_P(ReadHostDrawingTest, FindsTheFiguresTheHostWouldDraw) {
  EXPECT_EQ(CountsOf(ReadHostDrawing(GetParam().lines)), GetParam().expected);
}

// Four numeric-looking fields with no other rule make a plain line, because a keyword like "pt"
// reads as 0. Indicated points count only for numbers 1 to 99: of the seven hp lines, hp0 and
// hp100 are dropped, leaving 5. "ci 0 0 5 " splits into five fields and so matches no figure.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadHostDrawingTest,
    testing::Values(
        DrawingCase{"plain_line", {u"0 0 100 0"}, {.lines = 1}},
        // Four fields that no rule takes make a line, the keyword reading as 0.
        DrawingCase{"point_with_three_numbers_is_a_line", {u"pt 1 2 3"}, {.lines = 1}},
        DrawingCase{"short_header_falls_through_to_a_line", {u"hs 1 2 3"}, {.lines = 1}},
        DrawingCase{"circle", {u"ci 0 0 5"}, {.arcs = 1}},
        DrawingCase{"circle_with_trailing_blank_is_nothing", {u"ci 0 0 5 "}, {}},
        DrawingCase{
            "arc_and_elliptic_arc", {u"ci 0 0 5 0 90 1 0", u"ci 0 0 5 0 90 0.5 30"}, {.arcs = 2}},
        DrawingCase{"header_lines_draw_nothing",
                    {u"file=C:\\a b\\c d.jww", u"hk 0",
                     u"hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100",
                     u"hzs 420 297", u"hn 1 2 3 4", u"bz", u"lgn0 a b c", u"lyn1 x y z",
                     u"hcw 1 2 3 4 5 6 7 8 9 10", u"hq", u"BL 1 2 name", u"", u"   "},
                    {}},
        DrawingCase{"attribute_lines_draw_nothing",
                    {u"lg0", u"ly1 0", u"lc2", u"lt1", u"lw1", u"cn\"$font", u"cn3", u"cc0", u"pn2",
                     u"z1", u"pl", u"#", u"msg"},
                    {}},
        DrawingCase{"indicated_points_numbered_1_to_99",
                    {u"hp0 1 1", u"hp1 2 2", u"hp3- 3 3", u"hp99ln 4 4", u"hp100 5 5", u"hp4ci 6 6",
                     u"hp5ch 7 7"},
                    {.indicated = 5}},
        DrawingCase{
            "indicated_point_number_line_is_no_point", {u"hhp12ln", u"0 0 1 1"}, {.lines = 1}},
        DrawingCase{"comments_are_never_figures",
                    {u"h#最低３点以上指定して下さい。", u"h#1 2 3"},
                    {.comments = 2}},
        DrawingCase{"text_and_dimension",
                    {u"ch 1 2 1 0 \"abc", u"msg", u"0 0 10 0", u"cs 5 1 1 0 \"10"},
                    {.lines = 1, .texts = 2}},
        DrawingCase{"text_with_too_few_fields_is_nothing", {u"ch 1 2 1 0"}, {}},
        DrawingCase{"point_and_marks",
                    {u"pt 1 2", u"pt 1 2 1 0 -4", u"pt 1 2 1 0 -6"},
                    {.points = 1, .marks = 2}},
        DrawingCase{"solids_of_two_three_and_four_corners",
                    {u"sl 0 0 1 1", u"sl 0 0 1 0 1 1", u"sl 0 0 1 0 1 1 0 1"},
                    {.solids = 3}},
        DrawingCase{"circular_solids_are_counted",
                    {u"sc 0 0 1 1 0 0 360 0", u"se 0 0 1 1 0 0 360 0", u"so 0 0 2 1 0 0 360 1",
                     u"sg 0 0 2 1 0 0 360 1"},
                    {.circularSolids = 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Which colour the last figure of a kind gets after some attribute lines.
struct ColourCase {
  // Attribute and figure lines, and the RGB the last figure should take.
  const char* name;
  std::vector<std::u16string> lines;
  Rgb expected;
};

// Failures name the case, not its bytes.
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.name;
}

// Lists are checked in a fixed order (texts, solids, marks, arcs, lines). Each case draws figures
// of one kind only, so the first non-empty list holds the figure under test. The caller must draw
// at least one figure.
Rgb LastColour(const HostDrawing& d) {
  if (!d.texts.empty()) return d.texts.back().colour;
  if (!d.solids.empty()) return d.solids.back().colour;
  if (!d.marks.empty()) return d.marks.back().colour;
  if (!d.arcs.empty()) return d.arcs.back().colour;
  return d.lines.back().colour;
}

class FigureColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(FigureColourTest, TakesTheAttributeInForce) {
  EXPECT_EQ(LastColour(ReadHostDrawing(GetParam().lines)), GetParam().expected);
}

// Packed colour worked through: 16744448 = 255·65536 + 128·256 + 0, which gives red 0, green 128,
// blue 255. 16777216 is one past the largest packed value and gives black. A text takes its colour
// from the size table's entry for its size: cn10 picks the tenth hcc value, 6, which is blue. A
// free size (cn0) carries its colour number as its last field.
INSTANTIATE_TEST_SUITE_P(
    Attributes, FigureColourTest,
    testing::Values(
        ColourCase{"pen_colour_3", {u"lc3", u"0 0 1 1"}, {0, 192, 0}},
        ColourCase{"later_pen_colour_wins", {u"lc3", u"lc6", u"ci 0 0 1"}, {0, 0, 255}},
        ColourCase{"sxf_colour_102", {u"lc102", u"0 0 1 1"}, {255, 0, 0}},
        ColourCase{"unknown_colour_is_dark_grey", {u"lc117", u"0 0 1 1"}, {64, 64, 64}},
        // Colour 10 carries its RGB on the line: red + green*256 + blue*65536.
        ColourCase{"solid_colour_packed_rgb", {u"lc10 16744448", u"sl 0 0 1 0 1 1"}, {0, 128, 255}},
        ColourCase{
            "solid_colour_out_of_range_is_black", {u"lc10 16777216", u"sl 0 0 1 0 1 1"}, {0, 0, 0}},
        ColourCase{
            "pen_colour_10_draws_in_the_solid_colour", {u"lc10 255", u"0 0 1 1"}, {255, 0, 0}},
        ColourCase{"mark_in_point_colour", {u"lc3", u"pn5", u"pt 1 1 1 0 -6"}, {192, 0, 192}},
        ColourCase{"text_size_colour_from_the_size_table",
                   {u"hcc 1 2 3 4 5 6 7 8 9 6", u"cn10", u"ch 0 0 1 0 \"x"},
                   {0, 0, 255}},
        ColourCase{"text_of_free_size_in_its_own_colour",
                   {u"cn0 2.5 2.5 0 4", u"ch 0 0 1 0 \"x"},
                   {192, 192, 0}},
        ColourCase{"text_default_size_colour_is_black", {u"cn3", u"ch 0 0 1 0 \"x"}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer has no hcc line of its own. Its size 3 takes the third entry of the drawing's table,
// 5, which is the same purple that pn5 gives a mark.
TEST(ReadHostDrawing, AnswerTextsTakeTheColoursOfTheDrawingsSizeTable) {
  const HostDrawing drawing = ReadHostDrawing({u"hcc 1 2 5 4 5 6 7 8 9 10"});
  const HostDrawing answer = ReadHostDrawing({u"cn3", u"ch 0 0 1 0 \"x"}, drawing.textSizeColours);
  ASSERT_EQ(answer.texts.size(), 1u);
  EXPECT_EQ(answer.texts[0].colour, (Rgb{192, 0, 192}));
}

// A "ch" line's fourth and fifth numbers act as a direction: (0, 1) reads as 90 degrees. "hp7-"
// still yields point number 7 after its trailing sign, and lt2 sets the line type of the line that
// follows it.
TEST(ReadHostDrawing, KeepsTheNumbersOfEachFigure) {
  const HostDrawing d =
      ReadHostDrawing({u"lt2", u"812345.25 463210.75 812400 463210.75", u"ci 10 20 5 350 10 0.5 30",
                       u"hp7- 1.5 -2.5", u"pt 3 4 1 0 -4", u"ch 1 2 0 1 \"a b", u"h#note"});
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_EQ(d.lines[0].from.x, 812345.25);
  EXPECT_EQ(d.lines[0].from.y, 463210.75);
  EXPECT_EQ(d.lines[0].to.x, 812400.0);
  EXPECT_EQ(d.lines[0].lineType, 2);
  ASSERT_EQ(d.arcs.size(), 1u);
  EXPECT_EQ(d.arcs[0].centre.x, 10.0);
  EXPECT_EQ(d.arcs[0].radius, 5.0);
  EXPECT_EQ(d.arcs[0].startDeg, 350.0);
  EXPECT_EQ(d.arcs[0].endDeg, 10.0);
  EXPECT_EQ(d.arcs[0].flatness, 0.5);
  EXPECT_EQ(d.arcs[0].tiltDeg, 30.0);
  EXPECT_FALSE(d.arcs[0].full);
  ASSERT_EQ(d.indicatedPoints.size(), 1u);
  EXPECT_EQ(d.indicatedPoints[0].number, 7);
  EXPECT_EQ(d.indicatedPoints[0].at.y, -2.5);
  ASSERT_EQ(d.marks.size(), 1u);
  EXPECT_EQ(d.marks[0].code, -4);
  ASSERT_EQ(d.texts.size(), 1u);
  EXPECT_EQ(d.texts[0].text, u"a b");
  EXPECT_DOUBLE_EQ(d.texts[0].angleDeg, 90.0);
  ASSERT_EQ(d.comments.size(), 1u);
  EXPECT_EQ(d.comments[0], u"note");
}

// An arc, a parameter angle in degrees, and the point expected on it.
struct ArcPointCase {
  const char* name;
  DrawnArc arc;
  double tDeg;
  Point2 expected;
};

// Failures name the case, not its bytes.
void PrintTo(const ArcPointCase& c, std::ostream* os) {
  *os << c.name;
}

class ArcPointTest : public testing::TestWithParam<ArcPointCase> {};

// The ellipse has semi-axis radius along the tilt and radius·flatness across it. For radius 10,
// flatness 0.5 and tilt 90, t = 0 gives (0, 10) and t = 90 gives (-5, 0). Tolerance is 1e-9.
TEST_P(ArcPointTest, LiesOnTheTurnedEllipse) {
  const Point2 p = ArcPointAt(GetParam().arc, GetParam().tDeg);
  EXPECT_NEAR(p.x, GetParam().expected.x, 1e-9);
  EXPECT_NEAR(p.y, GetParam().expected.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Ellipses, ArcPointTest,
    testing::Values(ArcPointCase{"circle_at_0", {.centre = {10, 20}, .radius = 5}, 0.0, {15, 20}},
                    ArcPointCase{"circle_at_90", {.centre = {10, 20}, .radius = 5}, 90.0, {10, 25}},
                    // Flatness 0.5 tilted by 90 degrees: the long axis points along y.
                    ArcPointCase{"tilted_ellipse_at_0",
                                 {.centre = {0, 0}, .radius = 10, .flatness = 0.5, .tiltDeg = 90},
                                 0.0,
                                 {0, 10}},
                    ArcPointCase{"tilted_ellipse_at_90",
                                 {.centre = {0, 0}, .radius = 10, .flatness = 0.5, .tiltDeg = 90},
                                 90.0,
                                 {-5, 0}},
                    ArcPointCase{"flat_ellipse_at_270",
                                 {.centre = {0, 0}, .radius = 10, .flatness = 0.4},
                                 270.0,
                                 {0, -4}}),
    [](const auto& info) { return std::string(info.param.name); });

// With start 350 and end 10, the outline must run counterclockwise through 0. 100·cos 10° ≈ 98.48,
// so every point of that 20-degree span has x above 98; the long way round would reach x = -100.
TEST(ArcOutline, RunsCounterClockwiseAcrossZero) {
  DrawnArc arc{.centre = {0, 0}, .radius = 100, .startDeg = 350, .endDeg = 10};
  const std::vector<Point2> points = ArcOutline(arc);
  ASSERT_GE(points.size(), 10u);
  EXPECT_NEAR(points.front().x, 100 * std::cos(350 * std::numbers::pi / 180), 1e-9);
  EXPECT_NEAR(points.front().y, 100 * std::sin(350 * std::numbers::pi / 180), 1e-9);
  EXPECT_NEAR(points.back().y, 100 * std::sin(10 * std::numbers::pi / 180), 1e-9);
  // The 20 degrees through angle 0, never the 340 degrees the other way round.
  for (Point2 p : points) EXPECT_GT(p.x, 98.0);
}

// A full ellipse ignores its start and end angles and returns to its first point, with at least
// 180 points along the way.
TEST(ArcOutline, FullEllipseClosesOnItself) {
  DrawnArc arc{.centre = {5, 5}, .radius = 10, .flatness = 0.5, .full = true};
  const std::vector<Point2> points = ArcOutline(arc);
  EXPECT_NEAR(points.front().x, points.back().x, 1e-9);
  EXPECT_NEAR(points.front().y, points.back().y, 1e-9);
  EXPECT_GE(points.size(), 180u);
}

}  // namespace
}  // namespace qz58

namespace qz58 {
namespace {

// kHeights gives the paper height for each text size from 1 to 10. kScales gives the scale
// denominator of each group: 100 for group 0 and 50 for group 1.
const std::u16string kHeights = u"hch 2 2.5 3 4 5 6 7 8 10 12";
const std::u16string kScales = u"hs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1";

// A drawing, an optional answer read with the drawing's tables, and the height expected for the
// last text read.
struct TextHeightCase {
  const char* name;
  std::vector<std::u16string> drawing;  // handed over; its last text is looked at when present
  std::vector<std::u16string> answer;   // read with the drawing's tables when not empty
  double expected;                      // in drawing units
};

class TextHeights : public testing::TestWithParam<TextHeightCase> {};

// Height is the size's paper height times the scale of the group in force. Size 2 at 1:100 gives
// 2.5 · 100 = 250. After lg1 then lg0 the scale is 50, giving 125. After bz it is 2.5, with no
// scaling. Without a size table it is 0. For the answer, cn3 gives 3 · 100 = 300, and the free
// size cn0 takes its second number, 2.5, giving 250.
TEST_P(TextHeights, PaperSizeTimesTheCurrentGroupsScale) {
  const TextHeightCase& c = GetParam();
  const HostDrawing drawing = ReadHostDrawing(c.drawing);
  const HostDrawing read =
      c.answer.empty()
          ? drawing
          : ReadHostDrawing(c.answer, drawing.textSizeColours, drawing.textSizeHeights);
  ASSERT_FALSE(read.texts.empty());
  EXPECT_EQ(c.expected, read.texts.back().height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextHeights,
    testing::Values(
        TextHeightCase{"size_2_at_1_100", {kHeights, kScales, u"lg0", u"cn2", u"ch 0 0 1 0 \"x"},
                       {}, 250.0},
        TextHeightCase{"first_group_line_picks_the_scale",
                       {kHeights, kScales, u"lg1", u"lg0", u"cn2", u"ch 0 0 1 0 \"x"}, {}, 125.0},
        TextHeightCase{"paper_coordinates", {kHeights, kScales, u"bz", u"cn2", u"ch 0 0 1 0 \"x"},
                       {}, 2.5},
        TextHeightCase{"no_size_table", {kScales, u"lg0", u"cn2", u"ch 0 0 1 0 \"x"}, {}, 0.0},
        TextHeightCase{"answer_size_from_the_drawing",
                       {kHeights, kScales, u"lg0"},
                       {u"cn3", u"ch 0 0 1 0 \"x"},
                       300.0},
        TextHeightCase{"answer_free_size",
                       {kHeights, kScales, u"lg0"},
                       {u"cn0 3 2.5 0.25 2", u"ch 0 0 1 0 \"x"},
                       250.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58

/*
 * Checks WriteHostSvg, which renders a drawing, the program's answer (both HostDrawing values) and
 * a title into one SVG string. Each test parses that string with the XmlTree helpers and finds
 * elements by class or id: the drawing's grey figures sit under id "drawing" and the answer's
 * parts under id "answer". The tests cover colours written as hex, mark shapes chosen by code,
 * text markup and escaping, the flipped y axis, fitting inside width and height, scale far from
 * the origin, well-formed output for degenerate drawings, and text pixel sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "XmlTree.h"
#include "tools/host/HostSvg.h"

namespace qz58 {
namespace {

using test::FindByClass;
using test::FindById;
using test::FindElements;
using test::ParseXml;
using test::XmlElement;

// Uses EXPECT rather than ASSERT so it can still return a value. On unparsable output it returns
// an empty XmlElement, so the caller's own checks fail instead of reading a missing value.
XmlElement ParsedSvg(const HostDrawing& drawing, const HostDrawing& answer,
                     const std::u16string& title = u"picture") {
  std::string error;
  std::optional<XmlElement> svg = ParseXml(WriteHostSvg(drawing, answer, title), error);
  EXPECT_TRUE(svg.has_value()) << error;
  return svg.value_or(XmlElement{});
}

// std::stod throws std::invalid_argument if the attribute is empty or not a number.
double Number(const XmlElement& e, const std::string& attribute) {
  return std::stod(e.Attribute(attribute));
}

// A square of four lines with an arc over its top, two indicated points; the answer fills
// it with two solids and marks its centroids.
HostDrawing SquareDrawing() {
  HostDrawing d;
  d.lines = {{{0, 0}, {100, 0}, {}, 1},
             {{100, 0}, {100, 100}, {}, 1},
             {{100, 100}, {0, 100}, {}, 1},
             {{0, 100}, {0, 0}, {}, 1}};
  // A half circle from 0 to 180 degrees on the top edge, expected as the single path among the
  // figures.
  d.arcs = {{.centre = {50, 100}, .radius = 50, .startDeg = 0, .endDeg = 180}};
  d.indicatedPoints = {{1, {0, 0}}, {2, {100, 0}}};
  return d;
}

HostDrawing SquareAnswer() {
  HostDrawing a;
  // Colour {0, 128, 255} is expected as "#0080ff": each component becomes two hex digits (0 → 00,
  // 128 → 80, 255 → ff).
  a.solids = {{{{0, 0}, {100, 0}, {100, 100}}, {0, 128, 255}},
              {{{0, 0}, {100, 100}, {0, 100}}, {0, 128, 255}}};
  // {0, 192, 0} must come out as stroke "#00c000", and the first test expects this line dashed "6
  // 3".
  a.lines = {{{0, 0}, {100, 100}, {0, 192, 0}, 2}};
  // Codes -4 and -6 each have their own shape; code 3 checks the square used for any other code.
  // {192, 0, 192} becomes "#c000c0".
  a.marks = {{{66.7, 33.3}, -4, {192, 0, 192}},
             {{33.3, 66.7}, -4, {192, 0, 192}},
             {{50, 50}, -6, {0, 0, 0}},
             {{50, 50}, 3, {0, 0, 0}}};
  // The first text carries the "^u2" markup, and {192, 192, 0} becomes "#c0c000". The second holds
  // all five XML markup characters and an angle of 90.
  a.texts = {{{50, 50}, 0.0, u"10,000.0000mm^u2", {192, 192, 0}},
             {{10, 10}, 90.0, u"<&>\"'", {0, 0, 0}}};
  a.comments = {u"最低３点以上指定して下さい。"};
  return a;
}

TEST(WriteHostSvg, DrawsEachPartOfTheRunOnce) {
  const XmlElement svg = ParsedSvg(SquareDrawing(), SquareAnswer());
  EXPECT_EQ(svg.name, "svg");
  EXPECT_EQ(svg.Attribute("xmlns"), "http://www.w3.org/2000/svg");

  const auto solids = FindByClass(svg, "polygon", "solid");
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_EQ(solids[0]->Attribute("fill"), "#0080ff");
  // Only the answer's solids are polygons.
  EXPECT_EQ(FindByClass(svg, "polygon", "").size(), 2u);

  const XmlElement* drawing = FindById(svg, "drawing");
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(FindByClass(*drawing, "line", "figure").size(), 4u);
  EXPECT_EQ(FindByClass(*drawing, "path", "figure").size(), 1u);
  // Every element classed "figure" in the drawing group, line or path, must use the grey stroke.
  for (const XmlElement* figure : FindElements(
           *drawing, [](const XmlElement& e) { return e.Attribute("class") == "figure"; })) {
    EXPECT_EQ(figure->Attribute("stroke"), "#9a9a9a");
  }
  EXPECT_EQ(FindByClass(svg, "g", "indicated").size(), 2u);

  const XmlElement* answer = FindById(svg, "answer");
  ASSERT_NE(answer, nullptr);
  const auto lines = FindByClass(*answer, "line", "line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Attribute("stroke"), "#00c000");
  EXPECT_EQ(lines[0]->Attribute("stroke-dasharray"), "6 3");
}

TEST(WriteHostSvg, TellsTheMarkCodesApart) {
  const XmlElement svg = ParsedSvg(SquareDrawing(), SquareAnswer());
  const auto marks = FindByClass(svg, "g", "mark");
  ASSERT_EQ(marks.size(), 4u);
  // -4: a cross of two lines; -6: a ring and a dot; any other code: a square.
  EXPECT_EQ(marks[0]->Attribute("data-code"), "-4");
  ASSERT_EQ(marks[0]->children.size(), 2u);
  EXPECT_EQ(marks[0]->children[0].name, "line");
  EXPECT_EQ(marks[0]->Attribute("stroke"), "#c000c0");
  EXPECT_EQ(marks[2]->Attribute("data-code"), "-6");
  ASSERT_EQ(marks[2]->children.size(), 2u);
  EXPECT_EQ(marks[2]->children[0].name, "circle");
  EXPECT_EQ(marks[3]->Attribute("data-code"), "3");
  ASSERT_EQ(marks[3]->children.size(), 1u);
  EXPECT_EQ(marks[3]->children[0].name, "rect");
}

TEST(WriteHostSvg, ShowsCommentsAsCaptionAndTextsWithTheirMarkup) {
  const XmlElement svg = ParsedSvg(SquareDrawing(), SquareAnswer(), u"rooms.txt, mode 2");
  const auto comments = FindByClass(svg, "text", "comment");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0]->text, "最低３点以上指定して下さい。");
  const auto titles = FindByClass(svg, "text", "title");
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0]->text, "rooms.txt, mode 2");

  const auto texts = FindByClass(svg, "text", "text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->Attribute("fill"), "#c0c000");
  // "^u2" raises the 2: square millimetres.
  EXPECT_EQ(texts[0]->text, "10,000.0000mm2");
  // The "^u2" markup becomes exactly one raised tspan holding "2".
  ASSERT_EQ(texts[0]->children.size(), 1u);
  EXPECT_EQ(texts[0]->children[0].name, "tspan");
  EXPECT_EQ(texts[0]->children[0].Attribute("baseline-shift"), "super");
  EXPECT_EQ(texts[0]->children[0].text, "2");
  // Markup characters arrive as text; a text along y is turned a quarter counter-clockwise.
  EXPECT_EQ(texts[1]->text, "<&>\"'");
  // In the drawing, y points up; in SVG it points down, so an angle of 90 becomes rotate(-90.00…),
  // written with two decimals.
  EXPECT_NE(texts[1]->Attribute("transform").find("rotate(-90.00"), std::string::npos);
}

TEST(WriteHostSvg, HasNoCaptionCommentsWithoutComments) {
  HostDrawing answer = SquareAnswer();
  // With no comments there must be no caption element at all, not an empty one.
  answer.comments.clear();
  const XmlElement svg = ParsedSvg(SquareDrawing(), answer);
  EXPECT_TRUE(FindByClass(svg, "text", "comment").empty());
}

TEST(WriteHostSvg, PointsYUpAndFitsThePicture) {
  const XmlElement svg = ParsedSvg(SquareDrawing(), SquareAnswer());
  const double width = Number(svg, "width");
  const double height = Number(svg, "height");
  const auto figures = FindByClass(*FindById(svg, "drawing"), "line", "figure");
  // Line 0 is the bottom edge (y = 0), line 2 the top edge (y = 100).
  EXPECT_EQ(Number(*figures[0], "y1"), Number(*figures[0], "y2"));
  // SVG y grows downward, so the bottom edge (drawing y 0) has the larger SVG y.
  EXPECT_GT(Number(*figures[0], "y1"), Number(*figures[2], "y1"));
  // x grows to the right.
  EXPECT_LT(Number(*figures[0], "x1"), Number(*figures[0], "x2"));
  // Every line, from the drawing and the answer alike, must lie within 0..width and 0..height.
  for (const XmlElement* line : FindByClass(svg, "line", "")) {
    for (const char* a : {"x1", "x2"}) {
      EXPECT_GE(Number(*line, a), 0.0);
      EXPECT_LE(Number(*line, a), width);
    }
    for (const char* a : {"y1", "y2"}) {
      EXPECT_GE(Number(*line, a), 0.0);
      EXPECT_LE(Number(*line, a), height);
    }
  }
}

// Coordinates near 10^6 with a 60 x 40 m site: the picture keeps the proportions.
TEST(WriteHostSvg, KeepsProportionsFarFromTheOrigin) {
  HostDrawing d;
  // Large offsets with fractional parts test that only the extent, 60000 by 40000 units, sets the
  // scale.
  const double x0 = 812345.25;
  const double y0 = 463210.75;
  d.lines = {{{x0, y0}, {x0 + 60000, y0}, {}, 1},
             {{x0 + 60000, y0}, {x0 + 60000, y0 + 40000}, {}, 1}};
  const XmlElement svg = ParsedSvg(d, HostDrawing{});
  const auto figures = FindByClass(svg, "line", "figure");
  ASSERT_EQ(figures.size(), 2u);
  const double dx = Number(*figures[0], "x2") - Number(*figures[0], "x1");
  // The second line runs upward in the drawing, so after the flip y1 minus y2 is positive.
  const double dy = Number(*figures[1], "y1") - Number(*figures[1], "y2");
  EXPECT_NEAR(dx / dy, 1.5, 0.001);
  // 60000 units across 960 pixels is 0.016 pixels per unit, so the 40000-unit side becomes 640
  // pixels, a ratio of 1.5.
  EXPECT_NEAR(dx, 960.0, 0.01);  // the wider side fills the frame
}

struct DegenerateCase {
  const char* name;
  HostDrawing drawing;
};

// Failures name the case, not its bytes.
void PrintTo(const DegenerateCase& c, std::ostream* os) {
  *os << c.name;
}

class DegenerateSvgTest : public testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateSvgTest, StaysWellFormedWithFiniteNumbers) {
  // The answer is empty, so only the drawing is degenerate.
  const std::string svg = WriteHostSvg(GetParam().drawing, HostDrawing{}, u"x");
  std::string error;
  EXPECT_TRUE(ParseXml(svg, error).has_value()) << error;
  // A zero-width or zero-height extent is where a scale could become infinite or undefined; the
  // plain substring search means no other text may contain these letters.
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

HostDrawing WithText(std::u16string text) {
  HostDrawing d;
  d.texts = {{{0, 0}, 0.0, std::move(text), {}}};
  return d;
}

HostDrawing WithLine(Point2 a, Point2 b) {
  HostDrawing d;
  d.lines = {{a, b, {}, 1}};
  return d;
}

// The cases cover an empty drawing, a single point, zero width, and zero height. U+D800 alone
// cannot be encoded in UTF-8, and U+0001 is not allowed in XML 1.0, so the parse check catches
// either if it is written out as-is.
INSTANTIATE_TEST_SUITE_P(
    Drawings, DegenerateSvgTest,
    testing::Values(DegenerateCase{"nothing", HostDrawing{}},
                    DegenerateCase{"one_point_far_away", WithLine({1e6, 1e6}, {1e6, 1e6})},
                    DegenerateCase{"vertical_line", WithLine({5, 0}, {5, 100})},
                    DegenerateCase{"horizontal_line", WithLine({0, 5}, {100, 5})},
                    DegenerateCase{"lone_surrogate_in_text", WithText(u"a\xD800z")},
                    DegenerateCase{"control_character_in_text", WithText(u"a\x01z")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58

namespace qz58 {
namespace {

// A drawing 1000 units wide and 10 high fits the 960-pixel frame at 0.96 pixels per unit.
struct TextSizeCase {
  const char* name;
  double height;  // drawing units; 0 = unknown
  // Expected font-size in SVG pixels, within 0.005.
  double pixels;
};

class TextPixelSizes : public testing::TestWithParam<TextSizeCase> {};

TEST_P(TextPixelSizes, KnownSizesFollowTheScaleWithinReadableBounds) {
  HostDrawing drawing;
  drawing.lines = {{{0, 0}, {1000, 0}, {}, 1}, {{0, 0}, {0, 10}, {}, 1}};
  HostDrawing answer;
  // The text's last field is its height in drawing units, taken from the case.
  answer.texts = {{{500, 5}, 0.0, u"1", {0, 0, 0}, GetParam().height}};
  const XmlElement svg = ParsedSvg(drawing, answer);
  const auto texts = test::FindByClass(svg, "text", "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(Number(*texts[0], "font-size"), GetParam().pixels, 0.005);
}

// A height of 10 units × 0.96 gives 9.6 pixels. A height of 1 gives 0.96, which is raised to the
// 6-pixel floor. A height of 100 would give 96, which is capped at 13, the same size used when the
// height is 0 (unknown).
INSTANTIATE_TEST_SUITE_P(Cases, TextPixelSizes,
                         testing::Values(TextSizeCase{"unknown_size", 0.0, 13.0},
                                         TextSizeCase{"scaled", 10.0, 9.6},
                                         TextSizeCase{"too_small_to_read", 1.0, 6.0},
                                         TextSizeCase{"larger_than_unknown", 100.0, 13.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58

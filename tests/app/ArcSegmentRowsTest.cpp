#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/measure/FigureArcSegments.h"
#include "app/output/ArcSegmentRows.h"

namespace qz58 {
namespace {

constexpr double kPi = std::numbers::pi;

struct SliverCase {
  const char* name;
  double radius;
  double secondRadius;
  double pieceDeg;
  int32_t pieces;
  bool inward;
  double expected;  // closed form worked by hand
};

class SliverAreas : public ::testing::TestWithParam<SliverCase> {};

TEST_P(SliverAreas, ClosedForm) {
  const SliverCase& c = GetParam();
  const double got = static_cast<double>(
      SegmentDoubleArea(c.radius, c.secondRadius, c.pieceDeg, c.pieces, c.inward));
  EXPECT_NEAR(got, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    ArcSegments, SliverAreas,
    ::testing::Values(
        // One half circle of radius 1 over its diameter: 1 · (π − sin π) = π.
        SliverCase{"half_circle_one_chord", 1, 1, 180, 1, false, kPi},
        // A quarter of radius 2: 4 (π/2 − 1) = 2π − 4.
        SliverCase{"quarter_one_chord", 2, 2, 90, 1, false, 2 * kPi - 4},
        // The same quarter bulging in, seen from its tangents' corner: the square of side 2
        // less the quarter disc, doubled: 2 (4 − π) = 8 − 2π.
        SliverCase{"quarter_tangent_corner_inward", 2, 2, 90, 1, true, 8 - 2 * kPi},
        // A circle of radius 1 on a hexagon: twice (π − 3√3/2).
        SliverCase{"circle_on_hexagon", 1, 1, 60, 6, false, 2 * kPi - 3 * std::sqrt(3.0)},
        // An ellipse 3 × 1 on the rhombus of its axis ends: twice (3π − 6).
        SliverCase{"ellipse_on_rhombus", 3, 1, 90, 4, false, 6 * kPi - 12},
        // The rectangle of the tangents of the ellipse 3 × 1 less the ellipse: twice (12 − 3π).
        SliverCase{"ellipse_in_tangent_rectangle", 3, 1, 90, 4, true, 24 - 6 * kPi},
        // Thin pieces keep their digits: 3600 pieces of 0.1° of a circle of radius 10^6 mm,
        // 3600 · 10^12 · (θ − sin θ) with θ = π/1800, summed as the sine's series in 50-digit
        // decimals (in doubles the difference would keep only 10 of its digits).
        SliverCase{"circle_far_divided_finely", 1e6, 1e6, 0.1, 3600, false, 3189945.67466812376}),
    [](const auto& info) { return std::string(info.param.name); });

TRenEntity Line(double x1, double y1, double x2, double y2) {
  TRenEntity e;
  e.tp = kRenLine;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  return e;
}

TRenEntity Arc(double x1, double y1, double x2, double y2, double cx, double cy, double r,
               double sa, double ea, double flat = 1) {
  TRenEntity e;
  e.tp = flat == 1 ? kRenArc : kRenEllipticArc;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.cx = cx;
  e.cy = cy;
  e.cr = r;
  e.he = flat;
  e.sa = sa;
  e.ea = ea;
  return e;
}

TRenEntities Figure(std::vector<TRenEntity> re) {
  TRenEntities f;
  f.n = static_cast<int32_t>(re.size());
  f.re = std::move(re);
  return f;
}

// A 2000 × 2000 room, counter-clockwise, whose top side is a half circle of radius 1000
// bulging out (up to y 3000) and whose right side is a half ellipse bulging in: radius 1000 on
// its upright axis, 500 across it, so that its parameter angle 90° lies at (1500, 1000).
TEST(FigureArcSegments, OutwardAndInwardArcsOfARoom) {
  TRenEntity halfEllipse = Arc(2000, 0, 2000, 2000, 2000, 1000, 1000, 0, 180, 0.5);
  halfEllipse.ka = 90;
  const TRenEntities room = Figure({
      Line(0, 0, 2000, 0),
      halfEllipse,
      Arc(2000, 2000, 0, 2000, 1000, 2000, 1000, 0, 180),
      Line(0, 2000, 0, 0),
  });
  const std::vector<ArcSegmentPieces> rows = FigureArcSegments(room, 24, 8, 0.5);
  ASSERT_EQ(2u, rows.size());
  EXPECT_TRUE(rows[0].inward);
  EXPECT_TRUE(rows[0].elliptic);
  EXPECT_EQ(8, rows[0].pieces);
  EXPECT_DOUBLE_EQ(22.5, rows[0].pieceDeg);
  EXPECT_DOUBLE_EQ(500, rows[0].radius);
  EXPECT_DOUBLE_EQ(250, rows[0].secondRadius);
  EXPECT_FALSE(rows[1].inward);
  EXPECT_FALSE(rows[1].elliptic);
  EXPECT_EQ(8, rows[1].pieces);
  EXPECT_DOUBLE_EQ(22.5, rows[1].pieceDeg);
  EXPECT_DOUBLE_EQ(500, rows[1].radius);
  EXPECT_DOUBLE_EQ(500, rows[1].secondRadius);
}

TEST(FigureArcSegments, CircleByItsChordCountLinesNone) {
  TRenEntity circle;
  circle.tp = kRenCircle;
  circle.cx = 5e8;
  circle.cy = -5e8;
  circle.cr = 300;
  circle.he = 1;
  const std::vector<ArcSegmentPieces> rows = FigureArcSegments(Figure({circle}), 36, 12, 1);
  ASSERT_EQ(1u, rows.size());
  EXPECT_FALSE(rows[0].inward);
  EXPECT_EQ(36, rows[0].pieces);
  EXPECT_DOUBLE_EQ(10, rows[0].pieceDeg);
  EXPECT_DOUBLE_EQ(300, rows[0].radius);

  const TRenEntities square =
      Figure({Line(0, 0, 1, 0), Line(1, 0, 1, 1), Line(1, 1, 0, 1), Line(0, 1, 0, 0)});
  EXPECT_TRUE(FigureArcSegments(square, 36, 12, 1).empty());
}

}  // namespace
}  // namespace qz58

// Thin figures and figures far from the origin: divided completely, their area the exact area
// rounded once, their centroids those of exact arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "DivisionTestSupport.h"
#include "geometry/Outline.h"
#include "geometry/Primitives.h"
#include "testsupport/reference/TestPolygons.h"
#include "testsupport/reference/TriangulationCheck.h"
#include "testsupport/reference/WideCentroid.h"

namespace qz58 {
namespace {

constexpr double kUnit = 0x1.0p-53;

// ---- Thin figures: the inner angle of a thin corner ----------------------------------------

// An arrowhead of length 2L and depth h: (0,0), (L, −2h), (2L, 0), (L, −h), shifted by (ox, oy).
// Its area is L·h and its centroid (ox + L, oy − h): the triangle (0,0), (L,−2h), (2L,0) of area
// 2Lh and centroid y −2h/3 less the notch (0,0), (L,−h), (2L,0) of area Lh and centroid y −h/3.
// Only its two thin corners are ears.
struct ArrowCase {
  const char* name;
  double length;  // L
  double depth;   // h
  double ox;
  double oy;
};

std::vector<T1paField> Arrowhead(const ArrowCase& c) {
  const double l = c.length;
  const double h = c.depth;
  return ClosedOutline(
      {{c.ox, c.oy}, {c.ox + l, c.oy - 2 * h}, {c.ox + 2 * l, c.oy}, {c.ox + l, c.oy - h}});
}

class thin_arrowhead : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(thin_arrowhead, IsDividedCompletelyWithItsExactAreaAndCentroid) {
  const ArrowCase& c = GetParam();
  const std::vector<T1paField> outline = Arrowhead(c);
  ASSERT_TRUE(IsSimplePolygon(static_cast<int32_t>(outline.size()), outline, 1));
  const DivisionResult r = RunDivision(outline);
  ASSERT_TRUE(r.completed);
  ASSERT_EQ(r.nTris, 2);
  EXPECT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "");
  const Measured m = AreaAndCentroid(r);
  EXPECT_EQ(m.area, c.length * c.depth);
  EXPECT_NEAR(m.gx, c.ox + c.length, 4 * kUnit * (std::fabs(c.ox) + c.length));
  EXPECT_NEAR(m.gy, c.oy - c.depth, 4 * kUnit * (std::fabs(c.oy) + c.length));
}

// Depths are powers of two and offsets multiples of them, so that every corner is exact.
INSTANTIATE_TEST_SUITE_P(
    Cases, thin_arrowhead,
    ::testing::Values(
        // Seen in the field: 2000 long, a millionth deep; it showed 0 at the origin.
        ArrowCase{"millionth_deep", 1000, 0x1.0p-20, 0, 0},
        ArrowCase{"aspect_1e8", 1000, 0x1.0p-17, 0, 0},
        ArrowCase{"aspect_1e10", 10000, 0x1.0p-20, 0, 0},
        ArrowCase{"aspect_1e10_far_out", 10000, 0x1.0p-20, 0x1.0p23, -0x1.0p22},
        ArrowCase{"aspect_1e6_ten_million_out", 1000, 0x1.0p-10, 1e7, 1e7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(thin_arrowhead_of_the_report, ShowsItsAreaAtItsCentroid) {
  // The figure as entered: (0,0), (1000,−0.000002), (2000,0), (1000,−0.000001).
  const std::vector<T1paField> outline =
      ClosedOutline({{0, 0}, {1000, -0.000002}, {2000, 0}, {1000, -0.000001}});
  const DivisionResult r = RunDivision(outline);
  ASSERT_EQ(r.nTris, 2);
  const Measured m = AreaAndCentroid(r);
  EXPECT_NEAR(m.area, 0.001, 1e-15);
  EXPECT_NEAR(m.gx, 1000, 1e-9);
  EXPECT_NEAR(m.gy, -0.000001, 1e-15);
}

struct AngleCase {
  const char* name;
  double ux, uy, vx, vy;
  double degrees;  // worked out by hand (atan of the ratio, or exact)
  double within;
};

class InnerAngleDegCases : public ::testing::TestWithParam<AngleCase> {};

TEST_P(InnerAngleDegCases, KeepsThinAnglesAndRightOnes) {
  const AngleCase& c = GetParam();
  double ang = -1;
  ASSERT_TRUE(InnerAngleDeg(ang, c.ux, c.uy, c.vx, c.vy));
  EXPECT_NEAR(ang, c.degrees, c.within);
  ASSERT_TRUE(InnerAngleDeg(ang, c.vx, c.vy, c.ux, c.uy));
  EXPECT_NEAR(ang, c.degrees, c.within);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InnerAngleDegCases,
    ::testing::Values(AngleCase{"right", 3, 0, 0, 7, 90, 0},
                      AngleCase{"straight", 2, 0, -5, 0, 180, 0},
                      AngleCase{"half_right", 1, 1, 1, 0, 45, 0},
                      // 1e-9 radians: 5.7295779513e-8 degrees (the cosine rounds to 1).
                      AngleCase{"billionth_radian", 1000, 0, 1000, 1e-6, 5.7295779513e-8, 1e-10},
                      // 1e-10 radians between (1, 0) and (1, 1e-10): 5.72957795e-9 degrees.
                      AngleCase{"aspect_1e10", 1, 0, 1, 1e-10, 5.7e-9, 1e-10},
                      // 180 degrees less 2e-8 radians: 179.99999885408441 degrees.
                      AngleCase{"nearly_straight", 1, 1e-8, -1, 1e-8, 179.99999885408441, 1e-10}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Areas rounded once ------------------------------------------------------------------------

struct AreaCase {
  const char* name;
  std::vector<XY> corners;
  double area;  // the exact area of the corners as doubles, rounded to a double
  double gx;
  double gy;
};

class area_rounded_once : public ::testing::TestWithParam<AreaCase> {};

TEST_P(area_rounded_once, GivesTheExactAreaAndCentroid) {
  const AreaCase& c = GetParam();
  const std::vector<T1paField> outline = ClosedOutline(c.corners);
  const DivisionResult r = RunDivision(outline);
  ASSERT_TRUE(r.completed);
  EXPECT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "");
  const Measured m = AreaAndCentroid(r);
  EXPECT_EQ(m.area, c.area);
  const double extent = std::max(std::fabs(c.gx), std::fabs(c.gy));
  EXPECT_NEAR(m.gx, c.gx, 8 * kUnit * extent);
  EXPECT_NEAR(m.gy, c.gy, 8 * kUnit * extent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, area_rounded_once,
    ::testing::Values(
        // Seen in the field: a long thin triangle a million out showed 412,000.0847. Its corners
        // as doubles give 412000.08464117587 (worked with exact fractions); the centroid is
        // the mean of the corners.
        AreaCase{"long_thin_triangle_a_million_out",
                 {{0, 0}, {1000000, 1000000.39}, {1000000.434, 1000000}},
                 412000.08464117587,
                 666666.8113333334,
                 666666.7966666666},
        // A unit square ten million out: its corners' products are 1e14, their rounding 1/64.
        AreaCase{"unit_square_ten_million_out",
                 {{1e7, 1e7}, {1e7 + 1, 1e7}, {1e7 + 1, 1e7 + 1}, {1e7, 1e7 + 1}},
                 1,
                 1e7 + 0.5,
                 1e7 + 0.5},
        // An L of three unit squares a billion out: area 3, centroid (5/6, 5/6) from its corner.
        AreaCase{"l_shape_a_billion_out",
                 {{1e9, 1e9},
                  {1e9 + 2, 1e9},
                  {1e9 + 2, 1e9 + 1},
                  {1e9 + 1, 1e9 + 1},
                  {1e9 + 1, 1e9 + 2},
                  {1e9, 1e9 + 2}},
                 3,
                 1e9 + 5.0 / 6,
                 1e9 + 5.0 / 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AreaLabel, OfTheLongThinTriangleIsTheExactAreaRounded) {
  const std::vector<T1paField> outline =
      ClosedOutline({{0, 0}, {1000000, 1000000.39}, {1000000.434, 1000000}});
  const Measured m = AreaAndCentroid(RunDivision(outline));
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", m.area);
  EXPECT_STREQ(text, "412000.0846");
}

// ---- Centroids of thin triangles -----------------------------------------------------------

struct CentroidCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3;
  double gx, gy;  // the mean of the corners
  double within;
};

class thin_triangle_centroid : public ::testing::TestWithParam<CentroidCase> {};

TEST_P(thin_triangle_centroid, IsTheMeanOfTheCorners) {
  const CentroidCase& c = GetParam();
  double gx = 0;
  double gy = 0;
  double area = 0;
  TriangleCentroid(gx, gy, area, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
  EXPECT_NEAR(gx, c.gx, c.within);
  EXPECT_NEAR(gy, c.gy, c.within);
  TriangleCentroid(gx, gy, area, c.x3, c.y3, c.x1, c.y1, c.x2, c.y2);
  EXPECT_NEAR(gx, c.gx, c.within);
  EXPECT_NEAR(gy, c.gy, c.within);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, thin_triangle_centroid,
    ::testing::Values(
        // 60000 long, 3·2^-20 high: aspect 2e10. The medians cross at a slope of 1e-10.
        CentroidCase{"aspect_2e10", 0, 0, 30000, 0, 60000, 0x3.0p-20, 30000, 0x1.0p-20, 1e-17},
        CentroidCase{"aspect_2e10_far_out", 0x1.0p23, 0x1.0p22, 0x1.0p23 + 30000, 0x1.0p22,
                     0x1.0p23 + 60000, 0x1.0p22 + 0x3.0p-20, 0x1.0p23 + 30000, 0x1.0p22 + 0x1.0p-20,
                     1e-9},
        // Steep: the same sliver standing upright.
        CentroidCase{"upright_aspect_2e10", 0, 0, 0, 30000, 0x3.0p-20, 60000, 0x1.0p-20, 30000,
                     1e-17},
        CentroidCase{"plain", 0, 0, 4, 0, 0, 3, 4.0 / 3, 1, 1e-15}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Random slivers and far offsets --------------------------------------------------------

// A random x-monotone polygon: `upper` corners above the axis from left to right, then `lower`
// corners below it from right to left, all within `depth` of the axis (and at least a tenth of
// it away), over the length; shifted by (ox, oy). Simple by construction.
std::vector<T1paField> RandomSliver(std::mt19937_64& random, int32_t corners, double length,
                                    double depth, double ox, double oy) {
  std::uniform_real_distribution<double> along(0, length);
  std::uniform_real_distribution<double> across(0.1 * depth, depth);
  std::vector<double> xs(static_cast<size_t>(corners));
  for (double& x : xs) x = along(random);
  std::sort(xs.begin(), xs.end());
  std::vector<XY> points;
  points.push_back({ox, oy});
  for (size_t k = 0; k < xs.size(); k += 2) points.push_back({ox + xs[k], oy + across(random)});
  points.push_back({ox + length, oy});
  std::vector<XY> lower;
  for (size_t k = 1; k < xs.size(); k += 2) lower.push_back({ox + xs[k], oy - across(random)});
  points.insert(points.end(), lower.rbegin(), lower.rend());
  return ClosedOutline(points);
}

struct SliverCase {
  const char* name;
  double length;
  double depth;
  double offset;
};

class random_slivers : public ::testing::TestWithParam<SliverCase> {};

TEST_P(random_slivers, AreDividedCompletelyWithExactAreaAndCentroid) {
  const SliverCase& c = GetParam();
  std::mt19937_64 random(20261216);
  int32_t divided = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const int32_t corners = 3 + trial % 20;
    const std::vector<T1paField> outline =
        RandomSliver(random, corners, c.length, c.depth, c.offset, -0.5 * c.offset);
    const int32_t n = static_cast<int32_t>(outline.size());
    // Corners a drawing cannot tell apart leave no simple outline; such draws are skipped.
    if (!IsSimplePolygon(n, outline, 1)) continue;
    SCOPED_TRACE("trial " + std::to_string(trial));
    const DivisionResult r = RunDivision(outline);
    ASSERT_TRUE(r.completed);
    ASSERT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "");
    const Measured m = AreaAndCentroid(r);
    EXPECT_EQ(m.area, std::fabs(TwiceSignedPolygonArea(n, outline).Rounded()) * 0.5);
    const WideCentroid w = WideCentroidOf(outline);
    const double far = std::fabs(c.offset) + c.length;
    EXPECT_NEAR(m.gx, w.gx, 16 * kUnit * far);
    EXPECT_NEAR(m.gy, w.gy, 16 * kUnit * far);
    // The centroid lies within the sliver's depth of its axis.
    EXPECT_LE(std::fabs(m.gy + 0.5 * c.offset), c.depth + 16 * kUnit * far);
    ++divided;
  }
  EXPECT_GE(divided, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, random_slivers,
    ::testing::Values(SliverCase{"aspect_1e3", 1000, 1, 0}, SliverCase{"aspect_1e6", 1000, 1e-3, 0},
                      SliverCase{"aspect_1e8", 1000, 1e-5, 0},
                      SliverCase{"aspect_1e10", 10000, 1e-6, 0},
                      SliverCase{"aspect_1e10_a_million_out", 10000, 1e-6, 1e6},
                      SliverCase{"aspect_1e6_ten_million_out", 1000, 1e-3, 1e7},
                      SliverCase{"aspect_1e3_ten_million_out", 100, 0.1, 1e7}),
    [](const auto& info) { return std::string(info.param.name); });

// Random stars ten million out: complete divisions, exact areas and centroids.
TEST(random_stars_ten_million_out, AreDividedWithExactAreaAndCentroid) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<T1paField> outline = StarPolygon(seed, 30, 50, 1e7, -1e7, 0);
    const int32_t n = static_cast<int32_t>(outline.size());
    ASSERT_TRUE(IsSimplePolygon(n, outline, 1));
    const DivisionResult r = RunDivision(outline);
    ASSERT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "");
    const Measured m = AreaAndCentroid(r);
    EXPECT_EQ(m.area, std::fabs(TwiceSignedPolygonArea(n, outline).Rounded()) * 0.5);
    const WideCentroid w = WideCentroidOf(outline);
    EXPECT_NEAR(m.gx, w.gx, 16 * kUnit * 1e7);
    EXPECT_NEAR(m.gy, w.gy, 16 * kUnit * 1e7);
  }
}

}  // namespace
}  // namespace qz58

/*
 * Checks the outline helpers against small hand-made shapes. SimplifyPolygon drops straight
 * vertices, repeats and spikes, closes the ring, and returns the number of points it wrote.
 * PolygonSelfCross and IsSimplePolygon are tried far from the origin, in reversed order, and with
 * and without polling Esc through ScopedEscReader. PolygonArea and TrianglesCentroid are checked
 * against worked values, including a square a million units out. Points and Coordinates convert
 * between the XY lists in the cases and the T1paField arrays the functions take.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "geometry/Outline.h"
#include "testsupport/reference/TestPolygons.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

// Only x and y are set on each record.
std::vector<T1paField> Points(const std::vector<XY>& xy) {
  std::vector<T1paField> out;
  for (const XY& p : xy) {
    T1paField f;
    f.x = p.x;
    f.y = p.y;
    out.push_back(f);
  }
  return out;
}

// Reads just the first m records, so slots the function left beyond its returned count are not
// compared; m must not exceed pts.size().
std::vector<XY> Coordinates(const std::vector<T1paField>& pts, int32_t m) {
  std::vector<XY> out;
  for (int32_t k = 0; k < m; ++k) out.push_back({pts[k].x, pts[k].y});
  return out;
}

// The size of out is both the expected return value and the expected closed outline, closing point
// included.
struct SimplifyCase {
  const char* name;
  std::vector<XY> in;
  double scale;
  std::vector<XY> out;
};

class SimplifyPolygonCases : public ::testing::TestWithParam<SimplifyCase> {};

TEST_P(SimplifyPolygonCases, CleansAndClosesTheOutline) {
  const SimplifyCase& c = GetParam();
  std::vector<T1paField> out;
  const int32_t m = SimplifyPolygon(static_cast<int32_t>(c.in.size()), Points(c.in), c.scale, out);
  ASSERT_EQ(m, static_cast<int32_t>(c.out.size()));
  EXPECT_EQ(Coordinates(out, m), c.out);
  // For any non-empty input the output must have one slot more than the input for the closing
  // point, even when far fewer points are kept: all_on_one_line returns 1 yet leaves at least 4
  // slots.
  if (!c.in.empty()) {
    EXPECT_GE(out.size(), c.in.size() + 1);
  }
}

// start_on_straight_edge shows that a straight start point is dropped and the ring then starts at
// the next corner kept, here (0,0). single_point comes back unchanged and unclosed, empty gives 0,
// and three collinear points collapse to the first point alone.
INSTANTIATE_TEST_SUITE_P(
    Outlines, SimplifyPolygonCases,
    ::testing::Values(SimplifyCase{"straight_vertex",
                                   {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
                                   1,
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
                      SimplifyCase{"already_closed",
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
                                   1,
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
                      SimplifyCase{"start_on_straight_edge",
                                   {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                                   1,
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
                      SimplifyCase{"spike_out_and_back",
                                   {{0, 0}, {10, 0}, {10, 10}, {10, 15}, {10, 10}, {0, 10}},
                                   1,
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
                      SimplifyCase{"repeated_points",
                                   {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}},
                                   1,
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
                      SimplifyCase{"near_points_at_scale_100",
                                   {{0, 0}, {10, 0}, {10 + 5e-9, 0}, {10, 10}, {0, 10}},
                                   100,
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
                      // With scale 1 the two points 5e-9 apart are distinct; the second lies
                      // straight on and replaces the first.
                      SimplifyCase{"near_points_at_scale_1",
                                   {{0, 0}, {10, 0}, {10 + 5e-9, 0}, {10, 10}, {0, 10}},
                                   1,
                                   {{0, 0}, {10 + 5e-9, 0}, {10, 10}, {0, 10}, {0, 0}}},
                      SimplifyCase{"last_vertex_straight",
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}},
                                   1,
                                   {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
                      SimplifyCase{"single_point", {{3, 4}}, 1, {{3, 4}}},
                      SimplifyCase{"empty", {}, 1, {}},
                      SimplifyCase{"all_on_one_line", {{0, 0}, {5, 0}, {10, 0}}, 1, {{0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With n = 3 only (0,0), (10,0) and (10,10) are read, which closes to 4 points. With n = 50 the
// count is cut to the 4 input records, and the corner (0,99) plus the closing point gives 5.
TEST(SimplifyPolygon, WritesOnlyCoordinatesAndStaysWithinTheGivenCount) {
  std::vector<T1paField> in = Points({{0, 0}, {10, 0}, {10, 10}, {0, 99}});
  std::vector<T1paField> out(10);
  // The marker 7 in every slot shows that nothing besides the coordinates is written, even in
  // slots past the returned count.
  for (T1paField& p : out) p.mode = 7;
  EXPECT_EQ(SimplifyPolygon(3, in, 1, out), 4);
  for (const T1paField& p : out) EXPECT_EQ(p.mode, 7);
  EXPECT_EQ(SimplifyPolygon(50, in, 1, out), 5);  // n limited to the array
}

struct SelfCrossCase {
  const char* name;
  std::vector<XY> corners;  // closed by the test
  SelfCrossing result;
};

class PolygonSelfCrossCases : public ::testing::TestWithParam<SelfCrossCase> {};

TEST_P(PolygonSelfCrossCases, FindsNonAdjacentEdgesThatMeet) {
  const SelfCrossCase& c = GetParam();
  // Each shape is moved by +offset in x and −offset in y. The same answer is expected with polling
  // on and off, from IsSimplePolygon (true only for kNone), and for the reversed ring.
  for (double offset : {0.0, 1e5, 1e6}) {
    std::vector<XY> moved = c.corners;
    for (XY& p : moved) {
      p.x += offset;
      p.y -= offset;
    }
    const std::vector<T1paField> outline = ClosedOutline(moved);
    const int32_t n = static_cast<int32_t>(outline.size());
    EXPECT_EQ(PolygonSelfCross(n, outline, 1, false), c.result) << offset;
    EXPECT_EQ(PolygonSelfCross(n, outline, 1, true), c.result) << offset;
    EXPECT_EQ(IsSimplePolygon(n, outline, 1), c.result == SelfCrossing::kNone) << offset;
    EXPECT_EQ(PolygonSelfCross(n, Reversed(outline), 1, false), c.result) << offset;
  }
}

// A corner lying on a non-adjacent edge, edges overlapping along a line, and a corner visited
// twice all count as crossing. A corner 0.001 above an edge at scale 1 does not.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonSelfCrossCases,
    ::testing::Values(
        SelfCrossCase{"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, SelfCrossing::kNone},
        SelfCrossCase{"bow_tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, SelfCrossing::kCrosses},
        SelfCrossCase{"vertex_touches_first_edge",
                      {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}},
                      SelfCrossing::kCrosses},
        SelfCrossCase{"l_shape",
                      {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
                      SelfCrossing::kNone},
        SelfCrossCase{"collinear_overlap",
                      {{0, 0}, {10, 0}, {10, 5}, {4, 5}, {4, 0}, {2, 0}, {2, 8}, {0, 8}},
                      SelfCrossing::kCrosses},
        SelfCrossCase{"two_loops_touching_at_a_vertex",
                      {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}},
                      SelfCrossing::kCrosses},
        SelfCrossCase{"notch_almost_touching",
                      {{0, 0}, {10, 0}, {10, 10}, {5, 0.001}, {0, 10}},
                      SelfCrossing::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// With 2 points, or a count of 0, there is nothing to cross.
TEST(PolygonSelfCross, TooFewPointsNeverCross) {
  const std::vector<T1paField> two = Points({{0, 0}, {1, 1}});
  EXPECT_EQ(PolygonSelfCross(2, two, 1, false), SelfCrossing::kNone);
  EXPECT_EQ(PolygonSelfCross(0, two, 1, false), SelfCrossing::kNone);
}

TEST(PolygonSelfCross, StopsWithTwoWhenEscIsHeldDown) {
  const std::vector<T1paField> square = ClosedOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  {
    // The argument is the poll at which the key reads as down; with 1 the very first poll stops
    // the test.
    ScopedEscReader esc(1);
    EXPECT_EQ(PolygonSelfCross(5, square, 1, true), SelfCrossing::kStopped);
    EXPECT_GE(esc.Polls(), 1);
  }
  {
    // Without polling the key is never asked for.
    ScopedEscReader esc(1);
    EXPECT_EQ(PolygonSelfCross(5, square, 1, false), SelfCrossing::kNone);
    EXPECT_EQ(esc.Polls(), 0);
  }
}

// CirclePolygon's ring is large enough that a full run polls more than 20 times.
TEST(PolygonSelfCross, AsksForTheKeyWhileTestingALargeOutline) {
  // A simple outline of 50000 edges: without a stop the test runs to the end and answers 0;
  // with the key down from the second poll it stops there.
  const std::vector<T1paField> circle = CirclePolygon(50000, 1000, 1e6, 1e6, 0.001);
  const int32_t n = static_cast<int32_t>(circle.size());
  {
    ScopedEscReader esc;
    EXPECT_EQ(PolygonSelfCross(n, circle, 1, true), SelfCrossing::kNone);
    EXPECT_GT(esc.Polls(), 20);
  }
  ScopedEscReader esc(2);
  // Exactly 2 polls means the function returns as soon as a poll reports the key, without asking
  // again.
  EXPECT_EQ(PolygonSelfCross(n, circle, 1, true), SelfCrossing::kStopped);
  EXPECT_EQ(esc.Polls(), 2);
}

// For n = 4 the terms over the three open edges are −100, 200 and 200, giving 300 and half of
// that, 150. The reversed ring gives the same 100, so the result is unsigned.
TEST(PolygonArea, IsTheShoelaceAreaWithoutAClosingTerm) {
  const std::vector<T1paField> closed = ClosedOutline({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
  EXPECT_EQ(PolygonArea(5, closed), 100);
  EXPECT_EQ(PolygonArea(5, Reversed(closed)), 100);
  EXPECT_EQ(PolygonArea(4, closed), 150);  // not closed: no closing term
  EXPECT_EQ(PolygonArea(1, closed), 0);
  EXPECT_EQ(PolygonArea(99, closed), 100);  // limited to the array
}

TEST(PolygonArea, KeepsItsDigitsAMillionUnitsOut) {
  // A 10 × 10 square with corners on the 0.001 grid, 1e6 from the origin: products of the
  // coordinates are 1e12, so plain double sums lose the area's last digits.
  const double o = 1e6 + 0.123;
  const std::vector<T1paField> square =
      ClosedOutline({{o, o}, {o + 10.001, o}, {o + 10.001, o + 9.999}, {o, o + 9.999}});
  // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the area must come out
  // essentially exact.
  const double exact = (o + 10.001 - o) * (o + 9.999 - o);  // both differences are exact
  EXPECT_DOUBLE_EQ(PolygonArea(5, square), exact);
}

// gx and gy are the expected area-weighted centroid, and label is the expected "%.4f" text.
struct CentroidCase {
  const char* name;
  std::vector<T3pField> tris;
  double area, gx, gy;
  const char* label;  // the area with four decimals, as the area text shows it
};

class TrianglesCentroidCases : public ::testing::TestWithParam<CentroidCase> {};

TEST_P(TrianglesCentroidCases, GivesTheTotalAreaAndTheAreaWeightedCentroid) {
  const CentroidCase& c = GetParam();
  // Outputs start at −1 so a value the function leaves unwritten fails the checks.
  double gx = -1;
  double gy = -1;
  double area = -1;
  TrianglesCentroid(static_cast<int32_t>(c.tris.size()), c.tris, gx, gy, area);
  EXPECT_NEAR(area, c.area, 1e-9);
  EXPECT_NEAR(gx, c.gx, 1e-9);
  EXPECT_NEAR(gy, c.gy, 1e-9);
  char label[32];
  std::snprintf(label, sizeof label, "%.4f", area);
  EXPECT_STREQ(label, c.label);
}

const double kFar = 1e6 + 0.001;

// In two_halves each triangle has area 50, with centroids (20/3, 10/3) and (10/3, 20/3); weighting
// them equally gives (5, 5). In degenerate_second the first triangle alone gives area 4.5 at (1,
// 1). With no triangles the area is 1e-10, which prints as 0.0000.
INSTANTIATE_TEST_SUITE_P(
    Triangles, TrianglesCentroidCases,
    ::testing::Values(
        // No triangles: the smallest area, at the origin.
        CentroidCase{"none", {}, 1e-10, 0, 0, "0.0000"},
        CentroidCase{
            "two_halves", {{0, 0, 10, 0, 10, 10}, {0, 0, 10, 10, 0, 10}}, 100, 5, 5, "100.0000"},
        // The second triangle has parallel medians and no area: it counts at the first's
        // centroid and adds nothing.
        CentroidCase{
            "degenerate_second", {{0, 0, 3, 0, 0, 3}, {0, 0, 1, 0, 3, 0}}, 4.5, 1, 1, "4.5000"},
        // A 10 × 10 square a million units out shows exactly 100 with four decimals.
        CentroidCase{"square_at_1e6",
                     {{kFar, kFar, kFar + 10, kFar, kFar + 10, kFar + 10},
                      {kFar, kFar, kFar + 10, kFar + 10, kFar, kFar + 10}},
                     100,
                     kFar + 5,
                     kFar + 5,
                     "100.0000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58

// Point location in a ring, the edge index that answers the same questions quickly, and the
// nesting of outlines into outer ones and holes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "geometry/PolygonRings.h"
#include "geometry/RingEdgeIndex.h"
#include "geometry/RingNesting.h"

namespace qz58::testing {
namespace {

std::vector<T1paField> Closed(const std::vector<Vec2>& pts, double shift = 0) {
  std::vector<T1paField> out;
  for (const Vec2& p : pts) out.push_back({p.x + shift, p.y + shift});
  out.push_back(out.front());
  return out;
}

// Gives the four corners counter-clockwise from (x, y) and leaves the ring open; Closed adds the
// closing point.
std::vector<Vec2> Square(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// A ring round the square 0…10 twice: winding number 2 inside.
const std::vector<Vec2> kTwiceRound{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                                    {10, 0}, {10, 10}, {0, 10}};

// In the cases below, expected is 1 for inside, 0 for on the outline and −1 for outside.
struct LocationCase {
  const char* name;
  std::vector<Vec2> ring;
  Vec2 p;
  FillRule rule;
  int expected;
};

class PointInRingTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(PointInRingTest, LocatesThePoint) {
  const LocationCase& c = GetParam();
  // The ring goes in as listed and is not passed through Closed; kTwiceRound holds its own
  // repeated start point.
  EXPECT_EQ(PointInRing(c.p, std::span<const Vec2>(c.ring), c.rule), c.expected);
}

// level_with_a_corner puts the point (2, 5) at the height of the corner (10, 5), where a
// horizontal crossing count has to treat the corner once. The two wound_twice cases differ only in
// the rule: winding 2 is outside for even-odd and inside for non-zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointInRingTest,
    ::testing::Values(
        LocationCase{"inside_square", Square(0, 0, 10), {5, 5}, FillRule::kEvenOdd, 1},
        LocationCase{"outside_square", Square(0, 0, 10), {15, 5}, FillRule::kEvenOdd, -1},
        LocationCase{"on_edge", Square(0, 0, 10), {10, 3}, FillRule::kEvenOdd, 0},
        LocationCase{"on_corner", Square(0, 0, 10), {0, 10}, FillRule::kNonZero, 0},
        LocationCase{"level_with_a_corner", {{0, 0}, {10, 5}, {0, 10}}, {2, 5}, FillRule::kEvenOdd,
                     1},
        LocationCase{"wound_twice_even_odd", kTwiceRound, {5, 5}, FillRule::kEvenOdd, -1},
        LocationCase{"wound_twice_non_zero", kTwiceRound, {5, 5}, FillRule::kNonZero, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The index answers as the scan of every edge, on and off the outline, far from the origin.
TEST(RingEdgeIndexTest, LocatesAsTheScanOfEveryEdge) {
  // The fixed seed makes the outline and the probe points the same on every run.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Vec2> star;
  const int corners = 200;
  // Two hundred corners at even angles, each at a radius from 40 to 100 about (1e6, 1e6), rounded
  // to integers; the varying radius gives a jagged, non-convex outline.
  for (int k = 0; k < corners; ++k) {
    const double t = 2 * 3.141592653589793 * k / corners;
    const double r = 100 * (0.4 + 0.6 * unit(random));
    star.push_back({std::round(1e6 + r * std::cos(t)), std::round(1e6 + r * std::sin(t))});
  }
  const std::vector<T1paField> closed = Closed(star);
  RingEdgeIndex index;
  index.Build(closed);
  int inside = 0;
  int on = 0;
  // The probes fill the box 1e6 ± 110, which holds every corner because no radius exceeds 100, so
  // points lie inside, outside and on the outline.
  for (int k = 0; k < 4000; ++k) {
    // Integer points hit corners and edges now and then.
    const Vec2 p{std::round(1e6 - 110 + 220 * unit(random)),
                 std::round(1e6 - 110 + 220 * unit(random))};
    // The plain scan over the closed outline is the reference, and the index must give the very
    // same value.
    const int expected = PointInOutline(p, closed);
    ASSERT_EQ(index.Locate(p), expected) << p.x << " " << p.y;
    inside += expected > 0;
    on += expected == 0;
  }
  // These counts make sure the random points reached the inside and the outline, and not only the
  // outside.
  EXPECT_GT(inside, 100);
  EXPECT_GT(on, 0);
}

struct NestingCase {
  const char* name;
  std::vector<std::vector<Vec2>> outlines;
  // For each outline, the index of the smallest outline holding it, or −1 when none does.
  std::vector<int32_t> container;
};

class NestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(NestingTest, FindsTheSmallestHolder) {
  const NestingCase& c = GetParam();
  // The result must not change when every coordinate is moved by a million; these small integers
  // plus 1e6 are exact doubles.
  for (const double shift : {0.0, 1e6}) {
    std::vector<std::vector<T1paField>> outlines;
    for (const std::vector<Vec2>& o : c.outlines) {
      // An empty outline stays empty; the dropped_outline case expects it to get −1 and to hold
      // nothing.
      outlines.push_back(o.empty() ? std::vector<T1paField>{} : Closed(o, shift));
    }
    std::vector<int32_t> container;
    ASSERT_TRUE(ImmediateContainers(outlines, container));
    EXPECT_EQ(container, c.container) << "shift " << shift;
  }
}

// In island_in_a_hole the outlines are not sorted by size: 1 holds 0 and 0 holds 2. Squares that
// share one edge are side by side, while a square that touches its holder from inside is still
// held.
INSTANTIATE_TEST_SUITE_P(
    Cases, NestingTest,
    ::testing::Values(
        NestingCase{"lake_with_two_islands",
                    {Square(0, 0, 100), Square(10, 10, 5), Square(50, 50, 5)},
                    {-1, 0, 0}},
        NestingCase{"island_in_a_hole",
                    {Square(20, 20, 40), Square(0, 0, 100), Square(30, 30, 5)},
                    {1, -1, 0}},
        NestingCase{"side_by_side", {Square(0, 0, 10), Square(10, 0, 10)}, {-1, -1}},
        NestingCase{"hole_touching_the_outline", {Square(0, 0, 10), Square(0, 0, 5)}, {-1, 0}},
        // The notch of an L: inside its box, outside its region.
        NestingCase{"square_in_the_notch",
                    {{{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}}, Square(25, 25, 5)},
                    {-1, -1}},
        NestingCase{"dropped_outline", {Square(0, 0, 10), {}, Square(2, 2, 2)}, {-1, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OuterRingsWithHolesTest, EvenDepthsAreOuterOddDepthsHoles) {
  // 0 holds 1, 1 holds 2, 2 holds 3; 4 stands alone; 3 is dropped.
  const std::vector<int32_t> container{-1, 0, 1, 2, -1};
  // Outline 3 is absent, so 2 at depth 2 has no present hole, and 4 at depth 0 stands as an outer
  // ring of its own.
  const std::vector<bool> present{true, true, true, false, true};
  const std::vector<RingWithHoles> rings = OuterRingsWithHoles(container, present);
  // The outer rings come in index order: 0, 2 and 4.
  ASSERT_EQ(rings.size(), 3u);
  EXPECT_EQ(rings[0].ring, 0);
  EXPECT_EQ(rings[0].holes, std::vector<int32_t>{1});
  EXPECT_EQ(rings[1].ring, 2);
  EXPECT_TRUE(rings[1].holes.empty());
  EXPECT_EQ(rings[2].ring, 4);
}

TEST(PolygonMomentsTest, SquareAboutItsCorner) {
  // Moments about (0, 0) of the 2 × 2 square whose corner lies there.
  const AreaMoments m = PolygonMoments(Closed(Square(0, 0, 2)), 0, 0);
  EXPECT_DOUBLE_EQ(m.area, 4);
  EXPECT_DOUBLE_EQ(m.mx, 4);  // area × centroid x = 4 × 1
  EXPECT_DOUBLE_EQ(m.my, 4);
  // The all-negative triple comes back as the magnitudes 4; the check covers area and mx.
  const AreaMoments back = MomentsMagnitude(AreaMoments{-4, -4, -4});
  EXPECT_DOUBLE_EQ(back.area, 4);
  EXPECT_DOUBLE_EQ(back.mx, 4);
}

}  // namespace
}  // namespace qz58::testing

/*
 * Tests the exact geometric predicates on inputs where plain floating-point arithmetic gets the
 * sign wrong. Orient is compared with a 128-bit integer determinant on nearly collinear points
 * with huge coordinates, and on points moved by exact offsets. Expansion must add and cancel terms
 * exactly. SegmentsMeet and DiagonalMeetsEdge run over tables of cases, each one moved and with
 * its arguments swapped or reversed. EarAreaTestHolds is fed exact twice-area sums built by
 * TwiceArea.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/Expansion.h"
#include "geometry/Predicates.h"

namespace qz58 {
namespace {

// The orientation of integer points, exactly, in 128-bit integers.
int IntegerOrient(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
  // The coordinate differences stay below 7·2^20 + 2, so each product is under about 2^46 and the
  // 128-bit determinant is exact.
  const __int128 det =
      static_cast<__int128>(bx - ax) * (cy - ay) - static_cast<__int128>(by - ay) * (cx - ax);
  return det > 0 ? 1 : (det < 0 ? -1 : 0);
}

TEST(Orient, AgreesWithIntegerArithmeticOnNearlyCollinearLargeCoordinates) {
  // Points near a line through huge integer coordinates (up to 2^50): the floating-point
  // determinant is all rounding noise here, the exact sign is not.
  std::mt19937_64 rng(58);
  std::uniform_int_distribution<int64_t> base(-(int64_t{1} << 50), int64_t{1} << 50);
  std::uniform_int_distribution<int64_t> step(-(int64_t{1} << 20), int64_t{1} << 20);
  std::uniform_int_distribution<int64_t> wiggle(-2, 2);
  int collinear = 0;
  // b lies at three steps from a and c at seven, plus a wiggle of up to 2 on each axis. When both
  // wiggles are zero, c lies on the line through a and b; that happens with chance 1/25, about 800
  // times in 20000.
  for (int k = 0; k < 20000; ++k) {
    const int64_t ax = base(rng);
    const int64_t ay = base(rng);
    const int64_t dx = step(rng);
    const int64_t dy = step(rng);
    const int64_t bx = ax + dx * 3;
    const int64_t by = ay + dy * 3;
    const int64_t cx = ax + dx * 7 + wiggle(rng);
    const int64_t cy = ay + dy * 7 + wiggle(rng);
    const int expected = IntegerOrient(ax, ay, bx, by, cx, cy);
    collinear += expected == 0;
    // Coordinates stay below 2^50 + 2^23, well under 2^53, so the conversion to double is exact
    // and the exact sign is the one the integers give.
    const Vec2 a{static_cast<double>(ax), static_cast<double>(ay)};
    const Vec2 b{static_cast<double>(bx), static_cast<double>(by)};
    const Vec2 c{static_cast<double>(cx), static_cast<double>(cy)};
    // A cyclic rotation of the points keeps the sign, and swapping two of them flips it.
    ASSERT_EQ(Orient(a, b, c), expected) << k;
    ASSERT_EQ(Orient(b, c, a), expected) << k;
    ASSERT_EQ(Orient(b, a, c), -expected) << k;
  }
  EXPECT_GT(collinear, 100);  // the exact zero case was exercised
}

TEST(Orient, GivesTheSameAnswerAMillionUnitsOut) {
  // (0.1, 0.1), (0.3, 0.3), (0.2, 0.2000000000000001) as doubles are not exactly collinear;
  // the shift to 1e6 is exact for these dyadic offsets, so the answer must not change.
  const double offsets[] = {0.0, 1048576.0, -4194304.0};
  // The offsets are 2^20 and −2^22. At 2^22 a double resolves 2^-30, so o + 2^-20 and the half
  // units stay exact. The first three points lie on the diagonal; the other two lie 2^-20 above
  // and below the horizontal line.
  for (double o : offsets) {
    EXPECT_EQ(Orient({o + 0.5, o + 0.5}, {o + 1.5, o + 1.5}, {o + 1, o + 1}), 0);
    EXPECT_EQ(Orient({o, o}, {o + 1, o}, {o + 0.5, o + 0x1p-20}), 1);
    EXPECT_EQ(Orient({o, o}, {o + 1, o}, {o + 0.5, o - 0x1p-20}), -1);
  }
}

TEST(Expansion, SumsExactly) {
  Expansion e;
  // 1e16 + 1 is no double, because the spacing there is 2, yet the expansion keeps the 1 and gives
  // back exactly 1.
  e.Add(1e16);
  e.Add(1);
  e.Add(-1e16);
  EXPECT_EQ(e.Estimate(), 1);
  EXPECT_EQ(e.Sign(), 1);
  Expansion f;
  // (1 + 2^-30)(1 − 2^-30) = 1 − 2^-60 exactly, so after subtracting 1 only −2^-60 remains.
  f.AddProduct(1 + 0x1p-30, 1 - 0x1p-30);  // 1 − 2^-60, not a double
  f.Add(-1);
  EXPECT_EQ(f.Sign(), -1);
  EXPECT_EQ(f.Estimate(), -0x1p-60);
  // Many terms that cancel exactly, through the periodic compression.
  Expansion g;
  // Each pair of products has the same magnitude and opposite sign, so the 2000 terms add up to
  // exactly zero.
  for (int k = 0; k < 1000; ++k) {
    g.AddProduct(0.1 * k, 3.3);
    g.AddProduct(-3.3, 0.1 * k);
  }
  EXPECT_EQ(g.Sign(), 0);
  EXPECT_EQ(g.Estimate(), 0);
  Expansion h;
  // 5 − 0 − 1 = 4, using the exact values of g and e.
  h.Add(5);
  h.Subtract(g);
  h.Subtract(e);
  EXPECT_EQ(h.Estimate(), 4);
}

TEST(SamePoint, IsRelativeToTheScale) {
  // The same 5e-9 gap counts as one point at scale 100 but not at scale 1, and 2e-10 is already
  // too far at scale 1.
  EXPECT_TRUE(SamePoint({0, 0}, {5e-9, 0}, 100));
  EXPECT_FALSE(SamePoint({0, 0}, {5e-9, 0}, 1));
  EXPECT_TRUE(SamePoint({1e6, 1e6}, {1e6, 1e6}, 1));
  EXPECT_FALSE(SamePoint({0, 0}, {0, 2e-10}, 1));
}

struct MeetCase {
  const char* name;
  Vec2 a, b, c, d;
  bool meet;
};

class SegmentsMeetCases : public ::testing::TestWithParam<MeetCase> {};

TEST_P(SegmentsMeetCases, DecidesTheSameWhereverTheSegmentsLie) {
  const MeetCase& m = GetParam();
  // Each pair must give the same answer at four offsets, with the segments swapped and with both
  // segments reversed.
  for (double o : {0.0, 100000.0, 1000000.0, -3000000.0}) {
    auto at = [o](Vec2 p) { return Vec2{p.x + o, p.y + o}; };
    EXPECT_EQ(SegmentsMeet(at(m.a), at(m.b), at(m.c), at(m.d), 1), m.meet) << "offset " << o;
    EXPECT_EQ(SegmentsMeet(at(m.c), at(m.d), at(m.a), at(m.b), 1), m.meet) << "offset " << o;
    EXPECT_EQ(SegmentsMeet(at(m.b), at(m.a), at(m.d), at(m.c), 1), m.meet) << "offset " << o;
  }
}

// The shared ends, collinear overlaps and containment all count as meeting; only disjoint pairs
// and the 0.001 near miss do not.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SegmentsMeetCases,
    ::testing::Values(MeetCase{"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
                      MeetCase{"apart", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
                      MeetCase{"end_on_segment", {0, 0}, {10, 0}, {5, 0}, {5, 7}, true},
                      MeetCase{"shared_end", {0, 0}, {10, 0}, {10, 0}, {10, 7}, true},
                      MeetCase{"collinear_overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, true},
                      MeetCase{"collinear_inside", {0, 0}, {10, 0}, {-5, 0}, {15, 0}, true},
                      MeetCase{"collinear_apart", {0, 0}, {10, 0}, {11, 0}, {15, 0}, false},
                      MeetCase{"near_miss", {0, 0}, {10, 0}, {5, 0.001}, {5, 7}, false},
                      // Within the drawing tolerance of 1e-10: a touch.
                      MeetCase{"within_tolerance", {0, 0}, {10, 0}, {5, 0.5e-10}, {5, 7}, true},
                      // Nearly parallel edges that really cross in the middle.
                      MeetCase{
                          "shallow_cross", {0, 0}, {1000, 0.001}, {0, 0.001}, {1000, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

class DiagonalMeetsEdgeCases : public ::testing::TestWithParam<MeetCase> {};

TEST_P(DiagonalMeetsEdgeCases, PassesEdgesThatOnlyShareAnEnd) {
  const MeetCase& m = GetParam();
  // The offset moves x up and y down, and each edge is also tried reversed.
  for (double o : {0.0, 100000.0, 1000000.0}) {
    auto at = [o](Vec2 p) { return Vec2{p.x + o, p.y - o}; };
    EXPECT_EQ(DiagonalMeetsEdge(at(m.a), at(m.b), at(m.c), at(m.d), 1), m.meet) << o;
    EXPECT_EQ(DiagonalMeetsEdge(at(m.a), at(m.b), at(m.d), at(m.c), 1), m.meet) << o;
  }
}

// An edge that only shares an end with the diagonal does not count, even when it runs back along
// it. An edge equal to the reversed diagonal, or one crossing the diagonal's interior, does count.
// An edge passing through the diagonal's end, or lying beyond it, does not.
INSTANTIATE_TEST_SUITE_P(
    Edges, DiagonalMeetsEdgeCases,
    ::testing::Values(MeetCase{"crosses", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true},
                      MeetCase{"shares_end", {0, 0}, {10, 0}, {10, 0}, {12, 5}, false},
                      MeetCase{"shares_end_along", {0, 0}, {10, 0}, {10, 0}, {5, 0}, false},
                      MeetCase{"vertex_on_diagonal", {0, 0}, {10, 0}, {5, 0}, {5, 5}, true},
                      MeetCase{"lies_on_diagonal", {0, 0}, {10, 0}, {2, 0}, {8, 0}, true},
                      MeetCase{"covers_diagonal", {0, 0}, {10, 0}, {-2, 0}, {12, 0}, true},
                      MeetCase{"same_as_diagonal", {0, 0}, {10, 0}, {10, 0}, {0, 0}, true},
                      MeetCase{"passes_through_end", {0, 0}, {10, 0}, {0, -5}, {0, 5}, false},
                      MeetCase{"beyond_end", {0, 0}, {10, 0}, {11, -5}, {11, 5}, false},
                      MeetCase{"parallel_apart", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds the shoelace terms x_i·y_(i+1) − x_(i+1)·y_i exactly into an expansion. The list must
// repeat its first point at the end, or the closing edge is left out.
Expansion TwiceArea(std::initializer_list<Vec2> pts) {
  Expansion e;
  const Vec2* prev = nullptr;
  for (const Vec2& p : pts) {
    if (prev) {
      e.AddProduct(prev->x, p.y);
      e.AddProduct(-p.x, prev->y);
    }
    prev = &p;
  }
  return e;
}

// 600 is twice the L's area: the 20 × 20 square less its 10 × 10 notch, 300 in all.
TEST(EarAreaTestHolds, AcceptsConvexCornersAndRejectsReflexOnes) {
  // The L-shaped outline, counter-clockwise; twice its area is 600.
  const Expansion outline =
      TwiceArea({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}});
  ASSERT_EQ(outline.Estimate(), 600);
  EXPECT_TRUE(EarAreaTestHolds({0, 0}, {20, 0}, {20, 10}, outline));
  EXPECT_FALSE(EarAreaTestHolds({20, 10}, {10, 10}, {10, 20}, outline));  // reflex
  EXPECT_TRUE(EarAreaTestHolds({0, 0}, {5, 0}, {10, 0}, outline));        // straight, no area
  // The same outline with its sign flipped and its corners listed the other way must give the same
  // verdicts.
  Expansion reversed;
  reversed.Subtract(outline);
  EXPECT_TRUE(EarAreaTestHolds({20, 10}, {20, 0}, {0, 0}, reversed));
  EXPECT_FALSE(EarAreaTestHolds({10, 20}, {10, 10}, {20, 10}, reversed));
}

TEST(EarAreaTestHolds, RejectsATriangleThatHoldsTheRestOfTheOutline) {
  // (0,0), (10,0), (5,1), (0,10): the corner (0,0) is convex, but its triangle with (0,10)
  // and (10,0) holds the vertex (5,1) and is larger than the outline.
  const Expansion outline = TwiceArea({{0, 0}, {10, 0}, {5, 1}, {0, 10}, {0, 0}});
  EXPECT_FALSE(EarAreaTestHolds({0, 10}, {0, 0}, {10, 0}, outline));
  EXPECT_TRUE(EarAreaTestHolds({0, 0}, {10, 0}, {5, 1}, outline));
}

TEST(EarAreaTestHolds, IsExactWhenTheTriangleIsTheWholeOutline) {
  // The remaining outline is a triangle with a point on one side: cutting the corner leaves
  // an outline of no area, and the sizes are equal.
  const Expansion outline = TwiceArea({{0, 0}, {10, 0}, {5, 5}, {0, 10}, {0, 0}});
  EXPECT_TRUE(EarAreaTestHolds({0, 10}, {0, 0}, {10, 0}, outline));
  const double o = 1048576;
  const Expansion far = TwiceArea({{o, o}, {o + 10, o}, {o + 5, o + 5}, {o, o + 10}, {o, o}});
  EXPECT_TRUE(EarAreaTestHolds({o, o + 10}, {o, o}, {o + 10, o}, far));
  // At 2^20 a double resolves 2^-32, so moving the corner by 2^-30 is exact and makes the triangle
  // just larger than the outline.
  EXPECT_FALSE(EarAreaTestHolds({o, o + 10}, {o, o}, {o + 10 + 0x1p-30, o}, far));
}

}  // namespace
}  // namespace qz58

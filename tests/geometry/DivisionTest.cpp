/*
 * Checks the polygon division, called through RunDivision or directly as DividePolygon, on small
 * outlines whose triangles and diagonals are known exactly, and on convex polygons, Esc handling,
 * the input array, non-finite coordinates and outlines too short to divide. It then compares the
 * division with the naive reference on small integer outlines, and tests EarAngleKey against
 * EarAngle. ScopedEscReader counts the key polls and answers Esc at a chosen poll, so the Esc
 * tests first measure how often a full run polls. Every test builds its own outline and shares no
 * state with the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "DivisionTestSupport.h"
#include "geometry/Outline.h"
#include "geometry/Primitives.h"
#include "testsupport/reference/NaiveDivision.h"
#include "testsupport/reference/TestPolygons.h"
#include "testsupport/reference/TriangulationCheck.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

// A lone triangle comes back as itself, corners in outline order, with no diagonal emitted.
TEST(DividePolygon, TriangleGivesItselfAndNoLine) {
  const auto outline = ClosedOutline({{0, 0}, {4, 0}, {0, 3}});
  const DivisionResult r = RunDivision(outline);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.nLines, 0);
  ASSERT_EQ(r.nTris, 1);
  EXPECT_EQ(r.tris[0], (T3pField{0, 0, 4, 0, 0, 3}));
}

// All four corners rate alike, so the tie goes to (0,0). Its ear comes back as previous, vertex,
// next, with the diagonal joining the previous and next corners.
TEST(DividePolygon, SquareTieGoesToTheFirstVertex) {
  const auto outline = ClosedOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const DivisionResult r = RunDivision(outline);
  EXPECT_TRUE(r.completed);
  ASSERT_EQ(r.nLines, 1);
  EXPECT_EQ(r.lines[0], (T2pField{0, 10, 10, 0}));
  ASSERT_EQ(r.nTris, 2);
  EXPECT_EQ(r.tris[0], (T3pField{0, 10, 0, 0, 10, 0}));
  EXPECT_EQ(r.tris[1], (T3pField{10, 0, 10, 10, 0, 10}));
  // TrianglesCentroid writes the centroid and the area through its reference arguments.
  double gx = 0, gy = 0, area = 0;
  TrianglesCentroid(r.nTris, r.tris, gx, gy, area);
  EXPECT_DOUBLE_EQ(area, 100);
}

struct LShapeCase {
  const char* name;
  double offset;
};

class LShape : public ::testing::TestWithParam<LShapeCase> {};

// The expected ears are (20,0), then (20,10), then (0,0), leaving the last triangle, which brings
// no diagonal. That gives four triangles and three lines. Every offset plus 10 or 20 is exact in
// binary, so exact equality holds far out too. Centroid: 200 at (10,5) and 100 at (5,15) give
// (2000+500)/300 = 25/3 for x and (1000+1500)/300 = 25/3 for y.
TEST_P(LShape, CutsTheSameEarsInTheSameOrderWhereverItLies) {
  // The corner (0,0) rates 90 but its diagonal (0,20)–(20,0) runs through the vertex (10,10);
  // (20,0) is cut first.
  const double o = GetParam().offset;
  const auto outline = ClosedOutline(
      {{o, o}, {o + 20, o}, {o + 20, o + 10}, {o + 10, o + 10}, {o + 10, o + 20}, {o, o + 20}});
  const DivisionResult r = RunDivision(outline);
  EXPECT_TRUE(r.completed);
  const std::vector<T3pField> tris{{o, o, o + 20, o, o + 20, o + 10},
                                   {o, o, o + 20, o + 10, o + 10, o + 10},
                                   {o, o + 20, o, o, o + 10, o + 10},
                                   {o + 10, o + 10, o + 10, o + 20, o, o + 20}};
  const std::vector<T2pField> lines{
      {o, o, o + 20, o + 10}, {o, o, o + 10, o + 10}, {o, o + 20, o + 10, o + 10}};
  EXPECT_EQ(r.tris, tris);
  EXPECT_EQ(r.lines, lines);
  double gx = 0, gy = 0, area = 0;
  TrianglesCentroid(r.nTris, r.tris, gx, gy, area);
  EXPECT_NEAR(area, 300, 1e-9);
  EXPECT_NEAR(gx, o + 25.0 / 3, 1e-9);
  EXPECT_NEAR(gy, o + 25.0 / 3, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Offsets, LShape,
                         ::testing::Values(LShapeCase{"origin", 0}, LShapeCase{"at_1e5", 1e5},
                                           LShapeCase{"at_1e6", 1e6},
                                           LShapeCase{"at_minus_3e6", -3e6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reversing the outline changes which ears rate best, so the triangles differ, but
// TriangulationFault must still find none and the area and centroid must match the forward run.
TEST(DividePolygon, ReversedLShapeDividesDifferentlyWithTheSameAreaAndCentroid) {
  const auto forward = ClosedOutline({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  const auto backward = Reversed(forward);
  const DivisionResult f = RunDivision(forward);
  const DivisionResult b = RunDivision(backward);
  EXPECT_EQ(TriangulationFault(backward, b.tris, b.nTris, b.lines, b.nLines), "");
  EXPECT_NE(f.tris, b.tris);
  double gx = 0, gy = 0, area = 0;
  TrianglesCentroid(b.nTris, b.tris, gx, gy, area);
  EXPECT_NEAR(area, 300, 1e-9);
  EXPECT_NEAR(gx, 25.0 / 3, 1e-9);
  EXPECT_NEAR(gy, 25.0 / 3, 1e-9);
}

class ConvexPolygon : public ::testing::TestWithParam<int32_t> {};

// A convex v-gon gives v−2 triangles and v−3 diagonals, since the last triangle brings no line.
// For v = 3 that is one triangle and no line.
TEST_P(ConvexPolygon, GivesVMinusTwoTrianglesAndNoCrossingLines) {
  const int32_t v = GetParam();
  const auto outline = CirclePolygon(v, 100, 0, 0);
  const DivisionResult r = RunDivision(outline);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.nTris, v - 2);
  EXPECT_EQ(r.nLines, v - 3);
  EXPECT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConvexPolygon, ::testing::Values(3, 4, 5, 6, 7, 12, 30, 64));

// The reader answers the very first poll with Esc, before any ear is cut, so nothing may be
// emitted and the run reports incomplete.
TEST(DividePolygonEx, EscAtTheStartStopsWithNothingEmitted) {
  const auto outline = CirclePolygon(12, 10, 0, 0);
  ScopedEscReader esc(1);
  const DivisionResult r = RunDivision(outline, 1, true);
  EXPECT_FALSE(r.completed);
  EXPECT_EQ(r.nTris, 0);
  EXPECT_EQ(r.nLines, 0);
}

// The first run, with no Esc, counts the polls of a whole division. The second presses Esc at half
// that count. Requiring at least four polls makes that press come at the second poll or later, so
// some ears are cut before it.
TEST(DividePolygonEx, EscLaterKeepsWhatWasEmitted) {
  const auto outline = CirclePolygon(3000, 1000, 0, 0);
  int64_t polls = 0;
  {
    ScopedEscReader never;
    const DivisionResult full = RunDivision(outline, 1, true);
    EXPECT_TRUE(full.completed);
    EXPECT_EQ(full.nTris, 2998);
    polls = never.Polls();
  }
  ASSERT_GE(polls, 4);
  ScopedEscReader esc(polls / 2);
  const DivisionResult r = RunDivision(outline, 1, true);
  EXPECT_FALSE(r.completed);
  EXPECT_GT(r.nTris, 0);
  EXPECT_LT(r.nTris, 2998);
  // The run stops before the closing triangle, which is the only one without a line, so the counts
  // match.
  EXPECT_EQ(r.nLines, r.nTris);  // every cut ear emits one line with its triangle
}

// Only two polls are allowed, so fewer than 200 triangles out of 19998 shows the polls come often,
// not once per pass over the outline.
TEST(DividePolygonEx, AsksForTheKeyOftenEnoughToStopEarlyOnALargeOutline) {
  // The second poll comes after a bounded amount of work, whatever the outline's size: on
  // 20000 vertices only a handful of ears can have been cut by then.
  const auto outline = CirclePolygon(20000, 1000, 1e6, 1e6, 0.001);
  ScopedEscReader esc(2);
  const DivisionResult r = RunDivision(outline, 1, true);
  EXPECT_FALSE(r.completed);
  EXPECT_EQ(esc.Polls(), 2);
  EXPECT_LT(r.nTris, 200);
}

// Called directly, DividePolygon never polls the key, and it completes even with a reader that
// would answer Esc at once. The count of 11 is one more than the ten corners, and gives 8
// triangles.
TEST(DividePolygon, NeverAsksForTheKey) {
  const auto outline = CirclePolygon(10, 10, 0, 0);
  ScopedEscReader esc(1);
  int32_t nLines = 0, nTris = 0;
  std::vector<T2pField> lines;
  std::vector<T3pField> tris;
  EXPECT_TRUE(DividePolygon(11, nLines, nTris, 1, outline, lines, tris));
  EXPECT_EQ(nTris, 8);
  EXPECT_EQ(esc.Polls(), 0);
}

// Distinct values in a, l and mode at every point show up any write the division makes to the
// caller's points.
TEST(DividePolygon, LeavesTheCallersArrayUntouched) {
  auto outline = ClosedOutline({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  for (size_t k = 0; k < outline.size(); ++k) {
    outline[k].a = 0.5 * k;
    outline[k].l = -1.0 * k;
    outline[k].mode = static_cast<int32_t>(k * 3 + 1);
  }
  const auto before = outline;
  RunDivision(outline);
  for (size_t k = 0; k < outline.size(); ++k) {
    EXPECT_EQ(outline[k].x, before[k].x);
    EXPECT_EQ(outline[k].y, before[k].y);
    EXPECT_EQ(outline[k].a, before[k].a);
    EXPECT_EQ(outline[k].l, before[k].l);
    EXPECT_EQ(outline[k].mode, before[k].mode);
  }
}

// The lines array starts with only two entries and tris starts empty. Both must be grown to hold
// the 5 diagonals and 6 triangles, and the two modes already set must stay 42.
TEST(DividePolygon, FillsShortOutputArraysAndWritesNoLineMode) {
  const auto outline = CirclePolygon(8, 10, 0, 0);
  int32_t nLines = -1, nTris = -1;
  std::vector<T2pField> lines(2);
  for (T2pField& l : lines) l.mode = 42;
  std::vector<T3pField> tris;
  EXPECT_TRUE(DividePolygon(9, nLines, nTris, 1, outline, lines, tris));
  EXPECT_EQ(nLines, 5);
  EXPECT_EQ(nTris, 6);
  ASSERT_GE(lines.size(), 5u);
  ASSERT_GE(tris.size(), 6u);
  EXPECT_EQ(lines[0].mode, 42);
  EXPECT_EQ(lines[1].mode, 42);
}

// Each non-finite value is planted at two corners. The division must still report completed with
// at most 40−2 triangles, and PolygonSelfCross afterwards must still give one of its two plain
// answers.
TEST(DividePolygon, CoordinatesThatAreNotNumbersEndTheDivisionWithoutHarm) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {nan, inf, -inf}) {
    auto outline = CirclePolygon(40, 10, 0, 0);
    outline[3].x = bad;
    outline[17].y = bad;
    const DivisionResult r = RunDivision(outline);
    EXPECT_TRUE(r.completed);
    EXPECT_LE(r.nTris, 38);
    const int32_t n = static_cast<int32_t>(outline.size());
    const SelfCrossing crosses = PolygonSelfCross(n, outline, 1, false);
    EXPECT_TRUE(crosses == SelfCrossing::kNone || crosses == SelfCrossing::kCrosses);
  }
}

// Two points make no polygon, yet the run still counts as completed.
TEST(DividePolygon, TooFewPointsGiveNothing) {
  const auto segment = ClosedOutline({{0, 0}, {4, 0}});
  const DivisionResult r = RunDivision(segment);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.nTris, 0);
  EXPECT_EQ(r.nLines, 0);
}

// Star outlines of 5 to 16 corners, radius 60, on a unit grid. Non-simple ones are skipped, and
// SimplifyPolygon returns the corner count that both divisions then use. More than 250 of the 300
// seeds must be compared.
TEST(DividePolygon, AgreesWithTheNaiveDivisionOnSmallIntegerOutlines) {
  // Near the origin with small integer coordinates every sum of the naive division is exact,
  // so both must cut the same ears in the same order.
  int compared = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    const auto outline = StarPolygon(seed, 5 + seed % 12, 60, 0, 0, 1);
    const int32_t n = static_cast<int32_t>(outline.size());
    if (!IsSimplePolygon(n, outline, 1)) continue;
    std::vector<T1paField> clean;
    const int32_t m = SimplifyPolygon(n, outline, 1, clean);
    clean.resize(m);
    const DivisionResult r = RunDivision(clean);
    DivisionResult naive;
    NaiveDividePolygon(m, naive.nLines, naive.nTris, 1, clean, naive.lines, naive.tris);
    naive.lines.resize(naive.nLines);
    naive.tris.resize(naive.nTris);
    ASSERT_EQ(r.tris, naive.tris) << "seed " << seed;
    ASSERT_EQ(r.lines, naive.lines) << "seed " << seed;
    ++compared;
  }
  EXPECT_GT(compared, 250);
}

// The key orders corners as their ratings wherever two keys lie more than the margin apart, and
// a key above the margin is a rating above the tolerance. Corners of every angle, the nearly
// straight and the nearly closed included, in pairs from exactly equal to far apart, at sizes
// from a thousandth to a million units, near and far from the origin.
TEST(EarAngleKey, OrdersAsTheRatingBeyondItsMargin) {
  // A fixed seed makes every failing k reproducible.
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> unit(0, 1);
  const double pi = std::acos(-1.0);
  // The vertex sits at (offset, −offset/3) with arms of random length 0.2 to 1.2 times size, along
  // turn and turn+angle, so the corner's angle is exactly the one asked for.
  auto corner = [&](double angle, double size, double offset, double turn) {
    const double a = size * (0.2 + unit(random));
    const double b = size * (0.2 + unit(random));
    const T1paField v{offset, -offset / 3};
    const T1paField prev{v.x + a * std::cos(turn), v.y + a * std::sin(turn)};
    const T1paField next{v.x + b * std::cos(turn + angle), v.y + b * std::sin(turn + angle)};
    return std::array<T1paField, 3>{prev, v, next};
  };
  int ordered = 0;
  int nearlyEqual = 0;
  for (int k = 0; k < 200000; ++k) {
    // Angles spread over the whole range, crowded near 0, a right angle and a straight corner.
    const double base = std::vector<double>{unit(random) * pi, 1e-7 * unit(random), pi / 2,
                                            pi - 1e-7 * unit(random)}[k % 4];
    // The difference in angle has a random sign and a size between 0.5e-14 and 0.05 radians, so
    // pairs range from almost equal to clearly apart.
    const double apart = std::pow(10.0, -14 + 13 * unit(random)) * (unit(random) - 0.5);
    const double size = std::pow(10.0, -3 + 9 * unit(random));
    const double offset = k % 3 == 0 ? 0 : 1e6;
    const double turn = 2 * pi * unit(random);
    const auto p = corner(base, size, offset, turn);
    // q is turned by the same difference, and its angle is clamped to [0, π] so it stays a valid
    // corner.
    const auto q = corner(std::clamp(base + apart, 0.0, pi), size, offset, turn + apart);
    const double keyP = EarAngleKey(p[0], p[1], p[2]);
    const double keyQ = EarAngleKey(q[0], q[1], q[2]);
    const double ratingP = EarAngle(p[0], p[1], p[2]);
    const double ratingQ = EarAngle(q[0], q[1], q[2]);
    // Any key above the margin must mean a rating above kEps.
    if (keyP > kEarAngleKeyMargin) {
      ASSERT_GT(ratingP, kEps) << k;
    }
    // Keys more than the margin apart must order the ratings the same way. Within the margin
    // nothing is asserted and the pair only counts as nearly equal.
    if (keyP > keyQ + kEarAngleKeyMargin) {
      ASSERT_GT(ratingP, ratingQ) << k;
      ++ordered;
    } else if (keyQ > keyP + kEarAngleKeyMargin) {
      ASSERT_GT(ratingQ, ratingP) << k;
      ++ordered;
    } else {
      ++nearlyEqual;
    }
  }
  // Both outcomes must occur often, or the test would not exercise the margin from both sides.
  EXPECT_GT(ordered, 20000);
  EXPECT_GT(nearlyEqual, 20000);
}

// An edge of no length at either end makes the key NaN. A right angle gives a key of exactly 1 and
// a straight corner exactly 2, here a million units out.
TEST(EarAngleKey, IsNotANumberForAnEdgeOfNoLength) {
  const T1paField a{1e6, 2e6};
  const T1paField b{1e6 + 1, 2e6};
  EXPECT_TRUE(std::isnan(EarAngleKey(a, a, b)));
  EXPECT_TRUE(std::isnan(EarAngleKey(b, a, a)));
  EXPECT_EQ(EarAngleKey(b, a, T1paField{1e6, 2e6 + 1}), 1);
  EXPECT_EQ(EarAngleKey(b, a, T1paField{1e6 - 1, 2e6}), 2);
}

}  // namespace
}  // namespace qz58

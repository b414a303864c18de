/*
 * Tests the scalar helpers that work to a tolerance of 1e-10: rounding, equality, angles in
 * degrees, distances and rotations. Line crossings, inner angles, triangle areas and centroids,
 * and tangent corners of elliptic arcs are tested here as well, along with colour packing. Most
 * cases are tables run through parameterised tests, and several are repeated a million units from
 * the origin on values a double holds exactly. Outputs are passed by reference and set to
 * sentinels first, so the tests can tell written values from untouched ones. The arc tangent
 * crossing and the tilted corner function are compared bit for bit on random arcs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>

#include "geometry/Primitives.h"

namespace qz58 {
namespace {

TEST(RoundEps, RoundsToMultiplesOfTheToleranceHalvesAwayFromZero) {
  // Rounds to the nearest multiple of 1e-10: the trailing 6 rounds up and the trailing 4 rounds
  // down.
  EXPECT_DOUBLE_EQ(RoundEps(0.12345678906), 0.1234567891);
  EXPECT_DOUBLE_EQ(RoundEps(-0.12345678906), -0.1234567891);
  EXPECT_DOUBLE_EQ(RoundEps(0.12345678904), 0.1234567890);
  // The exact half step 0.5e-10 goes away from zero, to ±1e-10 and not to 0.
  EXPECT_DOUBLE_EQ(RoundEps(0.5e-10), 1e-10);
  EXPECT_DOUBLE_EQ(RoundEps(-0.5e-10), -1e-10);
  EXPECT_EQ(RoundEps(0), 0);
}

TEST(ExchangeDouble, SwapsTheValues) {
  double a = 1.5;
  double b = -2;
  ExchangeDouble(a, b);
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 1.5);
}

// within is the allowed error, and 0 demands the exact value.
struct AngleCase {
  double dx, dy, degrees, within;
};

class VecAngleDegCases : public ::testing::TestWithParam<AngleCase> {};

TEST_P(VecAngleDegCases, GivesTheDirectionInDegrees) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(VecAngleDeg(c.dx, c.dy), c.degrees, c.within);
}

// Without the snap to zero, (1, −1e-11) would give about 359.99999999943 degrees.
INSTANTIATE_TEST_SUITE_P(
    Directions, VecAngleDegCases,
    ::testing::Values(AngleCase{0, 0, 0, 0}, AngleCase{1, 0, 0, 0}, AngleCase{0, 1, 90, 1e-12},
                      AngleCase{-1, 0, 180, 1e-12}, AngleCase{0, -1, 270, 1e-12},
                      // Within the tolerance of zero: exactly 0, not 359.99…
                      AngleCase{1, -1e-11, 0, 0},
                      // Tiny vectors below 1e-14 in both components count as no direction.
                      AngleCase{-5e-15, -5e-15, 0, 0}, AngleCase{1, 1, 45, 1e-12},
                      AngleCase{-1, -1, 225, 1e-12}));

TEST(VecAngleDeg, UsesTheShortDegreeFactor) {
  // 180 degrees through the truncated π: π / 3.14159265358979 · 180, not exactly 180.
  EXPECT_NE(VecAngleDeg(-1, 0), 180.0);
  // The truncated π is smaller than std::numbers::pi, so the result lies just above 180.
  EXPECT_DOUBLE_EQ(VecAngleDeg(-1, 0), std::numbers::pi / (3.14159265358979 / 180));
}

struct NormalizeCase {
  double in, out;
};

class NormalizeDegCases : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeDegCases, ReducesIntoOneTurn) {
  EXPECT_DOUBLE_EQ(NormalizeDeg(GetParam().in), GetParam().out);
}

// Values within the tolerance of a full turn, such as 5e-11 short of 360 or −360 plus 5e-11,
// become 0. −725 becomes 355.
INSTANTIATE_TEST_SUITE_P(Angles, NormalizeDegCases,
                         ::testing::Values(NormalizeCase{-30, 330}, NormalizeCase{720, 0},
                                           NormalizeCase{359.99999999995, 0},
                                           NormalizeCase{-359.99999999995, 0},
                                           NormalizeCase{360, 0}, NormalizeCase{725, 5},
                                           NormalizeCase{-725, 355}, NormalizeCase{1e-11, 0}));

struct DirectionCase {
  const char* name;
  double from;
  double to;
  bool same;
};

class SameDirectionDegCases : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(SameDirectionDegCases, NoTurnOrAFullTurnWithinTheTolerance) {
  EXPECT_EQ(SameDirectionDeg(GetParam().from, GetParam().to), GetParam().same);
}

// 45 and 765 differ by exactly 720. 359.9999999 is 1e-7 short of a turn, far beyond the tolerance,
// and 359.9 against 0.1 is a 0.2 degree turn.
INSTANTIATE_TEST_SUITE_P(
    Angles, SameDirectionDegCases,
    ::testing::Values(DirectionCase{"equal", 30, 30, true},
                      DirectionCase{"full_turn", 0, 360, true},
                      DirectionCase{"full_turn_backwards", 360, 0, true},
                      DirectionCase{"two_turns_apart", 45, 765, true},
                      DirectionCase{"across_zero", 350, -10, true},
                      DirectionCase{"within_the_tolerance_above", 10, 10 + 0.5e-10, true},
                      DirectionCase{"within_the_tolerance_below", 10, 10 - 0.5e-10, true},
                      DirectionCase{"just_beyond_the_tolerance", 10, 10 + 3e-10, false},
                      DirectionCase{"just_short_of_a_full_turn", 0, 359.9999999, false},
                      DirectionCase{"half_turn", 90, 270, false},
                      DirectionCase{"small_turn_across_zero", 359.9, 0.1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NearlyEqual, IncludesTheToleranceItself) {
  // The bound is inclusive: a difference of exactly 1e-10 passes, and 1.01e-10 fails.
  EXPECT_TRUE(NearlyEqual(1, 1 + 0.5e-10));
  EXPECT_TRUE(NearlyEqual(0, 1e-10));
  EXPECT_FALSE(NearlyEqual(0, 1.01e-10));
}

TEST(PointDist, IsTheEuclideanDistance) {
  // A 3-4-5 triangle, repeated a million units out.
  EXPECT_DOUBLE_EQ(PointDist(1, 2, 4, 6), 5);
  EXPECT_DOUBLE_EQ(PointDist(1e6 + 3, 1e6, 1e6, 1e6 + 4), 5);
}

TEST(RotatePoint, TurnsCounterClockwiseAboutTheCentre) {
  double x = 0;
  double y = 0;
  // Turns (2, 1) a quarter turn about (1, 1) to give (1, 2), written into x and y.
  RotatePoint(x, y, 2, 1, 1, 1, std::numbers::pi / 2);
  EXPECT_NEAR(x, 1, 1e-15);
  EXPECT_NEAR(y, 2, 1e-15);
  // RotateX gives only the x of the turned point: (2, 1) turned half a turn about (1, 1) has x =
  // 0.
  EXPECT_DOUBLE_EQ(RotateX(2, 1, 1, 1, std::numbers::pi), 0);
  // The degree version is checked to 1e-14, looser than the radian version, because it converts
  // the angle first.
  RotatePointDeg(x, y, 2, 1, 1, 1, 90);
  EXPECT_NEAR(x, 1, 1e-14);
  EXPECT_NEAR(y, 2, 1e-14);
}

struct CrossCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  int32_t result;
  // In the cases, result 1 means the crossing lies on both segments, 2 that it lies on the lines
  // but off the second segment, and 0 that the lines are parallel or coincide.
  double ox, oy;  // expected crossing (or the untouched outputs for 0)
};

class LineCrossCases : public ::testing::TestWithParam<CrossCase> {};

TEST_P(LineCrossCases, FindsTheCrossingAndWhetherItLiesOnBothSegments) {
  const CrossCase& c = GetParam();
  // Sentinels that the parallel cases expect to find unchanged.
  double ox = -7;
  double oy = -9;
  EXPECT_EQ(LineCross(ox, oy, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.result);
  EXPECT_NEAR(ox, c.ox, 1e-9);
  EXPECT_NEAR(oy, c.oy, 1e-9);
}

// 0.0078125 is 2^-7, so the far segments are exact doubles and cross at their midpoint x =
// 1048584.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineCrossCases,
    ::testing::Values(CrossCase{"through", 0, 0, 10, 0, 5, -5, 5, 5, 1, 5, 0},
                      CrossCase{"off_second", 0, 0, 10, 0, 5, 1, 5, 5, 2, 5, 0},
                      CrossCase{"parallel", 0, 0, 10, 0, 0, 1, 10, 1, 0, -7, -9},
                      CrossCase{"coincident_verticals", 3, 0, 3, 10, 3, 2, 3, 8, 0, -7, -9},
                      CrossCase{"at_segment_end", 0, 0, 10, 0, 10, -5, 10, 5, 1, 10, 0},
                      CrossCase{"slanted", 0, 0, 4, 4, 0, 4, 4, 0, 1, 2, 2},
                      CrossCase{"first_vertical", 2, -1, 2, 1, 0, 0, 4, 2, 1, 2, 1},
                      // A million units out, on values a double holds exactly.
                      CrossCase{"far_from_origin", 1048576, 1048576, 1048592, 1048576, 1048576,
                                1048576 - 0.0078125, 1048592, 1048576 + 0.0078125, 1, 1048584,
                                1048576}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InnerAngleDeg, IsExactlyRightForPerpendicularVectors) {
  double ang = -1;
  EXPECT_TRUE(InnerAngleDeg(ang, 1, 0, 0, 1));
  EXPECT_EQ(ang, 90);
  // A zero first vector gives false and writes 0 into ang.
  EXPECT_FALSE(InnerAngleDeg(ang, 0, 0, 0, 1));
  EXPECT_EQ(ang, 0);
  // Opposite and equal directions give 180 and 0, not NaN, whatever the rounding.
  EXPECT_TRUE(InnerAngleDeg(ang, 0.1, 0.3, -0.1, -0.3));
  EXPECT_EQ(ang, 180);
  EXPECT_TRUE(InnerAngleDeg(ang, 0.1, 0.3, 0.2, 0.6));
  EXPECT_EQ(ang, 0);
}

TEST(VecCos, RejectsVectorsWithinTheToleranceOfZero) {
  double cosine = 5;
  // The first vector is within the tolerance of zero, so the call fails and sets the cosine to 0.
  EXPECT_FALSE(VecCos(cosine, 1e-10, -1e-10, 1, 0));
  EXPECT_EQ(cosine, 0);
  // (3, 4)·(4, 3) = 24 and both lengths are 5, so the cosine is 24/25.
  EXPECT_TRUE(VecCos(cosine, 3, 4, 4, 3));
  EXPECT_DOUBLE_EQ(cosine, 24.0 / 25.0);
}

TEST(WithinSegment, GivesTheSignedDistanceLeftPositive) {
  double d = 0;
  // The distance is measured from the line through (0, 0) and (10, 0), positive on its left; the
  // points at x = 11 and x = −1 lie past its ends.
  EXPECT_TRUE(WithinSegment(d, 0, 0, 10, 0, 5, 3));
  EXPECT_NEAR(d, 3, 1e-12);
  EXPECT_TRUE(WithinSegment(d, 0, 0, 10, 0, 5, -3));
  EXPECT_NEAR(d, -3, 1e-12);
  EXPECT_FALSE(WithinSegment(d, 0, 0, 10, 0, 11, 0));
  EXPECT_FALSE(WithinSegment(d, 0, 0, 10, 0, -1, 0));
}

struct TriangleCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3;
  double area, gx, gy;
};

class TriangleCases : public ::testing::TestWithParam<TriangleCase> {};

// Every vertex order gives the same area, so the area is unsigned.
TEST_P(TriangleCases, AreaAndCentroid) {
  const TriangleCase& c = GetParam();
  EXPECT_NEAR(TriangleArea(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.area, 1e-9);
  EXPECT_NEAR(TriangleArea(c.x3, c.y3, c.x1, c.y1, c.x2, c.y2), c.area, 1e-9);
  EXPECT_NEAR(TriangleArea(c.x2, c.y2, c.x1, c.y1, c.x3, c.y3), c.area, 1e-9);
  // Sentinels: the collinear case expects gx and gy to stay at −1 and −2.
  double gx = -1;
  double gy = -2;
  double area = -3;
  TriangleCentroid(gx, gy, area, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
  EXPECT_NEAR(area, c.area, 1e-9);
  EXPECT_NEAR(gx, c.gx, 1e-9);
  EXPECT_NEAR(gy, c.gy, 1e-9);
}

// The right triangle has area 4·3/2 = 6 and centroid (4/3, 1). The diagonal collinear one has area
// 0 and centroid (1, 1), its middle point.
INSTANTIATE_TEST_SUITE_P(
    Triangles, TriangleCases,
    ::testing::Values(TriangleCase{"right", 0, 0, 4, 0, 0, 3, 6, 4.0 / 3, 1},
                      // Parallel medians leave the centroid as it was.
                      TriangleCase{"collinear", 0, 0, 1, 0, 3, 0, 0, -1, -2},
                      // The median from the middle corner has no length: a vertical line.
                      TriangleCase{"diagonal_collinear", 0, 0, 1, 1, 2, 2, 0, 1, 1},
                      // A 10 × 10 half-square a million units out keeps its area exactly.
                      TriangleCase{"far_from_origin", 1e6, 1e6, 1e6 + 10, 1e6, 1e6 + 10, 1e6 + 10,
                                   50, 1e6 + 20.0 / 3, 1e6 + 10.0 / 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcTangentCrossDeg, CrossesTheEndTangents) {
  double x = 0;
  double y = 0;
  // The quarter of the unit circle from 0 to 90 degrees has a vertical tangent at (1, 0) and a
  // horizontal one at (0, 1); they cross at (1, 1).
  EXPECT_EQ(ArcTangentCrossDeg(x, y, 0, 0, 1, 1, 0, 0, 90), 1);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  // A half circle has parallel end tangents: the centre, result 0.
  EXPECT_EQ(ArcTangentCrossDeg(x, y, 3, 4, 1, 1, 0, 0, 180), 0);
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(y, 4, 1e-12);
  // A quarter of a tilted, flattened ellipse about (10, 20): corner (2, 1) turned by 90°.
  EXPECT_EQ(ArcTangentCrossDeg(x, y, 10, 20, 2, 0.5, 90, 0, 90), 1);
  EXPECT_NEAR(x, 10 - 1, 1e-12);
  EXPECT_NEAR(y, 20 + 2, 1e-12);
  // The crossing lies beyond the auxiliary tangents of length 10: result 2.
  EXPECT_EQ(ArcTangentCrossDeg(x, y, 0, 0, 100, 1, 0, 0, 90), 2);
  EXPECT_NEAR(x, 100, 1e-9);
  EXPECT_NEAR(y, 100, 1e-9);
}

// The corner without its segment test is the same point as the full crossing, to the bit, on
// any piece: parallel tangents, vertical ones, tiny and large sweeps, far from the origin.
TEST(ArcTangentCornerTiltedDeg, IsTheCrossingsPointToTheBit) {
  // Each draw mixes fixed and random values. Centres reach 1e7 on every third draw, radii run from
  // 1e-3 to 1e5, and the flattening is either 1 or in [−0.6, 1.4). The tilt is 0 on every fifth
  // draw, and the starts and sweeps come from the fixed lists on even and third draws.
  std::mt19937_64 random(58);
  std::uniform_real_distribution<double> unit(0, 1);
  const double starts[] = {0, 90, 180, 270, -90, 45};
  const double sweeps[] = {180, -180, 90, 1e-9, 2.5, -2.5, 359};
  for (int k = 0; k < 20000; ++k) {
    const double cx = (unit(random) - 0.5) * (k % 3 == 0 ? 2e7 : 2e3);
    const double cy = (unit(random) - 0.5) * 2e3;
    const double r = std::pow(10.0, unit(random) * 8 - 3);
    const double flat = k % 4 == 0 ? 1 : (unit(random) - 0.3) * 2;
    const double tilt = k % 5 == 0 ? 0 : unit(random) * 720 - 360;
    const double start = k % 2 == 0 ? starts[k % 6] : unit(random) * 720 - 360;
    const double sweep = k % 3 == 0 ? sweeps[k % 7] : (unit(random) - 0.5) * 100;
    double x = 0;
    double y = 0;
    const int32_t crossing = ArcTangentCrossDeg(x, y, cx, cy, r, flat, tilt, start, sweep);
    double cornerX = 0;
    double cornerY = 0;
    // The corner function takes the tilt already put through EllipseTiltDeg, and its true or false
    // result must match whether the crossing result is non-zero.
    const bool met = ArcTangentCornerTiltedDeg(cornerX, cornerY, cx, cy, r, flat,
                                               EllipseTiltDeg(tilt), start, sweep);
    ASSERT_EQ(crossing != 0, met) << k;
    // Comparing the bit patterns also tells +0 from −0.
    ASSERT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(cornerX)) << k;
    ASSERT_EQ(std::bit_cast<uint64_t>(y), std::bit_cast<uint64_t>(cornerY)) << k;
  }
}

TEST(EllipsePointDeg, PlacesTheParameterPointOfATiltedEllipse) {
  double x = 0;
  double y = 0;
  // The parameter 90 picks (0, r·flat) = (0, 1) in the ellipse's frame, and the centre (5, 5) is
  // then added.
  EllipsePointDeg(x, y, 5, 5, 2, 0.5, 90, 90);
  // (0, 1) in the ellipse's frame, turned by 90°: (−1, 0).
  EXPECT_NEAR(x, 4, 1e-12);
  EXPECT_NEAR(y, 5, 1e-12);
}

struct RgbCase {
  int32_t r, g, b, packed;
};

class PackRGBCases : public ::testing::TestWithParam<RgbCase> {};

// The packed value is r + 256·g + 65536·b. For example, (0, 192, 192) gives 49152 + 12582912 =
// 12632064. Components of 256 spill into the next place, and −1 stays −1.
TEST_P(PackRGBCases, PacksWithoutMasking) {
  const RgbCase& c = GetParam();
  EXPECT_EQ(PackRGB(c.r, c.g, c.b), c.packed);
}

INSTANTIATE_TEST_SUITE_P(Colours, PackRGBCases,
                         ::testing::Values(RgbCase{0, 192, 192, 12632064}, RgbCase{256, 0, 0, 256},
                                           RgbCase{255, 255, 255, 16777215},
                                           RgbCase{0, 256, 0, 65536}, RgbCase{-1, 0, 0, -1},
                                           RgbCase{0, 0, 256, 16777216}));

}  // namespace
}  // namespace qz58

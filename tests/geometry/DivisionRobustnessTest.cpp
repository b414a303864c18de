// Drawings in millimetres sit 10^5 to 10^6 units from the origin. The division must give the
// same complete, non-overlapping triangles there as at the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "DivisionTestSupport.h"
#include "geometry/Outline.h"
#include "testsupport/reference/NaiveDivision.h"
#include "testsupport/reference/TestPolygons.h"
#include "testsupport/reference/TriangulationCheck.h"

namespace qz58 {
namespace {

struct StarCase {
  double size;
  double offset;
};

class far_from_origin_star : public ::testing::TestWithParam<StarCase> {};

TEST_P(far_from_origin_star, DividesCompletelyWithoutOverlapAndTheSameAreaAsAtTheOrigin) {
  // Random simple star-shaped 24-gons, coordinates rounded to 0.001 as a drawing stores them.
  const StarCase& c = GetParam();
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto far = StarPolygon(seed, 24, c.size, c.offset, c.offset, 0.001);
    const auto near = StarPolygon(seed, 24, c.size, 0, 0, 0.001);
    const int32_t n = static_cast<int32_t>(far.size());
    ASSERT_TRUE(IsSimplePolygon(n, far, 1));
    const DivisionResult r = RunDivision(far);
    ASSERT_TRUE(r.completed);
    ASSERT_EQ(TriangulationFault(far, r.tris, r.nTris, r.lines, r.nLines), "");
    const Measured m = AreaAndCentroid(r);
    const double exact = PolygonArea(n, far);
    EXPECT_NEAR(m.area, exact, exact * 1e-13);
    // The same shape at the origin differs only by the rounding of its coordinates.
    const Measured atOrigin = AreaAndCentroid(RunDivision(near));
    EXPECT_NEAR(m.area, atOrigin.area, exact * 1e-9);
    EXPECT_NEAR(m.gx - c.offset, atOrigin.gx, 1e-6);
    EXPECT_NEAR(m.gy - c.offset, atOrigin.gy, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, far_from_origin_star,
                         ::testing::Values(StarCase{100, 1e5}, StarCase{1000, 1e5},
                                           StarCase{10000, 1e5}, StarCase{50000, 1e5},
                                           StarCase{100, 1e6}, StarCase{1000, 1e6},
                                           StarCase{10000, 1e6}, StarCase{50000, 1e6},
                                           StarCase{100, -1e6}));

TEST(circle_30_radius_1000, KeepsItsWholeArea) {
  // Shoelace sums of this circle are about 10^6 with rounding noise far above the 1e-10 of an
  // area test that compares them; compared that way, ears are refused at random and the
  // division stalls with about a third of the area missing.
  const auto circle = CirclePolygon(30, 1000, 0, 0);
  const int32_t n = static_cast<int32_t>(circle.size());
  const double exact = PolygonArea(n, circle);
  EXPECT_NEAR(exact, 0.5 * 30 * 1000 * 1000 * std::sin(2 * M_PI / 30), 1e-6);

  const DivisionResult r = RunDivision(circle);
  EXPECT_EQ(TriangulationFault(circle, r.tris, r.nTris, r.lines, r.nLines), "");
  EXPECT_NEAR(AreaAndCentroid(r).area, exact, exact * 1e-14);

  DivisionResult naive;
  NaiveDividePolygon(n, naive.nLines, naive.nTris, 1, circle, naive.lines, naive.tris);
  naive.tris.resize(naive.nTris);
  EXPECT_LT(AreaAndCentroid(naive).area, 0.8 * exact);
}

TEST(square_10_at_1e6, ShowsAnAreaOf100WithFourDecimals) {
  const double o = 1e6 + 0.001;
  const auto square = ClosedOutline({{o, o}, {o + 10, o}, {o + 10, o + 10}, {o, o + 10}});
  const DivisionResult r = RunDivision(square);
  ASSERT_EQ(r.nTris, 2);
  const Measured m = AreaAndCentroid(r);
  char label[32];
  std::snprintf(label, sizeof label, "%.4f", m.area);
  EXPECT_STREQ(label, "100.0000");
  EXPECT_NEAR(m.gx, o + 5, 1e-9);
  EXPECT_NEAR(m.gy, o + 5, 1e-9);
}

TEST(star_with_straight_runs, DividesCollinearVerticesCompletely) {
  // Edges split into exactly collinear pieces: vertices of 180° that become ears of no area,
  // and diagonals that run along edges.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    for (double offset : {0.0, 1e6}) {
      const auto outline = StarWithStraightRuns(seed, 9, 3, offset, offset);
      const DivisionResult r = RunDivision(outline);
      EXPECT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "")
          << "seed " << seed << " offset " << offset;
    }
  }
}

TEST(comb, DividesEveryTooth) {
  for (double offset : {0.0, 123456.789}) {
    const auto outline = CombPolygon(12, offset, -offset);
    const DivisionResult r = RunDivision(outline);
    EXPECT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "") << offset;
  }
}

}  // namespace
}  // namespace qz58

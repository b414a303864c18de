#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/PolygonLabel.h"

namespace qz58 {
namespace {

std::vector<Vec2> Moved(std::vector<Vec2> ring, double dx, double dy) {
  for (Vec2& p : ring) p = {p.x + dx, p.y + dy};
  return ring;
}

std::vector<Vec2> Turned(std::vector<Vec2> ring, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180;
  for (Vec2& p : ring) p = {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
  return ring;
}

struct PoleCase {
  const char* name;
  PolygonRings rings;
  double radius;  // of the largest circle inside
  Vec2 at;        // its centre, when it is the only one
  bool uniqueCentre;
};

const std::vector<Vec2> kRoom{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
// Arms 1000 wide: the largest circle sits where the arms meet, touching the outer corner's two
// sides and the inner corner.
const std::vector<Vec2> kThinL{{0, 0}, {6000, 0}, {6000, 1000}, {1000, 1000}, {1000, 6000},
                               {0, 6000}};

PoleCase Cases(int k) {
  // The L's corner circle: centre (c, c) with radius c (touching x = 0 and y = 0) and
  // distance (1000 − c)·√2 to the inner corner (1000, 1000): c = 1000·√2 / (1 + √2).
  const double c = 1000 * std::sqrt(2.0) / (1 + std::sqrt(2.0));
  switch (k) {
    case 0:
      return {"room", {kRoom}, 1500, {2000, 1500}, false};
    case 1:
      return {"room_far_out", {Moved(kRoom, 1e6, 5e5)}, 1500, {}, false};
    case 2:
      return {"wall_strip_turned", {Turned({{0, 0}, {5000, 0}, {5000, 100}, {0, 100}}, 33)}, 50,
              {}, false};
    case 3:
      return {"wall_ring_of_double_wall",
              {{{0, 0}, {4200, 0}, {4200, 3200}, {0, 3200}},
               {{100, 100}, {4100, 100}, {4100, 3100}, {100, 3100}}},
              // Widest at the corners: touching both outer sides and the inner corner.
              100 * std::sqrt(2.0) / (1 + std::sqrt(2.0)),
              {},
              false};
    default:
      return {"thin_l", {kThinL}, c, {c, c}, true};
  }
}

class PoleCases : public ::testing::TestWithParam<int> {};

TEST_P(PoleCases, FindsTheLargestCircle) {
  const PoleCase pc = Cases(GetParam());
  // A room's largest circles lie along a whole segment: the search refines every cell whose
  // circle could still be larger by the precision, so the precision stays sensible.
  const PolygonPole pole = FindPolygonPole(pc.rings, 0.05);
  EXPECT_NEAR(pc.radius, pole.distance, 0.05) << pc.name;
  if (pc.uniqueCentre) {
    EXPECT_NEAR(pc.at.x, pole.at.x, 1.0) << pc.name;
    EXPECT_NEAR(pc.at.y, pole.at.y, 1.0) << pc.name;
  }
  EXPECT_TRUE(PointLiesInside(pc.rings, pole.at)) << pc.name;
  // Wide enough for its own width, not for 1 % more.
  EXPECT_TRUE(PolygonIsAtLeastWide(pc.rings, 2 * pc.radius)) << pc.name;
  EXPECT_FALSE(PolygonIsAtLeastWide(pc.rings, 2 * pc.radius * 1.01)) << pc.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PoleCases, ::testing::Range(0, 5));

TEST(PolygonLabel, RegionWithoutAreaIsNeverWide) {
  const PolygonRings flat{{{0, 0}, {1000, 0}, {2000, 0}}};
  EXPECT_FALSE(PolygonIsAtLeastWide(flat, 1));
  EXPECT_TRUE(PolygonIsAtLeastWide(flat, 0));  // 0: every face
  EXPECT_FALSE(PolygonIsAtLeastWide({}, 400));
}

TEST(PolygonLabel, PointsInsideRingsByTheEvenOddRule) {
  const PolygonRings ring{{{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}},
                          {{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}}};
  EXPECT_TRUE(PointLiesInside(ring, {500, 3000}));
  EXPECT_FALSE(PointLiesInside(ring, {3000, 3000}));  // in the hole
  EXPECT_FALSE(PointLiesInside(ring, {7000, 3000}));
}

}  // namespace
}  // namespace qz58

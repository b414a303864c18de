// Whether a figure lies in another's closed region: rooms in notches, rooms overlapping partly,
// circles in rooms with curved walls, figures touching the outline from inside.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/figures/FigureBoxes.h"
#include "app/figures/FigureContainment.h"
#include "app/RenElements.h"

namespace qz58 {
namespace {

using qz58::testing::ArcElement;
using qz58::testing::CircleElement;
using qz58::testing::FigureOf;
using qz58::testing::LineElement;

using Corners = std::vector<std::pair<double, double>>;

TRenEntities Boxed(TRenEntities f) {
  std::vector<TRenEntities> one = {std::move(f)};
  EXPECT_TRUE(ChainedFigureBoxes(one, 0));
  return one[0];
}

// A closed polygon of lines through the corners.
TRenEntities Polygon(const Corners& corners) {
  std::vector<TRenEntity> lines;
  for (size_t k = 0; k < corners.size(); ++k) {
    const auto& a = corners[k];
    const auto& b = corners[(k + 1) % corners.size()];
    lines.push_back(LineElement(static_cast<int32_t>(k), a.first, a.second, b.first, b.second));
  }
  return Boxed(FigureOf(lines));
}

TRenEntities Circle(double cx, double cy, double r) {
  TRenEntities f = FigureOf({CircleElement(cx, cy, r)});
  f.minx = cx - r;
  f.miny = cy - r;
  f.maxx = cx + r;
  f.maxy = cy + r;
  return f;
}

// 6000 × 5000 less the 4000 × 3000 notch at its upper right.
TRenEntities LRoom() {
  return Polygon({{0, 0}, {6000, 0}, {6000, 2000}, {2000, 2000}, {2000, 5000}, {0, 5000}});
}

// 4000 × 3000 with a semicircular dome of radius 2000 on top (up to y = 5000).
TRenEntities DomeRoom() {
  return Boxed(FigureOf({LineElement(0, 0, 0, 4000, 0), LineElement(1, 4000, 0, 4000, 3000),
                         ArcElement(2, 2000, 3000, 2000, 0, 180), LineElement(3, 0, 3000, 0, 0)}));
}

// 4000 × 3000 whose top wall is a half circle of radius 2000 bulging down into the room (to
// y = 1000); the figure runs through the arc from its end angle back.
TRenEntities ScoopedRoom() {
  return Boxed(
      FigureOf({LineElement(0, 0, 0, 4000, 0), LineElement(1, 4000, 0, 4000, 3000),
                ArcElement(2, 2000, 3000, 2000, 180, 360, true), LineElement(3, 0, 3000, 0, 0)}));
}

struct ContainmentCase {
  const char* name;
  TRenEntities inner;
  TRenEntities outer;
  bool inside;
};

class Containment : public ::testing::TestWithParam<ContainmentCase> {};

TEST_P(Containment, AsTheRegionsLie) {
  const ContainmentCase& c = GetParam();
  EXPECT_EQ(c.inside, FigureLiesInside(c.inner, c.outer));
  EXPECT_FALSE(FigureLiesInside(c.outer, c.inner));  // never both ways
}

const ContainmentCase kContainmentCases[] = {
    {"circle_in_rectangle", Circle(20, 15, 5), Polygon({{0, 0}, {40, 0}, {40, 30}, {0, 30}}), true},
    {"nested_rectangles", Polygon({{1, 1}, {9, 1}, {9, 9}, {1, 9}}),
     Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
    {"room_in_the_notch_of_an_l", Polygon({{3000, 2500}, {5500, 2500}, {5500, 4500}, {3000, 4500}}),
     LRoom(), false},
    {"room_in_the_foot_of_an_l", Polygon({{3000, 500}, {5500, 500}, {5500, 1500}, {3000, 1500}}),
     LRoom(), true},
    // Across the notch's corner: one corner outside, two walls crossing.
    {"room_overlapping_an_l_partly",
     Polygon({{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}}), LRoom(), false},
    // Its corner on the notch's corner, the rest inside: touching is not crossing.
    {"room_touching_the_notch_corner",
     Polygon({{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}), LRoom(), true},
    // One wall along the notch's wall, from inside.
    {"room_along_the_notch_wall", Polygon({{500, 500}, {2000, 500}, {2000, 4000}, {500, 4000}}),
     LRoom(), true},
    {"circle_under_the_dome", Circle(2000, 4000, 500), DomeRoom(), true},
    // Its box lies in the room's, but it pokes through the dome (centre 1838 from the dome's
    // centre, radius 300: out to 2138 > 2000).
    {"circle_through_the_dome", Circle(3300, 4300, 300), DomeRoom(), false},
    {"circle_in_the_scoop", Circle(2000, 2600, 300), ScoopedRoom(), false},
    {"circle_below_the_scoop", Circle(2000, 500, 300), ScoopedRoom(), true},
    {"far_from_the_origin_in_the_notch",
     Polygon({{1e7 + 3000, 1e7 + 2500},
              {1e7 + 5500, 1e7 + 2500},
              {1e7 + 5500, 1e7 + 4500},
              {1e7 + 3000, 1e7 + 4500}}),
     Polygon({{1e7, 1e7},
              {1e7 + 6000, 1e7},
              {1e7 + 6000, 1e7 + 2000},
              {1e7 + 2000, 1e7 + 2000},
              {1e7 + 2000, 1e7 + 5000},
              {1e7, 1e7 + 5000}}),
     false},
    {"equal_boxes", Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
     Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Containment, ::testing::ValuesIn(kContainmentCases),
                         [](const ::testing::TestParamInfo<ContainmentCase>& info) {
                           return std::string(info.param.name);
                         });

// The nesting keeps its first-container rule among the figures that really contain: the room
// in the notch goes to the big rectangle around both, not to the L that comes first.
TEST(FigureNestingByRegions, FirstContainerThatReallyContains) {
  std::vector<TRenEntities> res = {
      LRoom(), Polygon({{3000, 2500}, {5500, 2500}, {5500, 4500}, {3000, 4500}}),
      Polygon({{-100, -100}, {6100, -100}, {6100, 5100}, {-100, 5100}}),
      Polygon({{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}})};
  ASSERT_TRUE(NestFigures(res));
  EXPECT_EQ(2, res[0].io);
  EXPECT_EQ(2, res[1].io);
  EXPECT_EQ(-1, res[2].io);
  EXPECT_EQ(2, res[3].io);
}

}  // namespace
}  // namespace qz58

// Whether one closed polygon lies inside another, the test that decides which figures are
// holes: corners on the outline count as inside, but an edge leaving the outline between two
// outline corners (through a notch) does not, however its corners lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/PolygonRings.h"

namespace qz58::testing {
namespace {

struct Pt {
  double x, y;
};

std::vector<T1paField> Closed(const std::vector<Pt>& pts, double shift) {
  std::vector<T1paField> out;
  for (const Pt& p : pts) out.push_back({p.x + shift, p.y + shift});
  out.push_back(out.front());
  return out;
}

// An L: the 4 × 4 square less the notch 2…4 × 2…4.
const std::vector<Pt> kL{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
const std::vector<Pt> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

struct Case {
  const char* name;
  std::vector<Pt> inner;
  std::vector<Pt> outer;
  bool inside;
};

const Case kCases[] = {
    {"square_well_inside", {{2, 2}, {4, 2}, {4, 4}, {2, 4}}, kSquare, true},
    {"square_touching_the_outline_at_a_side", {{0, 2}, {4, 2}, {4, 4}, {0, 4}}, kSquare, true},
    {"triangle_on_three_corners_inside", {{0, 0}, {4, 0}, {0, 4}}, kL, true},
    // Every corner on the L's outline, the edge (4,2)–(2,4) through the notch.
    {"triangle_on_the_outline_across_the_notch", {{0, 0}, {4, 2}, {2, 4}}, kL, false},
    // One corner strictly inside, the same edge through the notch.
    {"triangle_from_inside_across_the_notch", {{1, 1}, {4, 2}, {2, 4}}, kL, false},
    // The edge runs to the notch's corner and on out: its end lies outside.
    {"triangle_with_a_corner_in_the_notch", {{1, 1}, {3, 3}, {1, 3}}, kL, false},
    {"quad_along_the_notch_sides", {{1, 1}, {4, 2}, {2, 2}, {2, 4}}, kL, true},
    {"same_as_outer_is_not_inside", kSquare, kSquare, false},
    {"crossing_square", {{5, 5}, {15, 5}, {15, 8}, {5, 8}}, kSquare, false},
};

class PolygonInside : public ::testing::TestWithParam<Case> {};

TEST_P(PolygonInside, DecidedAtTheOriginAndFarOut) {
  for (double shift : {0.0, 1e6, -3e7}) {
    EXPECT_EQ(PolygonLiesInside(Closed(GetParam().inner, shift), Closed(GetParam().outer, shift)),
              GetParam().inside)
        << "shift " << shift;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PolygonInside, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58::testing

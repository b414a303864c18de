// The corner index against a scan of every corner: every present corner within the reach of a
// segment is reported, once, and no corner that was taken out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/DivisionCornerIndex.h"

namespace qz58 {
namespace {

// p lies within `reach` of the segment a–b along both axes: the segment meets the square of
// half side `reach` about p (clipping the segment's parameter to the square's slabs).
bool WithinReach(Vec2 p, Vec2 a, Vec2 b, double reach) {
  double low = 0;
  double high = 1;
  const double d[2] = {b.x - a.x, b.y - a.y};
  const double from[2] = {a.x - p.x, a.y - p.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (std::fabs(from[axis]) > reach) return false;
      continue;
    }
    double t1 = (-reach - from[axis]) / d[axis];
    double t2 = (reach - from[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    low = std::max(low, t1);
    high = std::min(high, t2);
  }
  return low <= high;
}

struct Case {
  const char* name;
  double offset;  // how far from the origin
  double size;    // the extent of the corners
  double step;    // coordinates rounded to this (0: not rounded); small steps make duplicates
};

class CornerIndexCase : public ::testing::TestWithParam<Case> {};

TEST_P(CornerIndexCase, ReportsEveryPresentCornerWithinReachOnce) {
  const Case& c = GetParam();
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const int32_t count = 1 + static_cast<int32_t>(rng() % 700);
    std::vector<Vec2> at(count);
    for (Vec2& p : at) {
      p = {c.offset + unit(rng) * c.size, c.offset - unit(rng) * c.size * 0.3};
      if (c.step > 0) {
        p.x = c.offset + std::round((p.x - c.offset) / c.step) * c.step;
        p.y = c.offset + std::round((p.y - c.offset) / c.step) * c.step;
      }
    }
    DivisionCornerIndex index(at);
    std::vector<bool> present(count, true);
    for (int round = 0; round < 40; ++round) {
      // Take out a few corners, then ask about a random segment.
      for (int k = 0; k < 5; ++k) {
        const int32_t v = static_cast<int32_t>(rng() % count);
        index.Remove(v);
        present[v] = false;
      }
      const Vec2 a = at[rng() % count];
      const Vec2 b = round % 4 == 0 ? a : at[rng() % count];
      const double reach = c.size * 0.05 * unit(rng);
      std::vector<int> seen(count, 0);
      index.ForEachNear(a, b, reach, [&](int32_t v) {
        ++seen[v];
        return true;
      });
      const std::string what =
          std::string(c.name) + " seed " + std::to_string(seed) + " round " + std::to_string(round);
      for (int32_t v = 0; v < count; ++v) {
        ASSERT_LE(seen[v], 1) << what << " corner " << v;
        if (!present[v]) {
          ASSERT_EQ(seen[v], 0) << what << " corner " << v << " was taken out";
        }
        if (present[v] && WithinReach(at[v], a, b, reach)) {
          ASSERT_EQ(seen[v], 1) << what << " corner " << v << " within reach";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerIndexCase,
                         ::testing::Values(Case{"near_origin", 0, 100, 0},
                                           Case{"far_out", 1e6, 5000, 0.001},
                                           Case{"coarse_grid_with_duplicates", -2e5, 40, 4},
                                           Case{"tiny_far_out", 1e7, 1e-3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CornerIndex, StopsWhenTheVisitSaysSo) {
  std::vector<Vec2> at;
  for (int k = 0; k < 100; ++k) at.push_back({static_cast<double>(k), 0});
  DivisionCornerIndex index(at);
  int visits = 0;
  EXPECT_FALSE(index.ForEachNear({0, 0}, {99, 0}, 1, [&](int32_t) { return ++visits < 3; }));
  EXPECT_EQ(visits, 3);
}

TEST(CornerIndex, AnEmptyIndexReportsNothing) {
  DivisionCornerIndex index(std::vector<Vec2>{});
  index.Remove(0);
  EXPECT_TRUE(index.ForEachNear({0, 0}, {1, 1}, 5, [](int32_t) {
    ADD_FAILURE() << "nothing to report";
    return true;
  }));
}

}  // namespace
}  // namespace qz58

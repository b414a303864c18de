#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "geometry/Primitives.h"
#include "geometry/SegmentTree.h"

namespace qz58 {
namespace {

struct Stored {
  Vec2 a;
  Vec2 b;
};

// Every segment that meets the query (within the tolerance) must be reported, and each
// reported id only once, through builds, inserts, removals and moves.
TEST(SegmentTree, ReportsEverySegmentThatMeetsTheQueryOnce) {
  for (double offset : {0.0, 1e6}) {
    std::mt19937_64 rng(58);
    std::uniform_real_distribution<double> coordinate(0, 100);
    std::uniform_real_distribution<double> reach(-8, 8);
    auto randomSegment = [&](Stored& s) {
      s.a = {offset + coordinate(rng), offset + coordinate(rng)};
      // Mostly short segments, some long ones across the whole field.
      if (rng() % 8 == 0) {
        s.b = {offset + coordinate(rng), offset + coordinate(rng)};
      } else {
        s.b = {s.a.x + reach(rng), s.a.y + reach(rng)};
      }
    };
    constexpr int32_t kIds = 400;
    const double scale = 1e6;  // a tolerance of 1e-4, so that touches within it occur
    SegmentTree tree(4 * kEps * scale, kIds);
    std::map<int32_t, Stored> stored;
    std::vector<SegmentTree::Segment> initial;
    for (int32_t id = 0; id < kIds / 2; ++id) {
      Stored s;
      randomSegment(s);
      stored[id] = s;
      initial.push_back({id, s.a, s.b});
    }
    ASSERT_TRUE(tree.Build(initial, [] { return false; }));
    int meets = 0;
    for (int round = 0; round < 2000; ++round) {
      const int32_t id = static_cast<int32_t>(rng() % kIds);
      Stored s;
      randomSegment(s);
      switch (rng() % 3) {
        case 0:
          if (!stored.count(id)) {
            tree.Insert(id, s.a, s.b);
            stored[id] = s;
          }
          break;
        case 1:
          if (stored.count(id)) {
            tree.Remove(id);
            stored.erase(id);
          }
          break;
        default:
          if (stored.count(id)) {
            // A small move (stays in place) or a jump (is put in afresh).
            if (rng() % 2) s = {{stored[id].a.x + 0.5, stored[id].a.y}, stored[id].b};
            tree.Update(id, s.a, s.b);
            stored[id] = s;
          }
          break;
      }
      Stored query;
      randomSegment(query);
      if (round % 7 == 0 && !stored.empty()) {
        // A query that touches a stored segment exactly at its end.
        query.a = stored.begin()->second.b;
      }
      std::multiset<int32_t> reported;
      tree.ForEachNear(
          query.a, query.b,
          [&](int32_t found) {
            reported.insert(found);
            return true;
          },
          [] { return false; });
      for (const auto& [storedId, seg] : stored) {
        if (SegmentsMeet(query.a, query.b, seg.a, seg.b, scale)) {
          ASSERT_EQ(reported.count(storedId), 1u) << "round " << round << " id " << storedId;
          ++meets;
        }
      }
      for (int32_t found : reported) {
        ASSERT_EQ(reported.count(found), 1u);
        ASSERT_TRUE(stored.count(found)) << "a removed segment was reported";
      }
    }
    EXPECT_GT(meets, 2000);
  }
}

TEST(SegmentTree, StopsWhenTheStepSaysSo) {
  SegmentTree tree(0, 3);
  ASSERT_TRUE(tree.Build({{0, {0, 0}, {1, 1}}, {1, {0, 1}, {1, 0}}, {2, {5, 5}, {6, 6}}},
                         [] { return false; }));
  int visits = 0;
  EXPECT_FALSE(tree.ForEachNear(
      {0, 0}, {10, 10},
      [&](int32_t) {
        ++visits;
        return true;
      },
      [] { return true; }));
  EXPECT_EQ(visits, 0);
  SegmentTree stopped(0, 3);
  EXPECT_FALSE(stopped.Build({{0, {0, 0}, {1, 1}}, {1, {0, 1}, {1, 0}}}, [] { return true; }));
  EXPECT_TRUE(stopped.ForEachNear(
      {0, 0}, {1, 1}, [](int32_t) { return true; }, [] { return false; }));
}

}  // namespace
}  // namespace qz58

// The incremental division against the pass-by-pass one: the same triangles, the same lines,
// in the same order, on thousands of seeded outlines of many kinds, near and far from the
// origin; and the indexed self-crossing test against the all-pairs one.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <string>

#include "DivisionTestSupport.h"
#include "geometry/EdgeTreeHandover.h"
#include "geometry/Outline.h"
#include "testsupport/reference/ReferenceDivision.h"
#include "testsupport/reference/ReferenceSelfCross.h"
#include "testsupport/reference/TestPolygons.h"
#include "testsupport/reference/TriangulationCheck.h"

namespace qz58 {
namespace {

DivisionResult RunReference(const std::vector<T1paField>& outline, double scale = 1) {
  DivisionResult r;
  r.completed = ReferenceDividePolygon(static_cast<int32_t>(outline.size()), r.nLines, r.nTris,
                                       scale, outline, r.lines, r.tris);
  r.lines.resize(r.nLines);
  r.tris.resize(r.nTris);
  return r;
}

void ExpectSameDivision(const std::vector<T1paField>& outline, const std::string& what,
                        double scale = 1) {
  const DivisionResult fast = RunDivision(outline, scale);
  const DivisionResult slow = RunReference(outline, scale);
  ASSERT_EQ(fast.completed, slow.completed) << what;
  ASSERT_EQ(fast.nTris, slow.nTris) << what;
  ASSERT_EQ(fast.nLines, slow.nLines) << what;
  for (int32_t k = 0; k < fast.nTris; ++k) {
    ASSERT_EQ(fast.tris[k], slow.tris[k]) << what << ", triangle " << k;
  }
  for (int32_t k = 0; k < fast.nLines; ++k) {
    ASSERT_EQ(fast.lines[k], slow.lines[k]) << what << ", line " << k;
  }
}

// Random points: mostly self-crossing outlines, where ears are refused and divisions stall.
std::vector<T1paField> RandomPoints(uint64_t seed, int32_t count, double offset) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> coordinate(0, 40);
  std::vector<XY> corners;
  for (int32_t k = 0; k < count; ++k) {
    corners.push_back({offset + coordinate(rng), offset + coordinate(rng)});
  }
  return ClosedOutline(corners);
}

// Outlines that touch themselves: a vertex moved exactly onto another edge or vertex.
std::vector<T1paField> TouchingStar(uint64_t seed) {
  auto outline = StarPolygon(seed, 6 + seed % 20, 100, seed % 2 ? 1e6 : 0, 0, 0.25);
  const size_t v = outline.size() - 1;
  std::mt19937_64 rng(seed);
  const size_t moved = rng() % v;
  const size_t target = rng() % v;
  if (seed % 3 == 0) {
    outline[moved].x = outline[target].x;  // onto a vertex
    outline[moved].y = outline[target].y;
  } else {
    // onto the middle of an edge (exact for coordinates on the 0.25 grid)
    outline[moved].x = (outline[target].x + outline[(target + 1) % v].x) / 2;
    outline[moved].y = (outline[target].y + outline[(target + 1) % v].y) / 2;
  }
  outline[v] = outline[0];
  return outline;
}

// A square band around a square hole, joined by a bridge walked in both directions, as holes
// are joined to their outline: every bridge corner is met twice and the bridge's two sides lie
// on each other. Sides are cut into pieces of random lengths, so that short and long edges
// mix.
std::vector<T1paField> BridgedSquare(uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> pieces(1, 6);
  const double offset = seed % 2 ? 1e6 : 0;
  auto ring = [&](double half, bool clockwise) {
    std::vector<XY> corners;
    const XY square[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int side = 0; side < 4; ++side) {
      const XY a = square[clockwise ? (4 - side) % 4 : side];
      const XY b = square[clockwise ? (3 - side) % 4 : (side + 1) % 4];
      const int count = pieces(rng);
      for (int k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / count;
        corners.push_back({offset + a.x + t * (b.x - a.x), offset + a.y + t * (b.y - a.y)});
      }
    }
    return corners;
  };
  const std::vector<XY> outer = ring(64, false);
  const std::vector<XY> inner = ring(8 + static_cast<double>(seed % 5) * 8, true);
  std::vector<XY> corners(outer.begin(), outer.end());
  corners.push_back(outer.front());  // back to the bridge's outer end …
  const size_t start = seed % inner.size();
  for (size_t k = 0; k <= inner.size(); ++k) corners.push_back(inner[(start + k) % inner.size()]);
  // … round the hole and back along the bridge; the outline closes on outer.front().
  return ClosedOutline(corners);
}

// A corner moved to within a few tolerances of an edge that is not its own (at scale 1 the
// tolerance is 1e-10): on either side of it, from half a tolerance to six, along edges short
// and long, near the origin and a million units away, where the tolerance is below the
// coordinates' last digit. The ear tests' quick rejections must decide as the full test does.
std::vector<T1paField> NearlyTouchingStar(uint64_t seed) {
  std::mt19937_64 rng(seed);
  const double offset = seed % 2 ? 1e6 : 0;
  const double size = seed % 3 == 0 ? 1e5 : 100;
  auto outline = StarPolygon(seed, 8 + seed % 40, size, offset, -offset, 0, seed % 4 == 0);
  const size_t v = outline.size() - 1;
  const size_t edge = rng() % v;
  const size_t moved = (edge + 2 + rng() % (v - 3)) % v;  // neither end of the edge
  const T1paField a = outline[edge];
  const T1paField b = outline[(edge + 1) % v];
  const double t = std::uniform_real_distribution<double>(0.02, 0.98)(rng);
  const double tolerances[] = {0.5, 1, 1.4, 1.5, 2, 2.9, 3, 3.1, 4, 6};
  const double away = tolerances[rng() % std::size(tolerances)] * 1e-10 * (rng() % 2 ? 1 : -1);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  outline[moved].x = a.x + t * (b.x - a.x) - away * (b.y - a.y) / length;
  outline[moved].y = a.y + t * (b.y - a.y) + away * (b.x - a.x) / length;
  outline[v] = outline[0];
  return outline;
}

// The bridged square with the bridge's way back moved off its way out, parallel to it, by a
// few tolerances to either side: two long edges side by side within reach of each other.
std::vector<T1paField> SplitBridgeSquare(uint64_t seed) {
  auto outline = BridgedSquare(seed);
  const size_t v = outline.size() - 1;
  // The corners met a second time are the bridge's way back.
  std::vector<size_t> again;
  for (size_t j = 1; j < v; ++j) {
    for (size_t i = 0; i < j; ++i) {
      if (outline[i].x == outline[j].x && outline[i].y == outline[j].y) again.push_back(j);
    }
  }
  if (again.size() != 2) return outline;
  const double tolerances[] = {0.3, 0.7, 1, 1.4, 2, 3, 4};
  const double away = tolerances[seed % std::size(tolerances)] * 1e-10 * (seed % 3 == 0 ? -1 : 1);
  const T1paField p = outline[again[0]];
  const T1paField q = outline[again[1]];
  const double length = std::hypot(q.x - p.x, q.y - p.y);
  for (size_t j : again) {
    outline[j].x -= away * (q.y - p.y) / length;
    outline[j].y += away * (q.x - p.x) / length;
  }
  outline[v] = outline[0];
  return outline;
}

struct Family {
  const char* name;
  int cases;
  std::vector<T1paField> (*make)(uint64_t seed);
};

const Family kFamilies[] = {
    {"spiky_star", 700,
     [](uint64_t s) {
       const double offsets[] = {0, 1e5, 1e6, -2.5e5};
       return StarPolygon(s, 4 + s % 57, 100.0 * (1 + s % 500), offsets[s % 4], offsets[s % 4],
                          0.001);
     }},
    {"smooth_star", 300,
     [](uint64_t s) {
       return StarPolygon(s, 8 + s % 73, 1000, 1e6 * (s % 2), -1e5 * (s % 3), 0.001, true);
     }},
    {"integer_star", 400,
     [](uint64_t s) {
       // Small integer coordinates: exact ties of inner angles and many collinear triples.
       return StarPolygon(s, 4 + s % 30, 30, 0, 0, 1);
     }},
    {"straight_runs", 200,
     [](uint64_t s) { return StarWithStraightRuns(s, 3 + s % 9, 1 + s % 5, 1e6 * (s % 2), 0); }},
    {"regular", 60,
     [](uint64_t s) {
       return CirclePolygon(3 + static_cast<int32_t>(s), 50, 1e5 * (s % 3), 0, s % 2 ? 0.001 : 0);
     }},
    {"comb", 20,
     [](uint64_t s) { return CombPolygon(1 + static_cast<int32_t>(s), 1e6 * (s % 2), 0); }},
    {"random_points", 400, [](uint64_t s) { return RandomPoints(s, 4 + s % 25, s % 2 ? 1e6 : 0); }},
    {"room", 150,
     [](uint64_t s) {
       return RoomPolygon(s, 8 + static_cast<int32_t>(s % 120), 1e6 * (s % 3), -1e5 * (s % 2),
                          0.001);
     }},
    {"touching_star", 300, TouchingStar},
    {"nearly_touching_star", 600, NearlyTouchingStar},
    {"split_bridge_square", 200, SplitBridgeSquare},
    {"bridged_square", 200, BridgedSquare},
    {"thin_far_star", 200,
     [](uint64_t s) {
       // Squeezed to a sliver a thousandth as high as wide, far from the origin: long edges
       // along a thin strip, near-collinear corners.
       auto outline = StarPolygon(s, 6 + s % 60, 1000, 0, 0, 0);
       for (T1paField& p : outline) {
         p.x = RoundTo(3e6 + p.x, 0.001);
         p.y = RoundTo(-2e6 + p.y * 1e-3, 0.000001);
       }
       return outline;
     }},
};

void PrintTo(const Family& family, std::ostream* os) {
  *os << family.name;
}

class IncrementalDivision : public ::testing::TestWithParam<Family> {};

TEST_P(IncrementalDivision, CutsTheSameEarsInTheSameOrderAsThePassByPassDivision) {
  const Family& family = GetParam();
  for (uint64_t seed = 1; seed <= static_cast<uint64_t>(family.cases); ++seed) {
    const auto outline = family.make(seed);
    const std::string what = std::string(family.name) + " seed " + std::to_string(seed);
    ExpectSameDivision(outline, what);
    ExpectSameDivision(Reversed(outline), what + " reversed");
    if (::testing::Test::HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, IncrementalDivision, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncrementalDivision, AgreesAtALargeScaleWhereTheToleranceIsWide) {
  // With scale 1e9 the tolerance is 0.1 unit: near-touches count and ears get refused.
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    ExpectSameDivision(StarPolygon(seed, 30, 50, 0, 0, 0.01), "seed " + std::to_string(seed), 1e9);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(IncrementalDivision, LargerOutlinesAgreeToo) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    ExpectSameDivision(StarPolygon(seed, 150 + 50 * seed, 5000, 1e6, 1e6, 0.001, seed % 2),
                       "seed " + std::to_string(seed));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Compared, ear by ear, with the division that kept its candidate ears in an ordered set, on
// outlines too large for the pass-by-pass form: long diagonals, many blocked ears and long
// edges beside short ones.
// Beyond the pass-by-pass form's reach the division is judged by what it promises, exactly:
// every outline completely divided into triangles that turn its way and do not overlap.
void ExpectExactDivision(const std::vector<T1paField>& outline, const std::string& what,
                         double scale = 1) {
  const DivisionResult r = RunDivision(outline, scale);
  ASSERT_TRUE(r.completed) << what;
  ASSERT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "") << what;
}

TEST(IncrementalDivision, LargeOutlinesAreDividedExactly) {
  // The exact check is far slower than the division: sizes up to 3000 keep the test short.
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    const int32_t size = 1000 * static_cast<int32_t>(seed);
    const std::string at = " seed " + std::to_string(seed);
    ExpectExactDivision(CirclePolygon(size, 5000, 1e6, 1e6, 0.001), "circle" + at);
    ExpectExactDivision(StarPolygon(seed, size, 10000, 1e6, -1e6, 0.001, true), "smooth" + at);
    ExpectExactDivision(StarPolygon(seed, size / 4, 10000, -1e6, 1e6, 0.001), "spiky" + at);
    ExpectExactDivision(RoomPolygon(seed, size, 1e6, 1e6, 0.001), "room" + at);
    ExpectExactDivision(Reversed(RoomPolygon(seed, size, 1e6, 1e6, 0.001)), "room back" + at);
    ExpectExactDivision(CombPolygon(size / 4, 1e6, 0), "comb" + at);
    ExpectExactDivision(StarWithStraightRuns(seed, 50, 20, 0, 1e6), "runs" + at);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(IncrementalDivision, MediumOutlinesAgreeWithThePassByPassDivision) {
  for (uint64_t seed = 1; seed <= 2; ++seed) {
    const std::string at = " seed " + std::to_string(seed);
    ExpectSameDivision(RoomPolygon(seed, 240, 1e6, 1e6, 0.001), "room" + at);
    ExpectSameDivision(CombPolygon(60, 1e6, 0), "comb" + at);
    ExpectSameDivision(StarPolygon(seed, 240, 10000, 1e6, 1e6, 0.001), "spiky" + at);
    ExpectSameDivision(CirclePolygon(240, 5000, 1e6, 1e6, 0.001), "circle" + at);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The division keeps its working arrays from call to call: a small outline after a large one,
// a large one after a small one, each alternating with the others, must give what each gives
// on its own.
TEST(IncrementalDivision, WorkingArraysLeftByEarlierCallsChangeNothing) {
  const std::vector<std::pair<std::string, std::vector<T1paField>>> outlines = {
      {"large room", RoomPolygon(7, 3000, 1e6, 1e6, 0.001)},
      {"small star", StarPolygon(3, 12, 1000, 1e6, 0, 0.001)},
      {"spiky star", StarPolygon(5, 60, 10000, 0, 1e6, 0.001)},
      {"touching star", TouchingStar(11)},
      {"comb", CombPolygon(40, 1e6, 0)},
      {"large circle", CirclePolygon(2000, 5000, -1e6, 1e6, 0.001)},
  };
  // Each once, in the list's order: the pass-by-pass form checks those it can reach in
  // reasonable time, and every later call must repeat the first answer whatever came before.
  std::vector<DivisionResult> alone;
  for (const auto& [name, outline] : outlines) {
    alone.push_back(RunDivision(outline));
    if (outline.size() <= 100) ExpectSameDivision(outline, name + " alone");
  }
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  for (int round = 0; round < 3; ++round) {
    for (size_t k = 0; k < outlines.size(); ++k) {
      // Every round visits the outlines in another order.
      const size_t pick = (k * (2 * round + 1) + round) % outlines.size();
      const DivisionResult again = RunDivision(outlines[pick].second);
      const std::string what = outlines[pick].first + " in round " + std::to_string(round);
      ASSERT_EQ(again.completed, alone[pick].completed) << what;
      ASSERT_EQ(again.nTris, alone[pick].nTris) << what;
      ASSERT_EQ(again.nLines, alone[pick].nLines) << what;
      for (int32_t t = 0; t < again.nTris; ++t) {
        ASSERT_EQ(again.tris[t], alone[pick].tris[t]) << what << ", triangle " << t;
      }
      for (int32_t l = 0; l < again.nLines; ++l) {
        ASSERT_EQ(again.lines[l], alone[pick].lines[l]) << what << ", line " << l;
      }
    }
  }
}

// The self-crossing test leaves its edge tree for the division of the same outline. Divided
// right after the test of that outline, or after the test of a copy differing in one bit of
// one point or in the scale, every outline must still be divided as on its own.
TEST(IncrementalDivision, TheSelfCrossingTestsTreeChangesNoDivision) {
  int taken = 0;
  for (const Family& family : kFamilies) {
    for (uint64_t seed = 1; seed <= static_cast<uint64_t>(family.cases) / 4 + 1; ++seed) {
      const auto outline = family.make(seed);
      const int32_t n = static_cast<int32_t>(outline.size());
      const std::string what = std::string(family.name) + " seed " + std::to_string(seed);
      auto moved = outline;
      const size_t k = seed % outline.size();
      moved[k].x = std::nextafter(moved[k].x, seed % 2 ? 1e300 : -1e300);
      const struct {
        const std::vector<T1paField>& tested;
        double scale;
        const char* how;
      } before[] = {{outline, 1, "the same"}, {moved, 1, "one bit moved"}, {outline, 2, "scale"}};
      for (const auto& b : before) {
        PolygonSelfCross(n, b.tested, b.scale, false);
        const bool same = &b.tested == &outline && b.scale == 1;
        const double margin = EdgeTreeMargin(1);
        SegmentTree probe(0, 0);
        // Asked first without dividing: only the very same outline and scale may take it.
        ASSERT_EQ(EdgeTreeHandover::ForThisThread().Take(outline, n, margin, probe), same) << what;
        PolygonSelfCross(n, b.tested, b.scale, false);
        taken += same;
        ExpectSameDivision(outline, what + " after " + b.how);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
  EXPECT_GT(taken, 500);
}

TEST(EdgeTreeHandover, IsTakenOnceAndOnlyForAClosedOutline) {
  auto outline = StarPolygon(4, 40, 1000, 1e6, 0, 0.001);
  const int32_t n = static_cast<int32_t>(outline.size());
  const double margin = EdgeTreeMargin(1);
  SegmentTree tree(0, 0);
  PolygonSelfCross(n, outline, 1, false);
  EXPECT_FALSE(EdgeTreeHandover::ForThisThread().Take(outline, n, 2 * margin, tree));
  EXPECT_FALSE(EdgeTreeHandover::ForThisThread().Take(outline, n - 1, margin, tree));
  EXPECT_TRUE(EdgeTreeHandover::ForThisThread().Take(outline, n, margin, tree));
  EXPECT_FALSE(EdgeTreeHandover::ForThisThread().Take(outline, n, margin, tree));
  // The test closes an outline on its last point, the division on its first: when they differ
  // the trees differ, and the division builds its own.
  outline.back().y += 1;
  PolygonSelfCross(n, outline, 1, false);
  EXPECT_FALSE(EdgeTreeHandover::ForThisThread().Take(outline, n, margin, tree));
  // Zero and minus zero are different points here.
  outline.back() = outline.front();
  outline.front().x = 0;
  outline.back().x = -0.0;
  PolygonSelfCross(n, outline, 1, false);
  EXPECT_FALSE(EdgeTreeHandover::ForThisThread().Take(outline, n, margin, tree));
}

TEST(IndexedSelfCross, GivesTheAnswersOfTheAllPairsTest) {
  int crossing = 0;
  int simple = 0;
  for (uint64_t seed = 1; seed <= 1500; ++seed) {
    std::vector<T1paField> outline;
    switch (seed % 4) {
      case 0:
        outline = RandomPoints(seed, 4 + seed % 30, seed % 8 ? 0 : 1e6);
        break;
      case 1:
        outline = StarPolygon(seed, 4 + seed % 80, 1000, 1e5, 1e6, 0.001, seed % 3 == 0);
        break;
      case 2:
        outline = TouchingStar(seed);
        break;
      default:
        outline = StarWithStraightRuns(seed, 3 + seed % 9, 1 + seed % 4, 0, 1e6);
        break;
    }
    const int32_t n = static_cast<int32_t>(outline.size());
    const SelfCrossing expected = ReferencePolygonSelfCross(n, outline, 1, false);
    ASSERT_EQ(PolygonSelfCross(n, outline, 1, false), expected) << "seed " << seed;
    ASSERT_EQ(PolygonSelfCross(n, outline, 1e8, false),
              ReferencePolygonSelfCross(n, outline, 1e8, false))
        << "seed " << seed << " at scale 1e8";
    (expected == SelfCrossing::kCrosses ? crossing : simple) += 1;
  }
  EXPECT_GT(crossing, 300);
  EXPECT_GT(simple, 300);
}

}  // namespace
}  // namespace qz58

// Rooms with holes joined by bridges and divided: over random rooms with 1 to 50 holes
// (rectangles, circles, stars) near the origin and 10^6 away, the triangles never overlap,
// none lies in a hole, their areas add up exactly to the room's less its holes', and every
// division line runs inside the room; the same for holes that touch the outline or each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/HoleBridge.h"
#include "geometry/Outline.h"
#include "geometry/Predicates.h"

namespace qz58 {
namespace {

using Polygon = std::vector<T1paField>;  // closed

Polygon Closed(const std::vector<Vec2>& corners) {
  Polygon p;
  for (const Vec2& c : corners) p.push_back(T1paField{c.x, c.y, 0, 0, 0});
  p.push_back(p.front());
  return p;
}

Vec2 At(const T1paField& p) {
  return {p.x, p.y};
}

bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
  return Orient(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// 1 inside, 0 on the outline, -1 outside.
int Where(Vec2 p, const Polygon& poly) {
  bool inside = false;
  for (size_t k = 1; k < poly.size(); ++k) {
    const Vec2 a = At(poly[k - 1]);
    const Vec2 b = At(poly[k]);
    if (OnSegment(p, a, b)) return 0;
    if ((a.y > p.y) != (b.y > p.y)) {
      const int side = a.y < b.y ? Orient(a, b, p) : Orient(b, a, p);
      if (side > 0) inside = !inside;
    }
  }
  return inside ? 1 : -1;
}

Expansion MagnitudeOf(Expansion e) {
  if (e.Sign() < 0) {
    Expansion neg;
    neg.Subtract(e);
    return neg;
  }
  return e;
}

struct Tri {
  Vec2 p[3];
};

// Two triangles of the same orientation overlap unless an edge of one has the other wholly
// on its outer side (separating axes, decided exactly).
bool Overlap(const Tri& s, const Tri& t, int sign) {
  auto separates = [sign](const Tri& a, const Tri& b) {
    for (int e = 0; e < 3; ++e) {
      const Vec2 u = a.p[e];
      const Vec2 v = a.p[(e + 1) % 3];
      bool allOutside = true;
      for (int k = 0; k < 3 && allOutside; ++k) allOutside = Orient(u, v, b.p[k]) != sign;
      if (allOutside) return true;
    }
    return false;
  };
  return !separates(s, t) && !separates(t, s);
}

void ExpectDividesRegion(const Polygon& outer, const std::vector<Polygon>& holes, double scale,
                         const char* what) {
  SCOPED_TRACE(what);
  const BridgedOutline bridged = BridgeHoles(outer, holes, scale);
  ASSERT_EQ(bridged.holesLeftOut, 0);
  int32_t nLines = 0;
  int32_t nTris = 0;
  std::vector<T2pField> lines;
  std::vector<T3pField> tris;
  ASSERT_TRUE(DivideBridgedOutline(bridged, scale, nLines, nTris, lines, tris, false));

  // Area: exactly the outline's less the holes'.
  Expansion expected =
      MagnitudeOf(TwiceSignedPolygonArea(static_cast<int32_t>(outer.size()), outer));
  for (const Polygon& h : holes) {
    expected.Subtract(MagnitudeOf(TwiceSignedPolygonArea(static_cast<int32_t>(h.size()), h)));
  }
  std::vector<Tri> ts;
  int sign = 0;
  Expansion sum;
  for (int32_t k = 0; k < nTris; ++k) {
    const T3pField& t = tris[static_cast<size_t>(k)];
    Tri tri{{{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}}};
    const int o = Orient(tri.p[0], tri.p[1], tri.p[2]);
    ASSERT_NE(o, 0) << "triangle of no area";
    if (sign == 0) sign = o;
    ASSERT_EQ(o, sign) << "triangle turned over";
    sum.Add(MagnitudeOf(TwiceSignedArea(tri.p[0], tri.p[1], tri.p[2])));
    sum.Compress();
    ts.push_back(tri);
  }
  sum.Subtract(expected);
  EXPECT_EQ(sum.Sign(), 0) << "the triangles do not add up to the net area";

  // No overlap.
  for (size_t a = 0; a < ts.size(); ++a) {
    for (size_t b = a + 1; b < ts.size(); ++b) {
      ASSERT_FALSE(Overlap(ts[a], ts[b], sign)) << "triangles " << a << " and " << b << " overlap";
    }
  }

  // None in a hole, none outside the outline.
  auto edgesOf = [](const Polygon& p) {
    std::vector<std::pair<Vec2, Vec2>> e;
    for (size_t k = 1; k < p.size(); ++k) e.push_back({At(p[k - 1]), At(p[k])});
    return e;
  };
  std::vector<std::pair<Vec2, Vec2>> boundary = edgesOf(outer);
  for (const Polygon& h : holes) {
    const auto e = edgesOf(h);
    boundary.insert(boundary.end(), e.begin(), e.end());
  }
  for (const Tri& t : ts) {
    const Vec2 g{(t.p[0].x + t.p[1].x + t.p[2].x) / 3, (t.p[0].y + t.p[1].y + t.p[2].y) / 3};
    ASSERT_GT(Where(g, outer), 0);
    for (const Polygon& h : holes) {
      ASSERT_LT(Where(g, h), 0) << "a triangle lies in a hole";
      for (int k = 0; k < 3; ++k) ASSERT_LE(Where(t.p[k], h), 0);
    }
    for (const auto& e : boundary) {
      for (int k = 0; k < 3; ++k) {
        ASSERT_FALSE(ProperlyCross(t.p[k], t.p[(k + 1) % 3], e.first, e.second));
      }
    }
  }
  // Division lines inside the region.
  for (int32_t k = 0; k < nLines; ++k) {
    const T2pField& l = lines[static_cast<size_t>(k)];
    const Vec2 a{l.x1, l.y1};
    const Vec2 b{l.x2, l.y2};
    const Vec2 mid{a.x / 2 + b.x / 2, a.y / 2 + b.y / 2};
    ASSERT_GE(Where(mid, outer), 0);
    for (const Polygon& h : holes) ASSERT_LE(Where(mid, h), 0);
    for (const auto& e : boundary) ASSERT_FALSE(ProperlyCross(a, b, e.first, e.second));
  }
  // Every hole is joined: one bridge per hole not sharing a point with the outline.
  EXPECT_LE(bridged.bridges.size(), holes.size());
}

std::vector<Vec2> Star(std::mt19937_64& rng, double cx, double cy, double rMin, double rMax,
                       int points) {
  std::uniform_real_distribution<double> radius(rMin, rMax);
  std::vector<Vec2> c;
  for (int k = 0; k < points; ++k) {
    const double t = 2 * std::numbers::pi * k / points;
    const double r = radius(rng);
    c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return c;
}

TEST(HoleBridge, RandomRoomsWithOneToFiftyHoles) {
  std::mt19937_64 rng(20261216);
  const double offsets[] = {0, 1234.5, 1e6};
  int rooms = 0;
  for (int holeCount : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40, 50}) {
    for (double offset : offsets) {
      const double cx = offset;
      const double cy = -offset / 2;
      const double R = 5000;
      // The room: a star of 40 points whose radii lie between 0.9 R and R; the holes keep
      // inside the square of half side 0.6 R, one per cell of a grid.
      const Polygon outer = Closed(Star(rng, cx, cy, 0.9 * R, R, 40));
      const int cells = static_cast<int>(std::ceil(std::sqrt(holeCount)));
      const double cell = 1.2 * R / cells;
      std::vector<Polygon> holes;
      std::uniform_real_distribution<double> unit(0, 1);
      for (int h = 0; h < holeCount; ++h) {
        const double x0 = cx - 0.6 * R + cell * (h % cells);
        const double y0 = cy - 0.6 * R + cell * (h / cells);
        const double mx = x0 + cell / 2;
        const double my = y0 + cell / 2;
        const double half = cell * (0.1 + 0.3 * unit(rng));
        switch (h % 3) {
          case 0:
            holes.push_back(Closed({{mx - half, my - half * 0.7},
                                    {mx + half, my - half * 0.7},
                                    {mx + half, my + half * 0.7},
                                    {mx - half, my + half * 0.7}}));
            break;
          case 1: {
            std::vector<Vec2> circle;
            const int chords = 12 + static_cast<int>(unit(rng) * 24);
            for (int k = 0; k < chords; ++k) {
              const double t = 2 * std::numbers::pi * k / chords;
              circle.push_back({mx + half * std::cos(t), my + half * std::sin(t)});
            }
            holes.push_back(Closed(circle));
            break;
          }
          default:
            holes.push_back(Closed(Star(rng, mx, my, 0.3 * half, half, 5 + h % 8)));
            break;
        }
      }
      ExpectDividesRegion(outer, holes, 1, "random room");
      ++rooms;
    }
  }
  EXPECT_EQ(rooms, 3 * 15);
}

struct TouchCase {
  const char* name;
  std::vector<Vec2> outer;
  std::vector<std::vector<Vec2>> holes;
};

const TouchCase kTouching[] = {
    {"hole_sharing_the_room_corner",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     {{{0, 0}, {20, 10}, {10, 20}}}},
    {"hole_sharing_a_corner_of_a_notched_room",
     {{0, 0}, {100, 0}, {100, 100}, {50, 60}, {0, 100}},
     {{{50, 60}, {40, 40}, {60, 40}}}},
    {"holes_touching_each_other_at_a_corner",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     {{{40, 40}, {60, 40}, {60, 60}, {40, 60}}, {{60, 60}, {80, 60}, {80, 80}, {60, 80}}}},
    {"hole_corner_on_the_room_side",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     {{{50, 0}, {60, 10}, {50, 20}, {40, 10}}}},
    // Apart by 2^-30 (eight units in the last place at 10^6), closer than the tolerance at
    // scale 10.
    {"holes_nearly_touching_along_a_side",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     {{{40, 40}, {60, 40}, {60, 60}, {40, 60}},
      {{60 + 0x1p-30, 40}, {80, 40}, {80, 60}, {60 + 0x1p-30, 60}}}},
    {"chain_of_holes_touching_tip_to_tip_from_the_room_side",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     {{{0, 50}, {10, 45}, {20, 50}, {10, 55}},
      {{20, 50}, {30, 45}, {40, 50}, {30, 55}},
      {{40, 50}, {50, 45}, {60, 50}, {50, 55}}}},
};

class TouchingHoles : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchingHoles, DivideTheRegionWithoutOverlap) {
  const TouchCase& c = GetParam();
  for (double offset : {0.0, 1e6}) {
    auto shifted = [offset](const std::vector<Vec2>& pts) {
      std::vector<Vec2> s;
      for (const Vec2& p : pts) s.push_back({p.x + offset, p.y + offset});
      return Closed(s);
    };
    std::vector<Polygon> holes;
    for (const auto& h : c.holes) holes.push_back(shifted(h));
    ExpectDividesRegion(shifted(c.outer), holes, 10, c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchingHoles, ::testing::ValuesIn(kTouching),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HoleBridge, BridgeRunsFromTheHoleToAVertexItSees) {
  // A square hole in a square room: the bridge joins the hole's right corner to the nearest
  // room corner it sees, and is walked once each way.
  const Polygon outer = Closed({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const Polygon hole = Closed({{6, 6}, {8, 6}, {8, 8}, {6, 8}});
  const BridgedOutline b = BridgeHoles(outer, {hole}, 1);
  ASSERT_EQ(b.bridges.size(), 1u);
  EXPECT_EQ(b.bridges[0].x1, 8);
  EXPECT_EQ(b.bridges[0].y1, 8);
  EXPECT_EQ(b.bridges[0].x2, 10);
  EXPECT_EQ(b.bridges[0].y2, 10);
  // 4 room corners + 4 hole corners + both ends of the bridge again + the closing point.
  ASSERT_EQ(b.outlines.size(), 1u);
  EXPECT_EQ(b.outlines[0].size(), 11u);
}

}  // namespace
}  // namespace qz58

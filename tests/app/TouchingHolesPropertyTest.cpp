// Random rooms with 1 to 50 holes that touch the room and each other at corners and along
// edges: rectangles on a grid (sharing sides and corners) and diamonds (their tips on the
// neighbours' corners and sides), near the origin and up to 10^6 away. Every room's solids are
// counter-clockwise, never overlap, lie in none of the holes and add up exactly to the net
// area, which is also the area text.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "NetRegionRun.h"

namespace qz58::testing {
namespace {

struct RandomRoom {
  std::vector<Ring> rings;  // the room, then its holes
};

// A room of cells × cells grid squares of side 100 at (x0, y0); holes fill free cells: a
// rectangle of a few cells or a diamond in one cell, until `holes` are placed or no room is
// left. A hole may touch whatever lies next to it.
RandomRoom MakeRoom(std::mt19937_64& rng, int cells, int holes, double x0, double y0) {
  const double side = 100;
  RandomRoom room;
  room.rings.push_back({{x0, y0},
                        {x0 + cells * side, y0},
                        {x0 + cells * side, y0 + cells * side},
                        {x0, y0 + cells * side}});
  std::vector<bool> taken(static_cast<size_t>(cells * cells), false);
  auto cell = [&](int cx, int cy) { return static_cast<size_t>(cy * cells + cx); };
  std::uniform_int_distribution<int> pick(0, cells - 1);
  std::uniform_int_distribution<int> extent(1, 3);
  std::uniform_int_distribution<int> kind(0, 2);
  for (int tries = 0; tries < 40 * holes && static_cast<int>(room.rings.size()) <= holes; ++tries) {
    const int cx = pick(rng);
    const int cy = pick(rng);
    const bool diamond = kind(rng) == 0;
    const int w = diamond ? 1 : extent(rng);
    const int h = diamond ? 1 : extent(rng);
    if (cx + w > cells || cy + h > cells) continue;
    // Leave the room in one piece often enough: a hole never covers a whole row or column.
    if (w == cells || h == cells) continue;
    bool free = true;
    for (int y = cy; y < cy + h && free; ++y) {
      for (int x = cx; x < cx + w && free; ++x) free = !taken[cell(x, y)];
    }
    if (!free) continue;
    for (int y = cy; y < cy + h; ++y) {
      for (int x = cx; x < cx + w; ++x) taken[cell(x, y)] = true;
    }
    const double left = x0 + cx * side;
    const double bottom = y0 + cy * side;
    if (diamond) {
      room.rings.push_back({{left + side / 2, bottom},
                            {left + side, bottom + side / 2},
                            {left + side / 2, bottom + side},
                            {left, bottom + side / 2}});
    } else {
      room.rings.push_back({{left, bottom},
                            {left + w * side, bottom},
                            {left + w * side, bottom + h * side},
                            {left, bottom + h * side}});
    }
  }
  return room;
}

TEST(TouchingHolesProperty, RandomRoomsTiledExactly) {
  std::mt19937_64 rng(20261217);
  int rooms = 0;
  for (int holes : {1, 2, 3, 5, 8, 12, 20, 30, 40, 50}) {
    for (const Vec2 offset : {Vec2{0, 0}, Vec2{1234.5, -987.25}, Vec2{1e6, 1e6}}) {
      const int cells = holes < 10 ? 6 : holes < 20 ? 12 : 16;
      const RandomRoom room = MakeRoom(rng, cells, holes, offset.x, offset.y);
      SCOPED_TRACE(::testing::Message() << holes << " holes at " << offset.x);
      const Outcome o = RunRings(room.rings);
      EXPECT_EQ(o.fault, "");
      EXPECT_EQ(o.labels, 1u);
      // The net area is a multiple of 50 (diamonds are half cells): exact in the text.
      EXPECT_EQ(o.label, o.net);
      EXPECT_TRUE(o.comments.empty());
      ++rooms;
    }
  }
  EXPECT_EQ(rooms, 30);
}

}  // namespace
}  // namespace qz58::testing

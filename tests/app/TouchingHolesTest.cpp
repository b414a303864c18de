// Rooms whose holes touch the room, each other or themselves, at points or along edges, drawn
// as lines and measured with holes subtracted and solids on: the area text is the exact net
// area and the solids tile the room less its holes (counter-clockwise, no overlap, none in a
// hole), near the origin and 10^6 away, found by chaining ends and as faces. Figures drawn
// twice are measured once and told; a room refused as crossing itself refuses its holes too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetRegionRun.h"

namespace qz58::testing {
namespace {

struct RoomCase {
  const char* name;
  std::vector<Ring> rings;  // the room, then its holes
  double netArea;           // worked by hand
  // As faces, a hole against the room's side is a notch of the room and a room of its own.
  bool holesOnTheRoomSide = false;
};

Ring Box(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

const RoomCase kRooms[] = {
    {"hole_row_sharing_edges",
     {Box(0, 0, 100, 50), Box(10, 20, 30, 30), Box(30, 20, 50, 30), Box(50, 20, 70, 30)},
     5000 - 3 * 200},
    {"holes_along_two_sides_of_the_room",
     {Box(0, 0, 100, 100), Box(0, 40, 10, 60), Box(40, 0, 60, 10)},
     10000 - 200 - 200,
     true},
    {"hole_row_cutting_the_room_in_two",
     {Box(0, 0, 100, 60), Box(0, 20, 50, 30), Box(50, 20, 100, 30)},
     6000 - 1000,
     true},
    {"holes_sharing_part_of_an_edge",
     {Box(0, 0, 100, 100), Box(20, 20, 50, 50), Box(50, 30, 70, 40)},
     10000 - 900 - 200},
    {"hole_corner_on_the_room_side",
     {Box(0, 0, 100, 100), {{50, 0}, {60, 10}, {50, 20}, {40, 10}}},
     10000 - 200,
     true},
    {"holes_in_a_ring_touching_corner_to_corner",
     {Box(0, 0, 100, 100),
      {{30, 50}, {40, 40}, {50, 50}, {40, 60}},
      {{50, 50}, {60, 40}, {70, 50}, {60, 60}},
      {{40, 40}, {50, 30}, {60, 40}, {50, 50}},
      {{40, 60}, {50, 50}, {60, 60}, {50, 70}}},
     10000 - 4 * 200},
    // Two lobes that meet at one corner, and a corner on the hole's own edge.
    {"self_touching_hole_lobes_at_a_corner",
     {Box(0, 0, 100, 100), {{20, 20}, {40, 30}, {60, 20}, {60, 40}, {40, 30}, {20, 40}}},
     10000 - 400},
    {"self_touching_hole_corner_on_its_own_edge",
     {Box(0, 0, 100, 100), {{20, 20}, {60, 20}, {60, 50}, {40, 20}, {20, 50}}},
     10000 - 600},
};

class TouchingHoles : public ::testing::TestWithParam<RoomCase> {};

TEST_P(TouchingHoles, NetAreaAndSolidsTileTheRegion) {
  const RoomCase& c = GetParam();
  for (const Vec2 offset : {Vec2{0, 0}, Vec2{1e6, -1e6}}) {
    const Outcome o = RunRings(c.rings, offset);
    EXPECT_EQ(o.fault, "") << "at " << offset.x;
    EXPECT_EQ(o.labels, 1u);
    // The rooms are drawn 16 times larger.
    EXPECT_DOUBLE_EQ(o.net, c.netArea * 256);
    EXPECT_TRUE(o.comments.empty()) << Narrow(o.comments.front());
  }
}

TEST_P(TouchingHoles, AsFacesToo) {
  const RoomCase& c = GetParam();
  if (c.holesOnTheRoomSide) GTEST_SKIP() << "a notch of the room as faces";
  // As faces the islands are rooms of their own: the room net of them and the islands
  // together tile the whole room, so the region checked is the room with no hole.
  const std::vector<size_t> none;
  const Outcome o = RunRings(c.rings, {0, 0}, &none, FigureFinding::Faces);
  ASSERT_GE(o.labels, 1u);
  if (o.labels > 1) {
    EXPECT_EQ(o.fault, std::to_string(o.labels) + " labels");
  } else {
    EXPECT_EQ(o.fault, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchingHoles, ::testing::ValuesIn(kRooms),
                         [](const auto& info) { return std::string(info.param.name); });

const std::u16string kOneRepeated = u"h#重複する図形 1 個は計算しませんでした。";
const std::u16string kOneWithoutArea = u"h#面積のない図形 1 個は計算しませんでした。";
const std::u16string kOneCrossing = u"h#自己交差する図形 1 個は計算しませんでした。";

TEST(TouchingHoles, RoomDrawnTwiceIsMeasuredOnceAndTold) {
  const std::vector<size_t> none;
  const Outcome o = RunRings({Box(0, 0, 100, 100), Box(0, 0, 100, 100)}, {0, 0}, &none);
  EXPECT_EQ(o.fault, "");
  EXPECT_EQ(o.labels, 1u);
  ASSERT_EQ(o.comments.size(), 1u);
  EXPECT_TRUE(o.comments[0] == kOneRepeated);
}

TEST(TouchingHoles, HoleWithinTheToleranceOfTheRoomIsTheRoomDrawnTwice) {
  // 2^-40 of 1600 apart: the chaining takes such corners for one point.
  const double d = 0x1p-44;
  const std::vector<size_t> none;
  const Outcome o = RunRings({Box(0, 0, 100, 100), Box(d, d, 100 - d, 100 - d)}, {0, 0}, &none);
  EXPECT_EQ(o.labels, 1u);
  EXPECT_NEAR(o.label, 10000 * 256, 1e-4);
  ASSERT_EQ(o.comments.size(), 1u);
  EXPECT_TRUE(o.comments[0] == kOneRepeated);
}

TEST(TouchingHoles, HoleJustBeyondTheToleranceLeavesAThinRing) {
  const std::vector<size_t> hole{1};
  const Outcome o =
      RunRings({Box(0, 0, 100, 100), Box(1.0 / 64, 1.0 / 64, 100 - 1.0 / 64, 100 - 1.0 / 64)},
               {0, 0}, &hole);
  EXPECT_EQ(o.fault, "");
  EXPECT_EQ(o.labels, 1u);
  EXPECT_TRUE(o.comments.empty());
}

TEST(TouchingHoles, HolesCoveringTheRoomLeaveNothingAndAreTold) {
  const Outcome o = RunRings({Box(0, 0, 100, 50), Box(0, 0, 50, 50), Box(50, 0, 100, 50)});
  EXPECT_EQ(o.labels, 0u);
  EXPECT_EQ(o.solids, 0u);
  ASSERT_EQ(o.comments.size(), 1u);
  EXPECT_TRUE(o.comments[0] == kOneWithoutArea);
}

TEST(TouchingHoles, CornerWithinTheToleranceOfTheRoomSideTouchesIt) {
  // The hole's lowest corner lies 2^-40 below the room's side (drawn 16 times larger):
  // touching, so the hole is subtracted; 1/64 below, the hole crosses the side and is a
  // figure of its own.
  for (const double below : {0x1p-44, 1.0 / 64}) {
    const Outcome o = RunRings({Box(0, 0, 100, 100), {{50, -below}, {60, 10}, {50, 20}, {40, 10}}});
    if (below < 1e-6) {
      ASSERT_EQ(o.labels, 1u);
      EXPECT_NEAR(o.label, (10000 - 200) * 256, 1e-3);
    } else {
      EXPECT_EQ(o.labels, 2u);
    }
  }
}

TEST(TouchingHoles, RoomCrossingItselfRefusesItsHolesAndIsTold) {
  // A bow tie with a hole in its lower lobe: nothing measured, one comment, as without holes.
  const Outcome o =
      RunRings({{{0, 0}, {100, 100}, {100, 0}, {0, 100}}, Box(40, 10, 60, 20)}, {0, 0});
  EXPECT_EQ(o.labels, 0u);
  ASSERT_EQ(o.comments.size(), 1u);
  EXPECT_TRUE(o.comments[0] == kOneCrossing);
}

TEST(TouchingHoles, RingTouchingItselfIsTwoRoomsAndTheHoleGoesWithItsOwn) {
  // Two squares that meet at a corner, walked as one ring, with a hole in a corner of the
  // first: the ring is split at the corner it passes twice into two rooms, and the hole,
  // whose box is not inside the first room's with a margin, is subtracted from that room.
  const Outcome o =
      RunRings({{{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 50}, {0, 50}},
                {{0, 0}, {20, 10}, {10, 20}}});
  // The solids tile both rooms less the hole (checked first); what the one-room check has left
  // to say is that there are two labels.
  EXPECT_EQ(o.fault, "2 labels");
  EXPECT_EQ(o.labels, 2u);
  // The last room is the second square, drawn 16 times larger, whole.
  EXPECT_DOUBLE_EQ(o.label, 2500 * 256.0);
  EXPECT_TRUE(o.comments.empty());
}

}  // namespace
}  // namespace qz58::testing

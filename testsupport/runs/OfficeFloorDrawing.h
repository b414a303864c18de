// A generated office floor of the kind drafters select whole: rooms in rows along corridors,
// walls in double lines, doors cut into the walls with their jambs, leaves standing open and
// quarter-circle swings, desks, round-cornered chairs and cabinets in every room, square and
// round columns at the wall crossings, all a million millimetres from the origin. Elements
// range from the outer walls (over 100 m) to chair corners of 40 mm.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "testsupport/runs/RandomDrawings.h"

namespace qz58::testing {

struct OfficeFloorPlan {
  double roomWidth = 4000;  // between wall centres
  double roomDepth = 5000;
  double corridor = 2000;  // clear width between the two wall faces
  double wall = 150;       // thickness of the double-line walls
  double door = 900;       // clear opening
  double leaf = 40;        // thickness of a door leaf
  double column = 400;     // side or diameter of a column
};

// About this many lines and arcs per room with its doors, furniture and columns.
inline constexpr int64_t kOfficeElementsPerRoom = 45;

namespace office_floor_detail {

// A rectangle of lines drawn as a wall face: its bottom side with an opening from `gapFrom`
// to `gapTo` (measured from x) when gapTo > gapFrom, and the opening's jambs reaching down
// through the wall's thickness.
inline void RoomFace(DrawingBuilder& b, double x, double y, double w, double h, double gapFrom,
                     double gapTo, bool gapAtTop, double wall) {
  const double gapY = gapAtTop ? y + h : y;
  const double jamb = gapAtTop ? wall : -wall;
  // The side with the opening in two pieces, the three others whole.
  b.Line(x, gapY, x + gapFrom, gapY);
  b.Line(x + gapTo, gapY, x + w, gapY);
  b.Line(x + gapFrom, gapY, x + gapFrom, gapY + jamb);
  b.Line(x + gapTo, gapY, x + gapTo, gapY + jamb);
  const double otherY = gapAtTop ? y : y + h;
  b.Line(x, otherY, x + w, otherY);
  b.Line(x, y, x, y + h);
  b.Line(x + w, y, x + w, y + h);
}

// A door leaf standing open at right angles into the room from its hinge at (hx, hy), with its
// swing from the closed position (along the wall, towards +x when `right`) up to the leaf's tip.
inline void DoorLeaf(DrawingBuilder& b, double hx, double hy, double width, double leaf,
                     bool intoPositiveY, bool right) {
  const double lx = right ? hx : hx - leaf;
  b.Rectangle(lx, intoPositiveY ? hy : hy - width, leaf, width);
  // The swing: a quarter circle about the hinge from the leaf's tip to the far jamb.
  double sa = 0;
  if (intoPositiveY) {
    sa = right ? 0 : 90;
  } else {
    sa = right ? 270 : 180;
  }
  b.Arc(hx, hy, width, sa, sa + 90);
}

inline void Chair(DrawingBuilder& b, double x, double y) {
  b.RoundedRectangle(x, y, 450, 450, 40);
}

inline void Furniture(DrawingBuilder& b, double x, double y, double w, double h,
                      DrawingRandom& random) {
  // Two desks with their chairs along the back wall, a cabinet in a corner.
  const double deskW = 1400;
  const double deskD = 700;
  for (int k = 0; k < 2; ++k) {
    const double dx = x + 300 + k * (deskW + 300) + random.Between(-50, 50);
    const double dy = y + h - 300 - deskD;
    b.Rectangle(dx, dy, deskW, deskD);
    Chair(b, dx + 450, dy - 550);
  }
  b.Rectangle(x + w - 700, y + 600, 450, 900);
  // A round meeting table in every other room.
  if (random.Chance(0.5)) b.Circle(x + w / 2, y + h / 2 - 400, 450);
}

}  // namespace office_floor_detail

// A floor of about `elements` lines, arcs and circles: rows of rooms facing corridors in pairs,
// the origin of the floor at (1e6, 1e6).
inline void OfficeFloor(DrawingBuilder& b, int64_t elements, const OfficeFloorPlan& plan = {}) {
  using namespace office_floor_detail;
  const int64_t rooms = std::max<int64_t>(4, elements / kOfficeElementsPerRoom);
  // Rows in pairs around a corridor; as many rooms per row as pairs of rows, roughly square.
  const auto columns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(rooms))));
  const auto rows = static_cast<int32_t>((rooms + columns - 1) / columns);
  const double t = plan.wall;
  const double half = t / 2;
  DrawingRandom& random = b.Random();
  // A band is a row of rooms below a corridor and a row above it.
  auto rowBottom = [&](int32_t row) {
    const int32_t band = row / 2;
    const double bandHeight = 2 * plan.roomDepth + plan.corridor + t;
    return band * bandHeight + (row % 2 == 0 ? 0 : plan.roomDepth + plan.corridor + t);
  };
  const double width = columns * plan.roomWidth;
  const double height = rowBottom(rows - 1) + plan.roomDepth;
  for (int32_t row = 0; row < rows; ++row) {
    const bool doorAtTop = row % 2 == 0;  // the corridor lies above even rows
    for (int32_t col = 0; col < columns; ++col) {
      const double x = col * plan.roomWidth + half;
      const double y = rowBottom(row) + half;
      const double w = plan.roomWidth - t;
      const double h = plan.roomDepth - t;
      const double gapFrom = 300 + random.Between(0, w - plan.door - 600);
      const double gapTo = gapFrom + plan.door;
      RoomFace(b, x, y, w, h, gapFrom, gapTo, doorAtTop, t);
      const bool right = random.Chance(0.5);
      const double hingeX = right ? x + gapFrom : x + gapTo;
      const double hingeY = doorAtTop ? y + h : y;
      DoorLeaf(b, hingeX, hingeY, plan.door, plan.leaf, !doorAtTop, right);
      Furniture(b, x, doorAtTop ? y : y + plan.roomDepth * 0.1, w, h * 0.9, random);
      // A column at the room's lower left wall crossing: square or round.
      const double cx = col * plan.roomWidth;
      const double cy = rowBottom(row);
      if (random.Chance(0.5)) {
        b.Rectangle(cx - plan.column / 2, cy - plan.column / 2, plan.column, plan.column);
      } else {
        b.Circle(cx, cy, plan.column / 2);
      }
    }
  }
  // The outer wall: long lines around the whole floor, outside the rooms' own faces.
  b.Rectangle(-t, -t, width + 2 * t, height + 2 * t);
  b.Rectangle(-2 * t, -2 * t, width + 4 * t, height + 4 * t);
}

}  // namespace qz58::testing

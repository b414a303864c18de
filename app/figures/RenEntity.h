// The records of the selected-figure mode: one element of a figure and one figure.
#pragma once

#include <cstdint>
#include <vector>

namespace qz58 {

// Element kinds.
enum TRenKind : int32_t {
  kRenLine = 1,
  kRenCircle = 2,
  kRenArc = 3,          // circular arc (flatness 1)
  kRenFullEllipse = 4,  // an arc of sweep 0 or 360 degrees
  kRenEllipticArc = 5,
};

// One line, circle or arc in the common scale of the figure mode. While a chaining attempt
// holds the element, `id` in the element list is stored complemented (always negative), and
// `wk` names the attempt (start element's index + 1).
struct TRenEntity {
  int32_t id = 0;  // index into JG.EntLine (kind 1), JG.EntCirc (2) or JG.EntArc (3, 4, 5)
  int32_t tp = 0;  // TRenKind
  int32_t wk = 0;
  double x1 = 0;  // ends, oriented along the figure once chained; 0 for kinds 2 and 4
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double cx = 0;  // centre and radius; 0 for lines
  double cy = 0;
  double cr = 0;
  double he = 0;  // flatness; 1 for circles, 0 for lines
  double sa = 0;  // start and end angle in degrees
  double ea = 0;
  double ka = 0;  // tilt of the axis in degrees
};

// One closed figure: its elements in order and its bounding box.
struct TRenEntities {
  int32_t io = -1;  // -1: inside no other figure; else the index of the first figure containing it
  int32_t n = 0;
  std::vector<TRenEntity> re;
  double minx = 0;
  double miny = 0;
  double maxx = 0;
  double maxy = 0;
};

}  // namespace qz58

// The point records shared by the polygon routines and their callers.
#pragma once

#include <cstdint>

namespace qz58 {

// A polygon vertex with two spare values. The triangle division keeps each vertex's inner
// angle in `a` and uses `mode` as a presence flag or as an index into the full outline.
struct T1paField {
  double x = 0;
  double y = 0;
  double a = 0;
  double l = 0;
  int32_t mode = 0;
};

// A segment: division lines and outline edges. No routine writes `mode`.
struct T2pField {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  int32_t mode = 0;
};

// A triangle, its three corners in order.
struct T3pField {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double x3 = 0;
  double y3 = 0;
};

}  // namespace qz58

// Outlines for tests and benchmarks: seeded random star-shaped polygons, circles, combs and
// polygons with straight runs, as closed T1paField lists (closing point included).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

struct XY {
  double x;
  double y;
  bool operator==(const XY&) const = default;
};

inline void PrintTo(const XY& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}

// A closed outline through the given corners (the first point is repeated at the end).
std::vector<T1paField> ClosedOutline(const std::vector<XY>& corners);

// Rounds to a multiple of `step` (0 keeps the value), as a drawing stores its coordinates.
double RoundTo(double v, double step);

// A random simple star-shaped polygon of `vertices` corners about (cx, cy): increasing angles,
// radii between 0.2 and 0.5 of `size`, coordinates rounded to `step`. With `smooth` the radius
// follows a few low harmonics instead of jumping from corner to corner (an outline like a
// drawn shape rather than a spiky star).
std::vector<T1paField> StarPolygon(uint64_t seed, int32_t vertices, double size, double cx,
                                   double cy, double step, bool smooth = false);

// The regular polygon of `vertices` corners on a circle (first corner at angle 0).
std::vector<T1paField> CirclePolygon(int32_t vertices, double radius, double cx, double cy,
                                     double step = 0);

// A comb: `teeth` rectangular teeth on a bar, many reflex corners and long diagonals.
std::vector<T1paField> CombPolygon(int32_t teeth, double cx, double cy);

// A room-like outline of about `vertices` corners: a band whose top and bottom step in and
// out at random widths and depths, every edge horizontal or vertical, as floor plans are;
// coordinates rounded to `step`.
std::vector<T1paField> RoomPolygon(uint64_t seed, int32_t vertices, double cx, double cy,
                                   double step);

// A star-shaped polygon whose edges carry straight runs: every edge of a random star is split
// into `runLength` collinear pieces (integer coordinates, so the runs are exactly straight).
std::vector<T1paField> StarWithStraightRuns(uint64_t seed, int32_t corners, int32_t runLength,
                                            double cx, double cy);

// Reverses the direction of travel (the closing point stays a repetition of the first).
std::vector<T1paField> Reversed(const std::vector<T1paField>& outline);

}  // namespace qz58

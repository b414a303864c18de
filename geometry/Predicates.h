// The geometric decisions of the polygon routines: orientation, "same point", a point touching
// a segment, two segments meeting, a diagonal meeting an outline edge, and the area test of an
// ear. This is the only place where orientation and crossing are decided.
//
// Orientation is exact (a floating-point filter with an exact fallback), so it does not depend
// on where a figure lies. Near-coincidence is judged with the drawing tolerance
// tol = kEps · scale on differences of coordinates, which are exact or nearly so for points
// that are close to each other wherever they lie.
#pragma once

#include <cmath>
#include <functional>

#include "geometry/Expansion.h"

namespace qz58 {

struct Vec2 {
  double x = 0;
  double y = 0;
};

// The sign of Orient decided exactly, for when the floating-point filter cannot tell.
int OrientExactly(Vec2 a, Vec2 b, Vec2 c);

// +1 when c lies left of the directed line a→b (a counter-clockwise turn), -1 when right,
// 0 when the three points are exactly collinear. The floating-point filter is inline, as it
// decides nearly every call; the bound is (3 + 16u)·u of the products' magnitudes, u = 2^-53
// (Shewchuk, "Adaptive precision floating-point arithmetic and fast robust geometric
// predicates", 1997).
inline int Orient(Vec2 a, Vec2 b, Vec2 c) {
  constexpr double kUnit = 1.1102230246251565e-16;
  const double left = (a.x - c.x) * (b.y - c.y);
  const double right = (a.y - c.y) * (b.x - c.x);
  const double det = left - right;
  const double bound = (3.0 + 16.0 * kUnit) * kUnit * (std::fabs(left) + std::fabs(right));
  if (det > bound) return 1;
  if (-det > bound) return -1;
  return OrientExactly(a, b, c);
}

// Twice the signed area of the triangle a, b, c (counter-clockwise positive), exactly.
Expansion TwiceSignedArea(Vec2 a, Vec2 b, Vec2 c);
// The same into `out`, which is cleared first and keeps its storage.
void AddTwiceSignedArea(Expansion& out, Vec2 a, Vec2 b, Vec2 c);

// The segments a–b and c–d cross at a point inside both, exactly: touching at an end,
// overlapping and meeting at a corner do not count.
bool ProperlyCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

// Both coordinate differences within the tolerance, relative to the scale.
bool SamePoint(Vec2 p, Vec2 q, double scale);

// p lies within the tolerance of the segment a–b (ends included).
bool PointTouchesSegment(Vec2 p, Vec2 a, Vec2 b, double scale);

// The segments a–b and c–d cross or touch (within the tolerance), ends included.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d, double scale);

// The outline edge e1–e2 meets the candidate diagonal a–b other than at a or b. An edge that
// only shares an end with the diagonal (one of its ends is the same point as a or b) is
// passed; an edge that touches, crosses or lies on the diagonal elsewhere is not.
bool DiagonalMeetsEdge(Vec2 a, Vec2 b, Vec2 e1, Vec2 e2, double scale);

// The same without a tolerance, decided exactly: the edge meets the closed diagonal anywhere
// but at one shared end. For the last resort of the division, when every diagonal passes
// within the tolerance of some corner.
bool DiagonalMeetsEdgeExactly(Vec2 a, Vec2 b, Vec2 e1, Vec2 e2);

// The area test of an ear: cutting the triangle prev, v, next off an outline of twice-signed
// area `outline` leaves an outline whose area plus the triangle's equals the outline's, that
// is |t| + |outline − t| = |outline| for t = twice the triangle's signed area (same
// orientation convention as `outline`). Decided exactly. It fails at a reflex vertex and
// when the rest of the outline lies inside the triangle.
bool EarAreaTestHolds(Vec2 prev, Vec2 v, Vec2 next, const Expansion& outline);

// The same test with the outline's twice-signed area known to lie within `error` of
// `approx`; `exact` is asked for the exact value only when that does not decide.
bool EarAreaTestHolds(Vec2 prev, Vec2 v, Vec2 next, double approx, double error,
                      const std::function<Expansion()>& exact);

// Twice the signed area of the triangle in floating point, with a bound on its error.
double TwiceSignedAreaEstimate(Vec2 a, Vec2 b, Vec2 c, double& error);

}  // namespace qz58

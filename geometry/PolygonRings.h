// Closed polygons as rings: where a point lies against a ring, whether one ring lies inside
// another, and the area moments of a ring. Every decision is exact (orientation by
// geometry/Predicates), so it does not depend on where a figure lies.
//
// A ring is a run of corners joined back from the last to the first. The outline form, whose
// last point repeats its first, is a ring too: its closing edge has no length and changes
// nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/CurveSegment.h"
#include "geometry/Predicates.h"
#include "geometry/Records.h"

namespace qz58 {

// p lies on the closed segment a–b, exactly.
inline bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
  // The box first: it rules out nearly every pair without the exact orientation.
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y) && Orient(a, b, p) == 0;
}

// How the inside of a ring that winds round a point more than once is told.
enum class FillRule {
  kEvenOdd,  // inside where the ring winds an odd number of times
  kNonZero,  // inside where it winds at all
};

// Where p lies against the ring's edge a→b, one edge of a ray to the right from p at a time:
// +1 or −1 when the edge crosses the ray upwards or downwards (an edge's lower end counts as
// below the ray, its upper end as on it), 0 when it does not cross.
inline int RayCrossing(Vec2 p, Vec2 a, Vec2 b) {
  if (a.y <= p.y) return (b.y > p.y && Orient(a, b, p) > 0) ? 1 : 0;
  return (b.y <= p.y && Orient(a, b, p) < 0) ? -1 : 0;
}

// 1 when p lies inside the ring, 0 on it, −1 outside. `Corner` is any record with x and y.
template <typename Corner>
int PointInRing(Vec2 p, std::span<const Corner> ring, FillRule rule) {
  int winding = 0;
  for (size_t k = 0, prev = ring.size() - 1; k < ring.size(); prev = k++) {
    const Vec2 a{ring[prev].x, ring[prev].y};
    const Vec2 b{ring[k].x, ring[k].y};
    if (OnSegment(p, a, b)) return 0;
    winding += RayCrossing(p, a, b);
  }
  const bool inside = rule == FillRule::kEvenOdd ? (winding % 2 != 0) : winding != 0;
  return inside ? 1 : -1;
}

// The same for an outline (closing point included), even-odd.
int PointInOutline(Vec2 p, const std::vector<T1paField>& closed);

// The closed outline `inner` lies inside the closed outline `outer`: it is the smaller one,
// none of its corners is outside, no edge of one properly crosses an edge of the other, no
// piece of its edges between the outer's corners leaves the outer's region, and some part of
// it lies strictly inside. Touching the outer outline still counts as inside.
bool PolygonLiesInside(const std::vector<T1paField>& inner, const std::vector<T1paField>& outer);

// Adds the trapezoid terms of the edge p → q (relative to the origin) to m.
void AddEdgeMoments(AreaMoments& m, double px, double py, double qx, double qy);

// The area and first moments of the outline (closing point included) about (ox, oy), by the
// trapezoids of its edges; counter-clockwise positive.
AreaMoments PolygonMoments(const std::vector<T1paField>& closed, double ox, double oy);

// The moments of the region's magnitude (the outline's sign turned positive).
AreaMoments MomentsMagnitude(const AreaMoments& m);

}  // namespace qz58

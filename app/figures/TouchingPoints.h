// Figures that touch, told with the chaining's own tolerance: corners that the chaining would
// take for one point are made one point, and a corner that lies within that tolerance of an
// edge becomes a corner of that edge as well. Afterwards touching is exact, and the exact
// tests of containment and of the region's rings see it as the user drew it.
#pragma once

#include <vector>

#include "geometry/Records.h"

namespace qz58 {

// `polygons`: closed point lists in output coordinates (element coordinates · scale), empty
// ones skipped. Corners within the tolerance of each other take the coordinates of the first
// one met (by x); a ring that loses a corner so keeps the others; a ring left with fewer than
// three corners is left as it was.
void JoinTouchingPoints(std::vector<std::vector<T1paField>>& polygons, double scale);

// No two edges of the closed polygon cross; they may touch (a corner on a corner or on an
// edge, a stretch walked there and back). Decided exactly.
bool OnlyTouchesItself(const std::vector<T1paField>& closed);

// The two closed polygons have the same corners in the same cyclic order, either way round.
bool SameCorners(const std::vector<T1paField>& a, const std::vector<T1paField>& b);

}  // namespace qz58

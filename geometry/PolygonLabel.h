// The visual centre of a region: the point inside it farthest from its outline (the pole of
// inaccessibility), found by a best-first search over square cells (Garcia-Castellanos and
// Lombardo's method, as mapbox's polylabel does it). The distance to the outline there is the
// radius of the largest circle inside the region, so twice it is the region's width: the
// width of a corridor, the thickness of a wall strip.
#pragma once

#include <vector>

#include "geometry/Predicates.h"

namespace qz58 {

// A region: its outline and its holes, each a ring of corners (a last corner that repeats the
// first is allowed). A point is inside when it lies inside an odd number of rings.
using PolygonRings = std::vector<std::vector<Vec2>>;

struct PolygonPole {
  Vec2 at;              // the point found, inside the region when it has any area
  double distance = 0;  // its distance to the nearest ring; 0 for a region of no area
};

// Whether p lies inside the region (on an outline counts as outside).
bool PointLiesInside(const PolygonRings& rings, Vec2 p);

// The pole, to within `precision` of the largest distance (a precision of 0 or less takes one
// thousandth of the region's larger box side). The work is done relative to the box's corner,
// so a region far from 0 gives the same answer as the same region near it.
PolygonPole FindPolygonPole(const PolygonRings& rings, double precision);

// Whether the largest circle inside the region has a diameter of at least `width`. The search
// stops as soon as it finds a point that far inside, or when no cell can hold one; a region
// whose width falls short of `width` by less than a thousandth of it counts as wide enough.
bool PolygonIsAtLeastWide(const PolygonRings& rings, double width);

}  // namespace qz58

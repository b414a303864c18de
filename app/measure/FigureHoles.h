// Figures inside figures as holes: a figure that lies inside another is a hole of the
// smallest figure that holds it, and a figure inside a hole is an outer figure again, measured
// on its own (even depth: outer, odd depth: hole).
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

// The closed polygon `inner` lies inside the closed polygon `outer`: none of its vertices is
// outside, no edge of one crosses an edge of the other, and it is the smaller one. Touching
// the outer polygon's outline (a vertex on it) still counts as inside. Decided exactly.
bool PolygonLiesInside(const std::vector<T1paField>& inner, const std::vector<T1paField>& outer);

// For every polygon, the index of the smallest polygon that it lies inside, or -1. Empty
// polygons (figures that were dropped) hold nothing and lie in nothing. False when Esc stopped
// it.
bool ImmediateContainers(const std::vector<std::vector<T1paField>>& polygons,
                         std::vector<int32_t>& container);

struct FigureWithHoles {
  int32_t figure = 0;
  std::vector<int32_t> holes;
};

// The outer figures (even depth) in figure order, each with the figures directly inside it.
std::vector<FigureWithHoles> OuterFiguresWithHoles(const std::vector<int32_t>& container,
                                                   const std::vector<bool>& present);

}  // namespace qz58

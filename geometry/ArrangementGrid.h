// The candidate pairs of an arrangement: boxes in a uniform grid, so that only boxes sharing
// a cell are compared instead of every pair.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace qz58 {

struct GridBox {
  double minx = 0;
  double miny = 0;
  double maxx = 0;
  double maxy = 0;
};

// Calls `visit(i, j)` once for every pair i < j of overlapping boxes (touching counts). The
// grid has about as many cells as boxes, each cell about the size of a typical box. `visit`
// returns false to stop; then ForOverlappingPairs returns false too.
bool ForOverlappingPairs(const std::vector<GridBox>& boxes,
                         const std::function<bool(int32_t, int32_t)>& visit);

}  // namespace qz58

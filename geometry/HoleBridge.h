// Holes in an outline: each hole is joined to the outline by a bridge, a segment from one of
// its vertices to a vertex it can see, walked once in each direction, so that the outline and
// its holes become one closed point list that the ear-cutting division can cut. The triangles
// then cover the outline without the holes.
//
// A hole that meets the outline (or an earlier hole) at a vertex, exactly, is joined there
// without a bridge: the point list passes that vertex twice. A hole that comes within the
// drawing tolerance of the outline or of another hole anywhere else is joined by a bridge
// from one of its vertices that keeps clear of everything; only when none does is any
// bridge that meets nothing exactly taken.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

struct BridgedOutline {
  // Closed point lists (the last point repeats the first): one, unless holes that touch the
  // outline or each other close a ring and so cut the region into parts.
  std::vector<std::vector<T1paField>> outlines;
  std::vector<T2pField> bridges;  // one per hole joined by a bridge, from the hole to the outline
  int32_t holesLeftOut = 0;       // holes that could be joined by no bridge
};

// Joins the holes to the outline. `outline` and every hole are closed point lists (closing
// point included) of simple polygons; the holes lie inside the outline and apart from each
// other. Orientation does not matter: the outline is walked counter-clockwise, the holes
// clockwise. Bridges are found with exact orientation tests, so the result does not depend on
// where the figure lies.
BridgedOutline BridgeHoles(const std::vector<T1paField>& outline,
                           const std::vector<std::vector<T1paField>>& holes, double scale);

// Divides a bridged outline into triangles and division lines like DividePolygonEx. Where a
// bridge or a vertex met twice lets the plain division cut a triangle over a hole, or leaves
// part of the outline undivided, the outline is divided again pass by pass with ears checked
// against every vertex. Triangles of no area are left out. False only when Esc stopped it.
bool DivideBridgedOutline(const BridgedOutline& outline, double scale, int32_t& nLines,
                          int32_t& nTris, std::vector<T2pField>& lines, std::vector<T3pField>& tris,
                          bool esc);

}  // namespace qz58

// The region inside an outline and outside its holes when the holes touch the outline, each
// other or themselves, at points or along edges. Its boundary is made of the outline's edges
// (walked counter-clockwise) and the holes' (walked clockwise), each split wherever a vertex
// of any ring lies on it; two edges that run both ways along the same stretch bound the region
// on neither side and go. What is left is relinked at every vertex so that the region stays on
// the left and no two rings cross: counter-clockwise rings are the parts of the region (a row
// of holes from side to side cuts it in two), clockwise rings their holes.
#pragma once

#include <vector>

#include "geometry/Predicates.h"
#include "geometry/Records.h"

namespace qz58 {

struct RegionPart {
  std::vector<T1paField> outline;             // closed, counter-clockwise
  std::vector<std::vector<T1paField>> holes;  // closed, clockwise, each apart from the outline
};

// The parts of the region inside `outline` and outside every hole (all closed point lists,
// exactly as they touch: the caller has made points within its tolerance one). No part when
// the holes cover the outline. The holes may touch but not cross the outline or each other.
std::vector<RegionPart> NetRegionParts(const std::vector<T1paField>& outline,
                                       const std::vector<std::vector<T1paField>>& holes);

// Where a vertex of one ring lies exactly inside an edge of any ring (its own too), that edge
// gets the vertex: rings that touch then meet at vertices of both. Rings are open (no closing
// point).
void SplitEdgesAtTouchingVertices(std::vector<std::vector<Vec2>*>& rings);

// Twice the signed area of an open ring of corners, exactly (the shoelace sum).
Expansion DoubledArea(const std::vector<Vec2>& ring);

}  // namespace qz58

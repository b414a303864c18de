// Outlines inside outlines as holes: an outline that lies inside others is a hole of the
// smallest one that holds it, and an outline inside a hole is an outer one again, measured on
// its own (even depth: outer, odd depth: hole).
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

// For every closed outline, the index of the smallest outline that it lies inside
// (PolygonLiesInside), or −1; of two equal in area, the one whose box starts further left.
// Empty outlines (dropped ones) hold nothing and lie in nothing. False when Esc stopped it.
//
// Only outlines whose boxes hold the inner's box are tried, found through a box tree, and
// each outline tried as a holder is asked through an index of its edges, so that h holes in
// an outline of n corners cost about (n + h) log(n + h), not n · h.
bool ImmediateContainers(const std::vector<std::vector<T1paField>>& outlines,
                         std::vector<int32_t>& container);

struct RingWithHoles {
  int32_t ring = 0;
  std::vector<int32_t> holes;
};

// The outer outlines (even depth) in outline order, each with the outlines directly inside it.
std::vector<RingWithHoles> OuterRingsWithHoles(const std::vector<int32_t>& container,
                                               const std::vector<bool>& present);

}  // namespace qz58

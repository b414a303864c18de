// The triangle division computed the straightforward way, in plain doubles on the drawing's
// own coordinates: slope/intercept crossings, absolute tolerances and an area test that
// compares shoelace sums. Kept as an oracle for small integer outlines near the origin, where
// every one of its sums is exact, and to measure how it fails on drawings far from the origin.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

bool NaiveDividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                        const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                        std::vector<T3pField>& tris);

}  // namespace qz58

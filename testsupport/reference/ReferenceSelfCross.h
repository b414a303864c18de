// The self-crossing test over all pairs of non-adjacent edges, polling Esc before every edge
// and every pair. Quadratic; the indexed PolygonSelfCross must give the same answers.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Outline.h"
#include "geometry/Records.h"

namespace qz58 {

SelfCrossing ReferencePolygonSelfCross(int32_t n, const std::vector<T1paField>& pts, double scale,
                                       bool esc);

}  // namespace qz58

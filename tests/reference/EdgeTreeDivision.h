// The incremental division with every edge in a bounding-box tree and the candidate ears in an
// ordered set, as it was before the corner index: the same triangles in the same order as the
// pass-by-pass form, fast enough to compare with on large outlines.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

bool EdgeTreeDividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                           const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                           std::vector<T3pField>& tris, bool esc = false);

}  // namespace qz58

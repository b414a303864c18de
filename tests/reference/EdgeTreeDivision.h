// The incremental division with the candidate ears in an ordered set (the division keeps them
// in a heap): the same triangles in the same order as the pass-by-pass form, fast enough to
// compare with on outlines far too large for it.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

bool EdgeTreeDividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                           const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                           std::vector<T3pField>& tris, bool esc = false);

}  // namespace qz58

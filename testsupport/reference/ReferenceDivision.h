// The pass-by-pass form of the triangle division: every pass rebuilds the remaining list and
// rates every vertex against every edge (CutOneEar, DiagonalCrosses). Quadratic per pass;
// the incremental DividePolygonEx must cut the same ears in the same order.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

bool ReferenceDividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                            const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                            std::vector<T3pField>& tris, bool esc = false);

}  // namespace qz58

// What the triangle table needs of a figure's curves, taken from the figure's elements: the
// pieces into which its polygon divides every circle and arc (see ArcSegmentRows.h).
#pragma once

#include <cstdint>
#include <vector>

#include "app/figures/RenEntity.h"
#include "app/output/ArcSegmentRows.h"

namespace qz58 {

// The pieces of every circle and arc of `figure`, as the figure's polygon divides them: a
// circle or full ellipse into `circlePieces`, an arc into `arcPieces`. Lengths times `scale`.
std::vector<ArcSegmentPieces> FigureArcSegments(const TRenEntities& figure, int32_t circlePieces,
                                                int32_t arcPieces, double scale);

}  // namespace qz58

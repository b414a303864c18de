/*
 * Builds the triangle table's curve rows from a figure's elements. Lines are skipped; each circle
 * or arc gives one row with its scaled radii, its piece count and the angle of one piece. Arcs
 * also record whether they bulge into the figure, using one InwardArcs built over the whole
 * figure.
 */
#include "app/measure/FigureArcSegments.h"

#include <algorithm>
#include <cmath>

#include "app/measure/FigurePolygonArcs.h"
#include "app/measure/FigurePolygonArea.h"

namespace qz58 {

std::vector<ArcSegmentPieces> FigureArcSegments(const TRenEntities& figure, int32_t circlePieces,
                                                int32_t arcPieces, double scale) {
  std::vector<ArcSegmentPieces> out;
  // Caps the count at re.size(), so an n larger than the element list is never read past.
  const int32_t count = std::min(figure.n, static_cast<int32_t>(figure.re.size()));
  InwardArcs inwardArcs(count, figure.re);
  for (int32_t k = 0; k < count; ++k) {
    const TRenEntity& e = figure.re[static_cast<size_t>(k)];
    if (e.tp == kRenLine) continue;
    ArcSegmentPieces row;
    row.radius = std::fabs(e.cr) * scale;
    row.secondRadius = std::fabs(e.cr * e.he) * scale;
    row.elliptic = e.he != 1.0;
    if (e.tp == kRenCircle || e.tp == kRenFullEllipse) {
      // A piece count of zero or less gives no row, which also avoids dividing by zero.
      if (circlePieces <= 0) continue;
      row.pieces = circlePieces;
      row.pieceDeg = 360.0 / circlePieces;
    } else {
      if (arcPieces <= 0) continue;
      double start = 0;
      double step = 0;
      // The step's sign follows the walking direction, and fabs drops it: a 90-degree arc in 3
      // pieces gives 30 degrees.
      ArcTraversal(e, arcPieces, true, start, step);
      row.pieces = arcPieces;
      row.pieceDeg = std::fabs(step);
      row.inward = inwardArcs.IsInward(k);
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace qz58

/*
 * Builds one row per circle, full ellipse or arc of a figure, giving its scaled radii, piece
 * count, degrees per piece and whether it bulges inward. SegmentDoubleArea then turns such a row
 * into twice the area between those pieces and the curve.
 */
#include "app/ArcSegmentRows.h"

#include <cmath>
#include <numbers>

#include "app/FigurePolygonArcs.h"
#include "app/FigurePolygonArea.h"

namespace qz58 {

std::vector<ArcSegmentPieces> FigureArcSegments(const TRenEntities& figure, int32_t circlePieces,
                                                int32_t arcPieces, double scale) {
  std::vector<ArcSegmentPieces> out;
  // The count is capped at the list's size, so an n larger than the list reads nothing past its
  // end.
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
      if (circlePieces <= 0) continue;
      row.pieces = circlePieces;
      row.pieceDeg = 360.0 / circlePieces;
    } else {
      if (arcPieces <= 0) continue;
      double start = 0;
      double step = 0;
      // Only the step's magnitude is kept; its sign is the traversal direction.
      ArcTraversal(e, arcPieces, true, start, step);
      row.pieces = arcPieces;
      row.pieceDeg = std::fabs(step);
      row.inward = inwardArcs.IsInward(k);
    }
    out.push_back(row);
  }
  return out;
}

long double SegmentDoubleArea(long double radius, long double secondRadius, long double pieceDeg,
                              int32_t pieces, bool inward) {
  const long double theta = pieceDeg * std::numbers::pi_v<long double> / 180.0L;
  // Outward pieces cut chords, inward pieces use tangent corners; at 90° per piece these are about
  // 0.571 and 0.429 of radius·secondRadius.
  const long double perPiece =
      inward ? 2.0L * std::tan(theta / 2.0L) - theta : theta - std::sin(theta);
  return static_cast<long double>(pieces) * radius * secondRadius * perPiece;
}

}  // namespace qz58

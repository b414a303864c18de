// One row of an area table for a figure's curves: the divided polygon runs along every arc
// in equal pieces, on chords where the arc bulges out of the figure and on the crossings of the
// piece tangents where it bulges in, so always on the figure's side of the arc. Each arc's
// slivers between those pieces and the arc itself are alike and all belong to the figure, so
// one row (radius, piece angle, number of pieces) adds their area in closed form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/output/DecimalCells.h"

namespace qz58 {

struct ArcSegmentPieces {
  double radius = 0;        // in output units
  double secondRadius = 0;  // radius · flatness; equal to radius on a circle
  bool elliptic = false;
  double pieceDeg = 0;  // the (parameter) angle of one piece, positive
  int32_t pieces = 0;
  // The arc bulges into the figure: the slivers lie between the arc and its tangent corners.
  bool inward = false;
};

// The doubled area of all slivers of one row: pieces · r · r2 · (θ − sin θ) for chords,
// pieces · r · r2 · (2 tan(θ/2) − θ) for tangent corners, θ in radians.
long double SegmentDoubleAreaRadians(long double radius, long double secondRadius,
                                     long double pieceRad, int32_t pieces, bool inward);
// The same with the piece angle in degrees.
long double SegmentDoubleArea(long double radius, long double secondRadius, long double pieceDeg,
                              int32_t pieces, bool inward);

// The printed label of a 弓形 row.
inline constexpr char16_t kSegmentLabel[] = u"弓形";

// One 弓形 row as printed (lengths in metres with three decimals): the radius (both radii of
// an ellipse), the piece angle in radians with six decimals and in degrees in brackets, and
// the doubled area of all pieces worked out from the printed radius and radians, so that the
// formula printed beside it gives the printed value on a calculator.
struct SegmentRow {
  std::u16string radiusText;
  std::u16string angleText;
  FixedDecimal doubleArea;  // m², 6 decimals
  std::u16string formula;
  double unroundedDoubleArea = 0;  // mm², from the unrounded radius and angle
};

// The rows of `segments`, their doubled areas added to `total` (6 decimals); nothing when a
// value is too large to print.
std::optional<std::vector<SegmentRow>> PrintedSegmentRows(
    std::span<const ArcSegmentPieces> segments, char16_t decimal, char16_t thousands,
    FixedDecimal& total);

}  // namespace qz58

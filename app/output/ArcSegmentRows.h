// One row of the triangle table for a figure's curves: the divided polygon runs along every arc
// in equal pieces, on chords where the arc bulges out of the figure and on the crossings of the
// piece tangents where it bulges in, so always on the figure's side of the arc. Each arc's
// slivers between those pieces and the arc itself are alike and all belong to the figure, so
// one row (radius, piece angle, number of pieces) adds their area in closed form.
#pragma once

#include <cstdint>
#include <vector>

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
long double SegmentDoubleArea(long double radius, long double secondRadius, long double pieceDeg,
                              int32_t pieces, bool inward);

}  // namespace qz58

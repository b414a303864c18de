// The bounded faces of a set of curves: every curve is split where it meets or crosses
// another, pieces hanging free at one end are removed, and the regions that the rest encloses
// are traced, each as the closed loop of pieces around it.
//
// The work is done relative to a local origin near the drawing, so that far-off drawings give
// the same faces as the same drawing near 0. Points that lie within the tolerance of each
// other are one point; the order of the pieces around a point, which decides the faces, is
// exact for straight pieces and breaks ties of tangent curves by their curvature.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/ArrangementCurve.h"

namespace qz58 {

// One piece of a curve on a face's boundary, in the direction the boundary runs: from position
// `u0` to position `u1` along curve `curve` (u0 > u1 when it runs against the curve). On a
// closed curve a piece across its start runs past the sweep (e.g. 270 to 450). `from` and `to`
// are the shared points at its ends, in the curves' coordinates.
struct ArrangementPiece {
  int32_t curve = 0;
  double u0 = 0;
  double u1 = 0;
  Vec2 from;
  Vec2 to;
};

// A bounded face: its boundary, counter-clockwise. A region with an island (a curve loop that
// touches nothing around it) has the island's own faces beside it, and the island's outline
// is not part of this loop.
using ArrangementFace = std::vector<ArrangementPiece>;

// Finds the bounded faces of `curves`, with ends and crossings within `tol` counted as
// meeting. Degenerate curves (a segment of no length, an arc of no radius, flatness or sweep)
// take no part, nor do curves that cannot be measured: a coordinate that is not finite or lies
// beyond 1e50 from 0, or a semi-axis outside 1e-50 … 1e50. Esc is polled throughout when `esc` is
// set; false when it stopped the search.
bool FindBoundedFaces(const std::vector<ArrangementCurve>& curves, double tol,
                      std::vector<ArrangementFace>& faces, bool esc = true);

// The same, and also the outline of every connected group of pieces that encloses something:
// the loop around its outside, run counter-clockwise like a face. An island in a room (a
// column, the inner line of a double wall) is such an outline lying inside the room's face.
bool FindBoundedFaces(const std::vector<ArrangementCurve>& curves, double tol,
                      std::vector<ArrangementFace>& faces,
                      std::vector<ArrangementFace>& outlines, bool esc = true);

}  // namespace qz58

// The outline routines around the triangle division: cleaning raw points into a closed
// outline, the self-crossing test, the area of an outline and the area and centroid of a list
// of triangles.
//
// An outline is closed: its last point repeats its first, and its count n includes that
// closing point (a triangle has n = 4). Every routine uses min(n, size of the array) points.
// Points are the same point when both coordinate differences divided by `scale` are within
// kEps; `scale` must be positive.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Expansion.h"
#include "geometry/Records.h"

namespace qz58 {

// Writes the cleaned closed outline of the raw points into `out` (only x and y of each record)
// and returns its point count m, closing point included: repeated points, points on a straight
// run and points that run straight back are dropped. `out` is grown when it holds fewer than
// n + 1 records.
int32_t SimplifyPolygon(int32_t n, const std::vector<T1paField>& pts, double scale,
                        std::vector<T1paField>& out);

// What the self-crossing test found; the numbers are those the test has always answered.
enum class SelfCrossing : int32_t {
  kNone = 0,     // no two non-adjacent edges of the outline meet
  kCrosses = 1,  // two of them cross, touch or overlap
  kStopped = 2,  // the user stopped the test with Esc
};

// Whether two non-adjacent edges of the closed outline cross, touch or overlap; Esc is asked
// for only when `esc` is true.
SelfCrossing PolygonSelfCross(int32_t n, const std::vector<T1paField>& pts, double scale, bool esc);

// PolygonSelfCross(n, pts, scale, false) is kNone; never asks for the Esc key.
bool IsSimplePolygon(int32_t n, const std::vector<T1paField>& pts, double scale);

// Half the absolute shoelace sum over the n points, without a term for a closing edge (a closed
// list has its closing point). The sum is exact before the final rounding, so the area does
// not depend on where the outline lies.
double PolygonArea(int32_t n, const std::vector<T1paField>& pts);

// Twice the signed area of the first n points (counter-clockwise positive), exactly, with the
// same terms as PolygonArea.
Expansion TwiceSignedPolygonArea(int32_t n, const std::vector<T1paField>& pts);

// True when the first n points are finite and lie within an extent whose squares the division
// can form: its orientation tests multiply coordinate differences, and beyond about 10^153
// those products overflow and no triangle could be cut (the division would give nothing and
// the area would read 0).
bool WithinComputableExtent(int32_t n, const std::vector<T1paField>& pts);

// The total area and the area-weighted centroid of the first n triangles. A triangle whose
// medians are judged parallel counts at the centroid of the triangle before it (the origin for
// the first). A total below 1e-10 is given back as 1e-10.
void TrianglesCentroid(int32_t n, const std::vector<T3pField>& tris, double& gx, double& gy,
                       double& area);

}  // namespace qz58

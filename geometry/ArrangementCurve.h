// The curves of an arrangement and where two of them meet: straight segments and arcs of
// ellipses (circles, circular and elliptic arcs, full ellipses), with a position along each.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Predicates.h"

namespace qz58 {

// A segment from `a` to `b`, or the arc of the ellipse with centre `c`, radius `r` along its own
// axis, flatness `he` and axis tilt `ka` (degrees) that runs counter-clockwise in the ellipse's
// frame from parameter angle `sa` through `sweep` degrees (0 < sweep ≤ 360; 360 is a closed
// curve). A position along the curve is a fraction 0 … 1 of a segment, or the parameter angle
// minus `sa`, 0 … sweep, of an arc.
struct ArrangementCurve {
  bool segment = true;
  Vec2 a;
  Vec2 b;
  Vec2 c;
  double r = 0;
  double he = 1;
  double ka = 0;
  double sa = 0;
  double sweep = 0;

  bool Closed() const { return !segment && sweep >= 360.0; }
  double End() const { return segment ? 1.0 : sweep; }
  Vec2 PointAt(double u) const;
  // The direction of travel at u towards larger u (not normalized).
  Vec2 TangentAt(double u) const;
  // The signed curvature at u when travelling towards larger u (0 for a segment).
  double CurvatureAt(double u) const;
  // The curve's extent (for an arc the whole ellipse's box).
  void Box(double& minx, double& miny, double& maxx, double& maxy) const;
};

// One place where two curves meet: the position along each and the point.
struct CurveMeeting {
  double ui = 0;
  double uj = 0;
  Vec2 p;
};

// The points at which the crossing search samples each ellipse that is not a circle, worked
// out the first time the ellipse is searched against another and kept for every later pair.
class EllipseSampleTable {
 public:
  explicit EllipseSampleTable(size_t curves) : points_(curves) {}
  // The sample points of `curve`, which is curve `index` of the set the table was made for.
  const std::vector<Vec2>& Of(const ArrangementCurve& curve, int32_t index);

 private:
  std::vector<std::vector<Vec2>> points_;
};

// Every place where curves i and j cross, touch or come within `tol` of each other at an end
// (an end of one within `tol` of the other counts as meeting it). Appended to `out`. The
// search along cj uses its sample points, curve `j` of the table `samples`.
void MeetCurves(const ArrangementCurve& ci, const ArrangementCurve& cj, double tol,
                std::vector<CurveMeeting>& out, EllipseSampleTable& samples, int32_t j);

// The same for a single pair, with sample points of its own.
void MeetCurves(const ArrangementCurve& ci, const ArrangementCurve& cj, double tol,
                std::vector<CurveMeeting>& out);

}  // namespace qz58

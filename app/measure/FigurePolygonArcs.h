// Walking along an arc of a figure: its points, the corners of its piece tangents, and where
// the figure enters it and in which direction it runs through it.
#pragma once

#include <cstdint>

#include "app/figures/RenEntity.h"
#include "geometry/Primitives.h"

namespace qz58 {

struct ArcPoint {
  double x = 0;
  double y = 0;
};

// The points below are taken with the sine and cosine of the element's tilt worked out once
// (EllipseTiltDeg(e.ka)) and passed in: the same points as from the element alone.
inline ArcPoint OnEllipse(const TRenEntity& e, const EllipseTilt& tilt, double t) {
  ArcPoint p;
  EllipsePointTiltedDeg(p.x, p.y, e.cx, e.cy, e.cr, e.he, tilt, t);
  return p;
}

inline ArcPoint OnEllipse(const TRenEntity& e, double t) {
  return OnEllipse(e, EllipseTiltDeg(e.ka), t);
}

// The crossing of the tangents at the two ends of the piece from `start` over `sweep` degrees.
inline ArcPoint TangentCorner(const TRenEntity& e, const EllipseTilt& tilt, double start,
                              double sweep) {
  ArcPoint p;
  ArcTangentCornerTiltedDeg(p.x, p.y, e.cx, e.cy, e.cr, e.he, tilt, start, sweep);
  return p;
}

inline ArcPoint TangentCorner(const TRenEntity& e, double start, double sweep) {
  return TangentCorner(e, EllipseTiltDeg(e.ka), start, sweep);
}

// Where the figure enters the arc and in which direction it runs through it: from the start
// angle forward, or from the end angle back when the element's first end is the end angle's
// point. `reverseOnTie` settles an arc whose ends are equally far from its first end. `t` is
// the entry angle and `step` the signed angle of one of `pieces` pieces.
inline void ArcTraversal(const TRenEntity& e, const EllipseTilt& tilt, int32_t pieces,
                         bool reverseOnTie, double& t, double& step) {
  step = NormalizeDeg(e.ea - e.sa) / pieces;
  const ArcPoint ps = OnEllipse(e, tilt, e.sa);
  const ArcPoint pe = OnEllipse(e, tilt, e.ea);
  const double ds = PointDist(ps.x, ps.y, e.x1, e.y1);
  const double de = PointDist(pe.x, pe.y, e.x1, e.y1);
  const bool reverse = reverseOnTie ? ds >= de : ds > de;
  t = reverse ? e.ea : e.sa;
  if (reverse) step = -step;
}

inline void ArcTraversal(const TRenEntity& e, int32_t pieces, bool reverseOnTie, double& t,
                         double& step) {
  ArcTraversal(e, EllipseTiltDeg(e.ka), pieces, reverseOnTie, t, step);
}

}  // namespace qz58

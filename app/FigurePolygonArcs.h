// Walking along an arc of a figure: its points, the corners of its piece tangents, and where
// the figure enters it and in which direction it runs through it.
#pragma once

#include <cstdint>

#include "app/RenEntity.h"
#include "geometry/Primitives.h"

namespace qz58 {

struct ArcPoint {
  double x = 0;
  double y = 0;
};

inline ArcPoint OnEllipse(const TRenEntity& e, double t) {
  ArcPoint p;
  EllipsePointDeg(p.x, p.y, e.cx, e.cy, e.cr, e.he, e.ka, t);
  return p;
}

// The crossing of the tangents at the two ends of the piece from `start` over `sweep` degrees.
inline ArcPoint TangentCorner(const TRenEntity& e, double start, double sweep) {
  ArcPoint p;
  ArcTangentCrossDeg(p.x, p.y, e.cx, e.cy, e.cr, e.he, e.ka, start, sweep);
  return p;
}

// Where the figure enters the arc and in which direction it runs through it: from the start
// angle forward, or from the end angle back when the element's first end is the end angle's
// point. `reverseOnTie` settles an arc whose ends are equally far from its first end. `t` is
// the entry angle and `step` the signed angle of one of `pieces` pieces.
inline void ArcTraversal(const TRenEntity& e, int32_t pieces, bool reverseOnTie, double& t,
                         double& step) {
  step = NormalizeDeg(e.ea - e.sa) / pieces;
  const ArcPoint ps = OnEllipse(e, e.sa);
  const ArcPoint pe = OnEllipse(e, e.ea);
  const double ds = PointDist(ps.x, ps.y, e.x1, e.y1);
  const double de = PointDist(pe.x, pe.y, e.x1, e.y1);
  const bool reverse = reverseOnTie ? ds >= de : ds > de;
  t = reverse ? e.ea : e.sa;
  if (reverse) step = -step;
}

}  // namespace qz58

// An element of the figure mode as a curve of the arrangement: a line as its segment, a circle
// or full ellipse as a closed curve, an arc from its start angle through its sweep.
#pragma once

#include "app/figures/RenEntity.h"
#include "geometry/ArrangementCurve.h"
#include "geometry/Primitives.h"

namespace qz58 {

// The curve of element `e`, moved by -`origin` (a local origin near the drawing).
inline ArrangementCurve CurveOf(const TRenEntity& e, Vec2 origin = {}) {
  ArrangementCurve c;
  if (e.tp == kRenLine) {
    c.segment = true;
    c.a = {e.x1 - origin.x, e.y1 - origin.y};
    c.b = {e.x2 - origin.x, e.y2 - origin.y};
    return c;
  }
  c.segment = false;
  c.c = {e.cx - origin.x, e.cy - origin.y};
  c.r = e.cr;
  c.he = e.he;
  c.ka = e.ka;
  if (e.tp == kRenCircle || e.tp == kRenFullEllipse) {
    c.sa = 0;
    c.sweep = 360;
  } else {
    c.sa = e.sa;
    c.sweep = NormalizeDeg(e.ea - e.sa);
  }
  return c;
}

}  // namespace qz58

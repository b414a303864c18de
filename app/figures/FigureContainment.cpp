#include "app/figures/FigureContainment.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/PolygonRings.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

constexpr double kStepDeg = 5.0;     // arc points every 5 degrees of the parameter
constexpr int kFullTurnPoints = 72;  // circles and full ellipses

Vec2 PointAt(const TRenEntity& e, const EllipseTilt& tilt, double t) {
  Vec2 p;
  EllipsePointTiltedDeg(p.x, p.y, e.cx, e.cy, e.cr, e.he, tilt, t);
  return p;
}

double Dist(Vec2 a, double x, double y) {
  return PointDist(a.x, a.y, x, y);
}

// The corners an element adds: its first end, then the points inside an arc, in the direction
// the figure runs. The next element adds the far end.
void AddElement(const TRenEntity& e, std::vector<Vec2>& corners) {
  corners.push_back({e.x1, e.y1});
  if (e.tp == kRenLine) return;
  const double sweep = NormalizeDeg(e.ea - e.sa);
  const int pieces = std::max(2, static_cast<int>(std::ceil(sweep / kStepDeg)));
  const double step = sweep / pieces;
  // The figure runs from the end angle back when (x1, y1) is the arc's end point.
  const EllipseTilt tilt = EllipseTiltDeg(e.ka);
  const bool backwards =
      Dist(PointAt(e, tilt, e.sa), e.x1, e.y1) > Dist(PointAt(e, tilt, e.ea), e.x1, e.y1);
  for (int m = 1; m < pieces; ++m) {
    corners.push_back(backwards ? PointAt(e, tilt, e.ea - m * step)
                                : PointAt(e, tilt, e.sa + m * step));
  }
}

void AddWholeEllipse(const TRenEntity& e, std::vector<Vec2>& corners) {
  const EllipseTilt tilt = EllipseTiltDeg(e.ka);
  for (int m = 0; m < kFullTurnPoints; ++m) corners.push_back(PointAt(e, tilt, kStepDeg * m));
}

// -1 outside, 0 on the outline, +1 inside: by the winding number, exactly.
int Locate(Vec2 p, const std::vector<Vec2>& ring) {
  return PointInRing(p, std::span<const Vec2>(ring), FillRule::kNonZero);
}

bool SegmentMeetsBox(Vec2 a, Vec2 b, const FigureRing& box) {
  return std::max(a.x, b.x) >= box.minx && std::min(a.x, b.x) <= box.maxx &&
         std::max(a.y, b.y) >= box.miny && std::min(a.y, b.y) <= box.maxy;
}

bool FiniteBox(const FigureRing& ring) {
  return ring.finite;
}

}  // namespace

FigureRing MakeFigureRing(const TRenEntities& figure) {
  FigureRing ring;
  ring.corners.reserve(static_cast<size_t>(std::max(figure.n, 0)) * 2);
  for (int32_t k = 0; k < figure.n && static_cast<size_t>(k) < figure.re.size(); ++k) {
    const TRenEntity& e = figure.re[static_cast<size_t>(k)];
    if (e.tp == kRenCircle || e.tp == kRenFullEllipse) {
      AddWholeEllipse(e, ring.corners);
    } else {
      AddElement(e, ring.corners);
    }
  }
  if (ring.corners.empty()) return ring;
  ring.minx = ring.maxx = ring.corners.front().x;
  ring.miny = ring.maxy = ring.corners.front().y;
  for (const Vec2 p : ring.corners) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) ring.finite = false;
    ring.minx = std::min(ring.minx, p.x);
    ring.miny = std::min(ring.miny, p.y);
    ring.maxx = std::max(ring.maxx, p.x);
    ring.maxy = std::max(ring.maxy, p.y);
  }
  return ring;
}

bool RingLiesInside(const FigureRing& inner, const FigureRing& outer) {
  if (inner.corners.size() < 3 || outer.corners.size() < 3) return false;
  // A polygon with a corner that is not a finite number has no region to speak of.
  if (!FiniteBox(inner) || !FiniteBox(outer)) return false;
  // Only the outer edges that reach into the inner's box can cross it.
  const std::vector<Vec2>& in = inner.corners;
  const std::vector<Vec2>& out = outer.corners;
  for (size_t k = 0, prev = out.size() - 1; k < out.size(); prev = k++) {
    const Vec2 c = out[prev];
    const Vec2 d = out[k];
    if (!SegmentMeetsBox(c, d, inner)) continue;
    for (size_t i = 0, before = in.size() - 1; i < in.size(); before = i++) {
      if (ProperlyCross(in[before], in[i], c, d)) return false;
    }
  }
  bool someInside = false;
  for (const Vec2 p : in) {
    const int where = Locate(p, out);
    if (where < 0) return false;
    if (where > 0) someInside = true;
  }
  if (someInside) return true;
  // Every corner lies on the outer's outline: an edge's middle decides.
  for (size_t i = 0, before = in.size() - 1; i < in.size(); before = i++) {
    const Vec2 a = in[before];
    const Vec2 b = in[i];
    const int where = Locate({a.x / 2 + b.x / 2, a.y / 2 + b.y / 2}, out);
    if (where < 0) return false;
    if (where > 0) someInside = true;
  }
  return someInside;
}

bool FigureLiesInside(const TRenEntities& inner, const TRenEntities& outer) {
  if (!(outer.minx + kEps < inner.minx && outer.miny + kEps < inner.miny &&
        outer.maxx - kEps > inner.maxx && outer.maxy - kEps > inner.maxy)) {
    return false;
  }
  return RingLiesInside(MakeFigureRing(inner), MakeFigureRing(outer));
}

}  // namespace qz58

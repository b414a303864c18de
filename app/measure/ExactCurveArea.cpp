/*
 * Computes exact area and centroid from moments. Each element adds its chord edge to a polygon
 * sum, and each arc adds its segment beyond the chord. All sums are taken about the local origin
 * from FigureLocalOrigin, and NetAreaCentroid turns them into area and centroid.
 */
#include "app/measure/ExactCurveArea.h"

#include <cmath>

#include "app/measure/FigurePolygonArcs.h"
#include "geometry/PolygonRings.h"

namespace qz58 {

void FigureLocalOrigin(const TRenEntities& figure, double& ox, double& oy) {
  ox = 0;
  oy = 0;
  if (figure.re.empty()) return;
  const TRenEntity& e = figure.re.front();
  const bool whole = e.tp == kRenCircle || e.tp == kRenFullEllipse;
  ox = whole ? e.cx : e.x1;
  oy = whole ? e.cy : e.y1;
}

AreaMoments FigureTrueMoments(const TRenEntities& figure, double ox, double oy) {
  AreaMoments m;
  // Only the first n elements count, and a negative n counts none.
  const size_t count = std::min(figure.re.size(), static_cast<size_t>(std::max(figure.n, 0)));
  for (size_t k = 0; k < count; ++k) {
    const TRenEntity& e = figure.re[k];
    const EllipseShape shape{e.cx, e.cy, e.cr, e.he, e.ka};
    if (e.tp == kRenCircle || e.tp == kRenFullEllipse) {
      m += FullEllipseMoments(shape, ox, oy);
      continue;
    }
    // The chord from (x1, y1) to (x2, y2) goes into the polygon part, and arcs then add the area
    // between chord and curve.
    AddEdgeMoments(m, e.x1 - ox, e.y1 - oy, e.x2 - ox, e.y2 - oy);
    if (e.tp == kRenLine) continue;
    double start = 0;
    double sweep = 0;
    ArcTraversal(e, 1, true, start, sweep);
    m += ArcSegmentMoments(shape, start, sweep, ox, oy);
  }
  return m;
}

AreaCentroid NetAreaCentroid(const AreaMoments& outer, const std::vector<AreaMoments>& holes,
                             double ox, double oy) {
  AreaMoments net = MomentsMagnitude(outer);
  for (const AreaMoments& h : holes) net -= MomentsMagnitude(h);
  AreaCentroid out;
  out.area = net.area;
  // A net area of zero or less leaves the centroid at (ox, oy) rather than dividing by it.
  if (net.area > 0) {
    out.gx = ox + net.mx / net.area;
    out.gy = oy + net.my / net.area;
  } else {
    out.gx = ox;
    out.gy = oy;
  }
  return out;
}

AreaCentroid TrueAreaCentroid(const TRenEntities& figure, double scale) {
  double ox = 0;
  double oy = 0;
  FigureLocalOrigin(figure, ox, oy);
  AreaCentroid c = NetAreaCentroid(FigureTrueMoments(figure, ox, oy), {}, ox, oy);
  // Area scales with the square of the length factor.
  c.area *= scale * scale;
  c.gx *= scale;
  c.gy *= scale;
  return c;
}

}  // namespace qz58

#include "app/measure/ExactCurveArea.h"

#include <cmath>

#include "app/measure/FigurePolygonArcs.h"

namespace qz58 {

namespace {

// The trapezoid terms of the edge p → q, relative to the origin: twice its signed area and
// six times its moments.
void AddEdge(AreaMoments& m, double px, double py, double qx, double qy) {
  const double cross = px * qy - qx * py;
  m.area += cross / 2;
  m.mx += (px + qx) * cross / 6;
  m.my += (py + qy) * cross / 6;
}

AreaMoments Magnitude(const AreaMoments& m) {
  if (m.area >= 0) return m;
  return AreaMoments{-m.area, -m.mx, -m.my};
}

}  // namespace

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
  const size_t count = std::min(figure.re.size(), static_cast<size_t>(std::max(figure.n, 0)));
  for (size_t k = 0; k < count; ++k) {
    const TRenEntity& e = figure.re[k];
    const EllipseShape shape{e.cx, e.cy, e.cr, e.he, e.ka};
    if (e.tp == kRenCircle || e.tp == kRenFullEllipse) {
      m += FullEllipseMoments(shape, ox, oy);
      continue;
    }
    AddEdge(m, e.x1 - ox, e.y1 - oy, e.x2 - ox, e.y2 - oy);
    if (e.tp == kRenLine) continue;
    double start = 0;
    double sweep = 0;
    ArcTraversal(e, 1, true, start, sweep);
    m += ArcSegmentMoments(shape, start, sweep, ox, oy);
  }
  return m;
}

AreaMoments PolygonMoments(const std::vector<T1paField>& closed, double ox, double oy) {
  AreaMoments m;
  for (size_t k = 1; k < closed.size(); ++k) {
    AddEdge(m, closed[k - 1].x - ox, closed[k - 1].y - oy, closed[k].x - ox, closed[k].y - oy);
  }
  return m;
}

AreaCentroid NetAreaCentroid(const AreaMoments& outer, const std::vector<AreaMoments>& holes,
                             double ox, double oy) {
  AreaMoments net = Magnitude(outer);
  for (const AreaMoments& h : holes) net -= Magnitude(h);
  AreaCentroid out;
  out.area = net.area;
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
  c.area *= scale * scale;
  c.gx *= scale;
  c.gy *= scale;
  return c;
}

}  // namespace qz58

// The polygon of one closed figure: lines by their ends, circles and full ellipses by sep1
// chords, arcs by sep2 pieces. An arc that bulges into the figure is approximated by the
// crossings of its piece tangents instead of points on it, so that the polygon always runs on
// the figure's side of the arc.
#include <cmath>

#include "app/Form1.h"
#include "geometry/EscPressed.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

// RenArea divides every arc into this many pieces: enough to tell an inward arc from an
// outward one, whatever sep2 is.
constexpr int32_t kAreaPieces = 36;

struct Point {
  double x = 0;
  double y = 0;
};

Point OnEllipse(const TRenEntity& e, double t) {
  Point p;
  EllipsePointDeg(p.x, p.y, e.cx, e.cy, e.cr, e.he, e.ka, t);
  return p;
}

Point TangentCorner(const TRenEntity& e, double start, double sweep) {
  Point p;
  ArcTangentCrossDeg(p.x, p.y, e.cx, e.cy, e.cr, e.he, e.ka, start, sweep);
  return p;
}

// Where the figure enters the arc and in which direction it runs through it: from the start
// angle forward, or from the end angle back when the element's first end is the end angle's
// point. `reverseOnTie` settles an arc whose ends are equally far from its first end.
void ArcTraversal(const TRenEntity& e, int32_t pieces, bool reverseOnTie, double& t, double& step) {
  step = NormalizeDeg(e.ea - e.sa) / pieces;
  const Point ps = OnEllipse(e, e.sa);
  const Point pe = OnEllipse(e, e.ea);
  const double ds = PointDist(ps.x, ps.y, e.x1, e.y1);
  const double de = PointDist(pe.x, pe.y, e.x1, e.y1);
  const bool reverse = reverseOnTie ? ds >= de : ds > de;
  t = reverse ? e.ea : e.sa;
  if (reverse) step = -step;
}

// The shoelace term of the step from `prev` to `p`.
double Term(const Point& prev, const Point& p) {
  return p.x * prev.y - prev.x * p.y;
}

}  // namespace

double TForm1::RenArea(int32_t arcIndex, int32_t count, const std::vector<TRenEntity>& re) const {
  double sum = 0;
  for (int32_t m = 0; m < count && m < static_cast<int32_t>(re.size()); ++m) {
    const TRenEntity& e = re[static_cast<size_t>(m)];
    if (e.tp == kRenLine) {
      sum += e.x2 * e.y1 - e.x1 * e.y2;
      continue;
    }
    double t = 0;
    double step = 0;
    ArcTraversal(e, kAreaPieces, false, t, step);
    Point prev = OnEllipse(e, t);
    for (int32_t k = 0; k < kAreaPieces; ++k) {
      t += step;
      const Point p = m == arcIndex ? TangentCorner(e, t - step, step) : OnEllipse(e, t);
      sum += Term(prev, p);
      prev = p;
    }
    if (m == arcIndex) sum += Term(prev, OnEllipse(e, t));
  }
  return std::fabs(sum) * 0.5;
}

bool TForm1::MakeFigurePolygon(const TRenEntities& figure, double scale) {
  auto add = [&](const Point& p) {
    vt1.push_back(T1paField{p.x * scale, p.y * scale, 0, 0, 0});
    vtn1 = static_cast<int32_t>(vt1.size());
  };
  vt1.clear();
  vtn1 = 0;

  const double wholeArea = RenArea(-1, figure.n, figure.re);
  for (int32_t k = 0; k < figure.n; ++k) {
    if (EscPressed()) return false;
    const TRenEntity& e = figure.re[static_cast<size_t>(k)];
    switch (e.tp) {
      case kRenLine:
        if (vtn1 == 0) add({e.x1, e.y1});
        add({e.x2, e.y2});
        break;
      case kRenCircle:
      case kRenFullEllipse: {
        // The only element of its figure: sep1 chords from parameter angle 0, counter-clockwise.
        vt1.clear();
        const double step = 360.0 / sep1;
        double t = 0;
        for (int32_t m = 0; m <= sep1; ++m) {
          add(OnEllipse(e, t));
          t += step;
        }
        break;
      }
      default: {
        const bool inward = wholeArea >= RenArea(k, figure.n, figure.re);
        if (vtn1 == 0) add({e.x1, e.y1});
        double t = 0;
        double step = 0;
        ArcTraversal(e, sep2, true, t, step);
        vt1.reserve(vt1.size() + static_cast<size_t>(sep2) + 1);
        for (int32_t m = 1; m <= sep2; ++m) {
          t += step;
          if (inward) {
            add(TangentCorner(e, t - step, step));
            if (m == sep2) add(OnEllipse(e, t));
          } else {
            add(OnEllipse(e, t));
          }
        }
        break;
      }
    }
  }
  return !EscPressed();
}

}  // namespace qz58

// The polygon of one closed figure: lines by their ends, circles and full ellipses by sep1
// chords, arcs by sep2 pieces. An arc that bulges into the figure is approximated by the
// crossings of its piece tangents instead of points on it, so that the polygon always runs on
// the figure's side of the arc.
#include <algorithm>

#include "app/measure/FigurePipeline.h"
#include "app/measure/FigurePolygonArcs.h"
#include "app/measure/FigurePolygonArea.h"
#include "geometry/EscPressed.h"

namespace qz58 {

bool MakeFigurePolygon(const TRenEntities& figure, double scale, int32_t sep1, int32_t sep2,
                       ModeWorkArea& work) {
  std::vector<T1paField>& vt1 = work.vt1;
  int32_t& vtn1 = work.vtn1;
  auto add = [&](const ArcPoint& p) {
    vt1.push_back(T1paField{p.x * scale, p.y * scale, 0, 0, 0});
    vtn1 = static_cast<int32_t>(vt1.size());
  };
  vt1.clear();
  vtn1 = 0;

  // Room for the whole polygon at once: the first point, then one per line and at most
  // sep1 + 1 or sep2 + 1 per circle or arc. (Growing the array arc by arc to the size it needs
  // just then would copy it once per arc.)
  const size_t perCurve = static_cast<size_t>(std::max(sep1, sep2)) + 1;
  size_t points = 1;
  for (int32_t k = 0; k < figure.n; ++k) {
    points += figure.re[static_cast<size_t>(k)].tp == kRenLine ? 1 : perCurve;
  }
  vt1.reserve(points);

  // RenArea(-1) against RenArea(k) for every arc k, without summing the figure once per arc.
  InwardArcs& inwardArcs = work.inwardArcs;
  inwardArcs.Reset(figure.n, figure.re);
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
        // The last point is the first one again. (At the angle summed up step by step it would
        // miss the first point by the rounding of the sum, which on a large circle divided
        // finely is more than the tolerance: the polygon would fold back on itself there and
        // be dropped as self-crossing.)
        vt1.clear();
        const double step = 360.0 / sep1;
        const EllipseTilt tilt = EllipseTiltDeg(e.ka);
        double t = 0;
        for (int32_t m = 0; m < sep1; ++m) {
          add(OnEllipse(e, tilt, t));
          t += step;
        }
        vt1.push_back(vt1.front());
        vtn1 = static_cast<int32_t>(vt1.size());
        break;
      }
      default: {
        const bool inward = inwardArcs.IsInward(k);
        if (vtn1 == 0) add({e.x1, e.y1});
        const EllipseTilt tilt = EllipseTiltDeg(e.ka);
        double t = 0;
        double step = 0;
        ArcTraversal(e, tilt, sep2, true, t, step);
        // The arc's far end is the element's own second end, where the chaining joined the
        // next element (or closed the figure), not the point at the angle summed up step by
        // step, which misses it by the rounding of the sum.
        const ArcPoint farEnd{e.x2, e.y2};
        for (int32_t m = 1; m <= sep2; ++m) {
          t += step;
          if (inward) {
            add(TangentCorner(e, tilt, t - step, step));
            if (m == sep2) add(farEnd);
          } else {
            add(m == sep2 ? farEnd : OnEllipse(e, tilt, t));
          }
        }
        break;
      }
    }
  }
  return !EscPressed();
}

}  // namespace qz58

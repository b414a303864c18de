#include "app/figures/FigureBoxes.h"

#include <optional>

#include "app/figures/ContainingBoxIndex.h"
#include "app/figures/FigureContainment.h"
#include "geometry/EscPressed.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

constexpr int32_t kEllipseBoxSteps = 72;  // every 5 degrees
constexpr int32_t kArcBoxPieces = 72;     // 73 points from start to end

}  // namespace

void ExtendBox(TRenEntities& f, double x, double y) {
  if (f.minx > x) f.minx = x;
  if (f.miny > y) f.miny = y;
  if (f.maxx < x) f.maxx = x;
  if (f.maxy < y) f.maxy = y;
}

void FullEllipseBox(TRenEntities& f) {
  const TRenEntity& e = f.re.front();
  const EllipseTilt tilt = EllipseTiltDeg(e.ka);
  double x = 0;
  double y = 0;
  EllipsePointTiltedDeg(x, y, e.cx, e.cy, e.cr, e.he, tilt, 0.0);
  f.minx = f.maxx = x;
  f.miny = f.maxy = y;
  for (int32_t m = 1; m < kEllipseBoxSteps; ++m) {
    EllipsePointTiltedDeg(x, y, e.cx, e.cy, e.cr, e.he, tilt, 5.0 * m);
    ExtendBox(f, x, y);
  }
}

bool ChainedFigureBoxes(std::vector<TRenEntities>& res, int32_t first) {
  for (size_t j = static_cast<size_t>(first); j < res.size(); ++j) {
    if (EscPressed()) return false;
    TRenEntities& f = res[j];
    for (int32_t k = 0; k < f.n; ++k) {
      if (EscPressed()) return false;
      const TRenEntity& e = f.re[static_cast<size_t>(k)];
      if (e.tp == kRenLine) {
        if (k == 0) {
          f.minx = e.x1;
          f.miny = e.y1;
          f.maxx = e.x2;
          f.maxy = e.y2;
          if (f.minx > f.maxx) ExchangeDouble(f.minx, f.maxx);
          if (f.miny > f.maxy) ExchangeDouble(f.miny, f.maxy);
        } else {
          ExtendBox(f, e.x1, e.y1);
          ExtendBox(f, e.x2, e.y2);
        }
        continue;
      }
      if (k == 0) {
        f.minx = f.maxx = e.x1;
        f.miny = f.maxy = e.y1;
      }
      const double step = NormalizeDeg(e.ea - e.sa) / kArcBoxPieces;
      const EllipseTilt tilt = EllipseTiltDeg(e.ka);
      double t = e.sa;
      for (int32_t m = 0; m <= kArcBoxPieces; ++m) {
        double x = 0;
        double y = 0;
        EllipsePointTiltedDeg(x, y, e.cx, e.cy, e.cr, e.he, tilt, t);
        ExtendBox(f, x, y);
        t += step;
      }
    }
  }
  return true;
}

bool NestFigures(std::vector<TRenEntities>& res) {
  for (TRenEntities& f : res) f.io = -1;
  const ContainingBoxIndex index(res);
  // The polygons are made only for the figures that the boxes put forward, once each.
  std::vector<std::optional<FigureRing>> rings(res.size());
  auto ring = [&](size_t k) -> const FigureRing& {
    if (!rings[k]) rings[k] = MakeFigureRing(res[k]);
    return *rings[k];
  };
  for (size_t j = 0; j < res.size(); ++j) {
    if (EscPressed()) return false;
    bool stopped = false;
    auto poll = [&stopped] { return stopped = EscPressed(); };
    auto contains = [&](int32_t k) {
      return RingLiesInside(ring(j), ring(static_cast<size_t>(k)));
    };
    // Mostly the first figure whose box contains this one's contains the figure too (or there is
    // none): the box search alone, with its shortcuts, and one comparison of the figures. Only
    // when that figure does not contain it are the other candidates asked in turn.
    int32_t container = index.FirstContaining(res[j], poll);
    if (stopped) return false;
    if (container >= 0 && !contains(container)) {
      const int32_t refused = container;
      container =
          index.FirstAccepted(res[j], poll, [&](int32_t k) { return k != refused && contains(k); });
      if (stopped) return false;
    }
    res[j].io = container;
  }
  return true;
}

}  // namespace qz58

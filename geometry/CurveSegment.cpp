#include "geometry/CurveSegment.h"

#include <cmath>
#include <numbers>

#include "geometry/PortableMath.h"

namespace qz58 {

namespace {

double Radians(double deg) {
  return deg / 180 * std::numbers::pi;
}

// The moments of a region of the unit circle's frame mapped by p = c + M·u, where M rotates by
// the tilt and stretches by (r, r · flat): areas scale by det M = r² · flat, and a moment is the
// area times the mapped centroid.
AreaMoments MapFromUnitFrame(const EllipseShape& e, double unitArea, double unitMx, double unitMy,
                             double ox, double oy) {
  double s = 0;
  double c = 0;
  math::SinCos(Radians(e.tiltDeg), s, c);
  const double a = e.r;
  const double b = e.r * e.flat;
  const double det = a * b;
  // M · (unit moment): the stretched moment, turned by the tilt.
  const double ux = a * unitMx;
  const double uy = b * unitMy;
  const double mx = c * ux - s * uy;
  const double my = s * ux + c * uy;
  AreaMoments out;
  out.area = det * unitArea;
  out.mx = det * ((e.cx - ox) * unitArea + mx);
  out.my = det * ((e.cy - oy) * unitArea + my);
  return out;
}

}  // namespace

double SweepMinusSine(double delta) {
  if (std::fabs(delta) >= 1) return delta - math::Sin(delta);
  // Δ³/3! − Δ⁵/5! + …; beyond Δ²⁵/25! nothing is left for |Δ| < 1.
  const double d2 = delta * delta;
  double term = delta * d2 / 6;
  double sum = 0;
  for (int k = 4; k <= 26 && term != 0; k += 2) {
    sum += term;
    term = -term * d2 / (k * (k + 1));
  }
  return sum;
}

AreaMoments ArcSegmentMoments(const EllipseShape& e, double startDeg, double sweepDeg, double ox,
                              double oy) {
  // In the unit circle: the segment of sweep Δ has area (Δ − sin Δ) / 2 and its moment about
  // the centre is (2/3) sin³(Δ/2) along the direction of the arc's middle, for either sign
  // of Δ.
  const double delta = Radians(sweepDeg);
  const double half = math::Sin(delta / 2);
  double ms = 0;
  double mc = 0;
  math::SinCos(Radians(startDeg + sweepDeg / 2), ms, mc);
  const double moment = 2.0 / 3.0 * half * half * half;
  return MapFromUnitFrame(e, SweepMinusSine(delta) / 2, moment * mc, moment * ms, ox, oy);
}

AreaMoments FullEllipseMoments(const EllipseShape& e, double ox, double oy) {
  return MapFromUnitFrame(e, std::numbers::pi, 0, 0, ox, oy);
}

}  // namespace qz58

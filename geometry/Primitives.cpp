#include "geometry/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/PortableMath.h"
#include "geometry/Predicates.h"

namespace qz58 {

namespace {

// The truncated π of the degree routines that use the short factor; the elliptic-arc and
// inner-angle routines use the full-precision π.
constexpr double kShortPi = 3.14159265358979;
constexpr double kShortDegree = kShortPi / 180;
constexpr double kShortTwoPi = 6.28318530717958;

// Exact factor: degrees are divided by 180 and then multiplied by π.
double DegToRad(double deg) {
  return deg / 180 * std::numbers::pi;
}

// A line counts as vertical when its two x values are within the tolerance.
bool IsVertical(double xa, double xb) {
  return std::fabs(xb - xa) <= kEps;
}

// A rotation by one angle: its cosine and sine, computed once for every point it turns.
struct Turn {
  double c;
  double s;
};

Turn TurnBy(double ang) {
  Turn t{};
  math::SinCos(ang, t.s, t.c);
  return t;
}

double TurnedX(const Turn& t, double x, double y, double cx, double cy) {
  return cx + t.c * (x - cx) - t.s * (y - cy);
}

double TurnedY(const Turn& t, double x, double y, double cx, double cy) {
  return cy + t.s * (x - cx) + t.c * (y - cy);
}

}  // namespace

double RoundEps(double v) {
  if (!std::isfinite(v)) return v;
  const double q = std::trunc(std::fabs(v) / kEps + 0.5) * kEps;
  return v >= 0 ? q : -q;
}

void ExchangeDouble(double& a, double& b) {
  std::swap(a, b);
}

double RotateX(double x, double y, double cx, double cy, double ang) {
  return TurnedX(TurnBy(ang), x, y, cx, cy);
}

double RotateY(double x, double y, double cx, double cy, double ang) {
  return TurnedY(TurnBy(ang), x, y, cx, cy);
}

void RotatePoint(double& ox, double& oy, double x, double y, double cx, double cy, double ang) {
  const Turn t = TurnBy(ang);
  ox = TurnedX(t, x, y, cx, cy);
  oy = TurnedY(t, x, y, cx, cy);
}

void RotatePointDeg(double& ox, double& oy, double x, double y, double cx, double cy, double ang) {
  RotatePoint(ox, oy, x, y, cx, cy, ang * kShortDegree);
}

double VecAngle(double dx, double dy) {
  if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return 0;
  const double a = math::Atan2(dy, dx);
  if (NearlyEqual(a, 0)) return 0;
  return a < 0 ? a + kShortTwoPi : a;
}

double VecAngleDeg(double dx, double dy) {
  return VecAngle(dx, dy) / kShortDegree;
}

double NormalizeDeg(double ang) {
  if (!std::isfinite(ang)) return 0;
  // Far outside one turn the loops of single steps would run for ages; fmod first keeps the
  // result the same for every angle a drawing can hold.
  if (std::fabs(ang) > 1e6) ang = std::fmod(ang, 360.0);
  while (ang < 0) ang += 360;
  while (ang >= 360) ang -= 360;
  if (std::fabs(ang) <= kEps || std::fabs(std::fabs(ang) - 360) <= kEps) return 0;
  return ang;
}

bool SameDirectionDeg(double from, double to) {
  const double turn = NormalizeDeg(to - from);
  return std::fabs(turn) <= kEps || std::fabs(turn - 360.0) <= kEps;
}

bool NearlyEqual(double a, double b) {
  return std::fabs(b - a) <= kEps;
}

namespace {

// The point at parameter angle t (radians) of the ellipse turned by `tilt`.
void EllipsePointTurned(double& ox, double& oy, double cx, double cy, double r, double flat,
                        const Turn& tilt, double t) {
  const Turn on = TurnBy(t);
  const double u = r * on.c;
  const double w = r * flat * on.s;
  ox = TurnedX(tilt, u, w, 0, 0);
  oy = TurnedY(tilt, u, w, 0, 0);
  ox += cx;
  oy += cy;
}

// The two end tangents of the piece from `start` over `sweep` (radians) in the ellipse's own
// frame, each as an auxiliary segment of length 10 from its end point.
struct PieceTangents {
  double ax, ay, a2x, a2y;
  double bx, by, b2x, b2y;
};

PieceTangents TangentsOfPiece(double r, double flat, double start, double sweep) {
  constexpr double kTangentLength = 10;
  const double halfPi = std::numbers::pi / 2;
  const double e = start + sweep;
  const Turn a = TurnBy(start);
  const Turn aTangent = TurnBy(start + halfPi);
  const Turn b = TurnBy(e);
  const Turn bTangent = TurnBy(e - halfPi);
  PieceTangents t{};
  t.ax = r * a.c;
  t.ay = r * flat * a.s;
  t.a2x = t.ax + kTangentLength * aTangent.c;
  t.a2y = t.ay + kTangentLength * flat * aTangent.s;
  t.bx = r * b.c;
  t.by = r * flat * b.s;
  t.b2x = t.bx + kTangentLength * bTangent.c;
  t.b2y = t.by + kTangentLength * flat * bTangent.s;
  return t;
}

// A point of the ellipse's frame on the drawing.
void FromEllipseFrame(double& ox, double& oy, double px, double py, double cx, double cy,
                      const Turn& tilt) {
  ox = TurnedX(tilt, px, py, 0, 0) + cx;
  oy = TurnedY(tilt, px, py, 0, 0) + cy;
}

int32_t ArcTangentCrossTurned(double& ox, double& oy, double cx, double cy, double r, double flat,
                              const Turn& tilt, double start, double sweep) {
  const PieceTangents t = TangentsOfPiece(r, flat, start, sweep);
  double px = 0;  // the centre stays when the tangents run parallel
  double py = 0;
  const int32_t res = LineCross(px, py, t.ax, t.ay, t.a2x, t.a2y, t.bx, t.by, t.b2x, t.b2y);
  FromEllipseFrame(ox, oy, px, py, cx, cy, tilt);
  return res;
}

}  // namespace

void EllipsePoint(double& ox, double& oy, double cx, double cy, double r, double flat, double tilt,
                  double t) {
  EllipsePointTurned(ox, oy, cx, cy, r, flat, TurnBy(tilt), t);
}

void EllipsePointDeg(double& ox, double& oy, double cx, double cy, double r, double flat,
                     double tilt, double t) {
  EllipsePoint(ox, oy, cx, cy, r, flat, DegToRad(tilt), DegToRad(t));
}

int32_t ArcTangentCross(double& ox, double& oy, double cx, double cy, double r, double flat,
                        double tilt, double start, double sweep) {
  return ArcTangentCrossTurned(ox, oy, cx, cy, r, flat, TurnBy(tilt), start, sweep);
}

int32_t ArcTangentCrossDeg(double& ox, double& oy, double cx, double cy, double r, double flat,
                           double tilt, double start, double sweep) {
  return ArcTangentCross(ox, oy, cx, cy, r, flat, DegToRad(tilt), DegToRad(start), DegToRad(sweep));
}

EllipseTilt EllipseTiltDeg(double tilt) {
  const Turn t = TurnBy(DegToRad(tilt));
  return EllipseTilt{t.c, t.s};
}

void EllipsePointTiltedDeg(double& ox, double& oy, double cx, double cy, double r, double flat,
                           const EllipseTilt& tilt, double t) {
  EllipsePointTurned(ox, oy, cx, cy, r, flat, Turn{tilt.c, tilt.s}, DegToRad(t));
}

bool ArcTangentCornerTiltedDeg(double& ox, double& oy, double cx, double cy, double r, double flat,
                               const EllipseTilt& tilt, double start, double sweep) {
  const PieceTangents t = TangentsOfPiece(r, flat, DegToRad(start), DegToRad(sweep));
  double px = 0;  // the centre stays when the tangents run parallel
  double py = 0;
  const bool met = LinesMeet(px, py, t.ax, t.ay, t.a2x, t.a2y, t.bx, t.by, t.b2x, t.b2y);
  FromEllipseFrame(ox, oy, px, py, cx, cy, Turn{tilt.c, tilt.s});
  return met;
}

bool VecCos(double& cosine, double ux, double uy, double vx, double vy) {
  cosine = 0;
  if (std::fabs(ux) <= kEps && std::fabs(uy) <= kEps) return false;
  if (std::fabs(vx) <= kEps && std::fabs(vy) <= kEps) return false;
  cosine = (ux * vx + uy * vy) / (std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy));
  return true;
}

bool InnerAngle(double& ang, double ux, double uy, double vx, double vy) {
  ang = 0;
  double cosine = 0;
  if (!VecCos(cosine, ux, uy, vx, vy)) return false;
  ang = AngleBetween(ux, uy, vx, vy);
  return true;
}

double AngleBetween(double ux, double uy, double vx, double vy) {
  // The arc tangent of |u × v| over u · v, not the arc cosine of the cosine: near 0 and π the
  // cosine is flat and rounds to ±1, so a thin corner would read as no angle at all, while the
  // cross product keeps its digits. Elsewhere both give the angle to the last bit or so.
  const double cross = ux * vy - uy * vx;
  const double dot = ux * vx + uy * vy;
  return math::Atan2(std::fabs(cross), dot);
}

bool InnerAngleDeg(double& ang, double ux, double uy, double vx, double vy) {
  double rad = 0;
  const bool ok = InnerAngle(rad, ux, uy, vx, vy);
  ang = RoundEps(rad * 180 / std::numbers::pi);
  return ok;
}

double AngleBetweenDeg(double ux, double uy, double vx, double vy) {
  return RoundEps(AngleBetween(ux, uy, vx, vy) * 180 / std::numbers::pi);
}

bool WithinSegment(double& d, double x1, double y1, double x2, double y2, double px, double py) {
  const double phi = VecAngle(x2 - x1, y2 - y1);
  const Turn back = TurnBy(-phi);
  const double rx = TurnedX(back, px, py, x1, y1);
  const double ry = TurnedY(back, px, py, x1, y1);
  const double ex = TurnedX(back, x2, y2, x1, y1);
  d = ry - y1;
  return x1 - kEps <= rx && rx <= ex + kEps;
}

bool LinesMeet(double& ox, double& oy, double x1, double y1, double x2, double y2, double x3,
               double y3, double x4, double y4) {
  // The crossing is computed in a frame whose origin is point 1. The slope/intercept form loses
  // the digits of the polygon's size when the lines lie far from the origin; in this frame the
  // intercepts stay of the size of the figure. Slopes, the vertical test and the parallel test
  // are the same in either frame.
  const double u2 = x2 - x1;
  const double v2 = y2 - y1;
  const double u3 = x3 - x1;
  const double v3 = y3 - y1;
  const bool vertical1 = IsVertical(x1, x2);
  const bool vertical2 = IsVertical(x3, x4);
  double cu = 0;
  double cv = 0;
  if (vertical1 && vertical2) return false;
  if (vertical1) {
    const double m2 = (y4 - y3) / (x4 - x3);
    cu = 0;
    cv = (0 - u3) * m2 + v3;
  } else if (vertical2) {
    const double m1 = v2 / u2;
    cu = u3;
    cv = u3 * m1;
  } else {
    const double m1 = v2 / u2;
    const double m2 = (y4 - y3) / (x4 - x3);
    if (std::fabs(m1 - m2) <= kEps) return false;
    const double b2 = v3 - m2 * u3;  // the intercept of line 1 is 0 in this frame
    cu = b2 / (m1 - m2);
    cv = m1 * cu;
  }
  ox = x1 + cu;
  oy = y1 + cv;
  return true;
}

int32_t LineCross(double& ox, double& oy, double x1, double y1, double x2, double y2, double x3,
                  double y3, double x4, double y4) {
  if (!LinesMeet(ox, oy, x1, y1, x2, y2, x3, y3, x4, y4)) return 0;
  double d = 0;
  if (WithinSegment(d, x1, y1, x2, y2, ox, oy) && WithinSegment(d, x3, y3, x4, y4, ox, oy)) {
    return 1;
  }
  return 2;
}

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3) {
  // Taken about corner 1: the same value as the sum of the three cross terms, without the
  // cancellation of products of large coordinates.
  const double u2 = x2 - x1;
  const double v2 = y2 - y1;
  const double u3 = x3 - x1;
  const double v3 = y3 - y1;
  return std::fabs(u2 * v3 - u3 * v2) * 0.5;
}

void TriangleCentroid(double& gx, double& gy, double& area, double x1, double y1, double x2,
                      double y2, double x3, double y3) {
  area = TriangleArea(x1, y1, x2, y2, x3, y3);
  // A triangle whose corners lie exactly on one line and whose medians run parallel has no
  // centroid of its own: gx and gy keep the values they had.
  const double u2 = x2 - x1;
  const double v2 = y2 - y1;
  const double u3 = x3 - x1;
  const double v3 = y3 - y1;
  if (Orient({x1, y1}, {x2, y2}, {x3, y3}) == 0) {
    double cu = 0;
    double cv = 0;
    if (!LinesMeet(cu, cv, 0, 0, (u2 + u3) / 2, (v2 + v3) / 2, u2, v2, u3 / 2, v3 / 2)) return;
  }
  // The mean of the corners, taken about corner 1 so that the offsets keep the digits of the
  // triangle's size wherever it lies. (Crossing the medians through their slopes loses them on
  // a thin triangle, whose medians are nearly parallel.)
  gx = x1 + (u2 + u3) / 3;
  gy = y1 + (v2 + v3) / 3;
}

}  // namespace qz58

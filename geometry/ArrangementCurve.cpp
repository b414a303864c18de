#include "geometry/ArrangementCurve.h"

#include <algorithm>
#include <cmath>

#include "geometry/Primitives.h"

namespace qz58 {

namespace {

// Two segments whose directions differ by less than this (the sine of the angle) are taken
// as parallel.
constexpr double kNearlyParallel = 1e-9;

constexpr double kDegPerRad = 57.29577951308232;
// Samples of the search for the crossings of two ellipses that are not both circles.
constexpr int32_t kEllipseSamples = 720;
constexpr int32_t kBisections = 60;

double Dot(Vec2 p, Vec2 q) {
  return p.x * q.x + p.y * q.y;
}
double Cross(Vec2 p, Vec2 q) {
  return p.x * q.y - p.y * q.x;
}
Vec2 Sub(Vec2 p, Vec2 q) {
  return {p.x - q.x, p.y - q.y};
}
double Length(Vec2 p) {
  return std::sqrt(Dot(p, p));
}

bool IsCircle(const ArrangementCurve& e) {
  return std::fabs(e.he - 1.0) <= 1e-12;
}

// The point p in the frame where the ellipse is the unit circle: centre at 0, axis along x,
// both radii 1. The parameter angle of p is the direction of this point.
Vec2 ToUnitFrame(const ArrangementCurve& e, Vec2 p) {
  double x = 0;
  double y = 0;
  RotatePointDeg(x, y, p.x - e.c.x, p.y - e.c.y, 0, 0, -e.ka);
  return {x / e.r, y / (e.r * e.he)};
}

// A distance in the drawing as a distance in the unit frame (at least; the frame stretches
// the shorter axis).
double FrameTolerance(const ArrangementCurve& e, double tol) {
  return tol / (e.r * std::min(1.0, std::fabs(e.he)));
}

// The position along arc e of parameter angle theta, or false when theta lies outside the arc
// by more than the angle `angTol` (degrees).
bool ArcPosition(const ArrangementCurve& e, double theta, double angTol, double& u) {
  const double off = NormalizeDeg(theta - e.sa);
  if (e.Closed()) {
    u = off;
    return true;
  }
  if (off <= e.sweep) {
    u = off;
    return true;
  }
  if (off <= e.sweep + angTol) {
    u = e.sweep;
    return true;
  }
  if (off >= 360.0 - angTol) {
    u = 0;
    return true;
  }
  return false;
}

double AngleTolerance(const ArrangementCurve& e, double tol) {
  return FrameTolerance(e, tol) * kDegPerRad;
}

// The position of p on segment s, when p lies within tol of it.
bool NearSegment(const ArrangementCurve& s, Vec2 p, double tol, double& u) {
  const Vec2 d = Sub(s.b, s.a);
  const double dd = Dot(d, d);
  double t = dd > 0 ? Dot(Sub(p, s.a), d) / dd : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const Vec2 q{s.a.x + t * d.x, s.a.y + t * d.y};
  if (Length(Sub(p, q)) > tol) return false;
  u = t;
  return true;
}

// The position of p on arc e, when p lies within tol of it.
bool NearArc(const ArrangementCurve& e, Vec2 p, double tol, double& u) {
  const Vec2 q = ToUnitFrame(e, p);
  const double rho = Length(q);
  if (std::fabs(rho - 1.0) > FrameTolerance(e, tol)) return false;
  return ArcPosition(e, VecAngleDeg(q.x, q.y), AngleTolerance(e, tol), u);
}

bool NearCurve(const ArrangementCurve& e, Vec2 p, double tol, double& u) {
  return e.segment ? NearSegment(e, p, tol, u) : NearArc(e, p, tol, u);
}

// The ends of open curve i that lie on curve j.
void EndsOn(const ArrangementCurve& ci, const ArrangementCurve& cj, double tol, bool swapped,
            std::vector<CurveMeeting>& out) {
  if (ci.Closed()) return;
  for (const double ui : {0.0, ci.End()}) {
    const Vec2 p =
        ui == 0.0 ? (ci.segment ? ci.a : ci.PointAt(0)) : (ci.segment ? ci.b : ci.PointAt(ui));
    double uj = 0;
    if (!NearCurve(cj, p, tol, uj)) continue;
    out.push_back(swapped ? CurveMeeting{uj, ui, p} : CurveMeeting{ui, uj, p});
  }
}

void CrossSegments(const ArrangementCurve& s1, const ArrangementCurve& s2, double tol,
                   std::vector<CurveMeeting>& out) {
  const int o1 = Orient(s1.a, s1.b, s2.a);
  const int o2 = Orient(s1.a, s1.b, s2.b);
  const int o3 = Orient(s2.a, s2.b, s1.a);
  const int o4 = Orient(s2.a, s2.b, s1.b);
  if (o1 * o2 >= 0 || o3 * o4 >= 0) return;
  const Vec2 d1 = Sub(s1.b, s1.a);
  const Vec2 d2 = Sub(s2.b, s2.a);
  const Vec2 w = Sub(s2.a, s1.a);
  const double den = Cross(d1, d2);
  // Segments that run along each other (a wall drawn twice, turned by an angle that leaves
  // its ends a rounding off the line) meet where an end of one lies on the other; a crossing
  // of two lines this close to parallel is no point at all, and placing one would order the
  // pieces of both wrongly.
  if (std::fabs(den) <= kNearlyParallel * Length(d1) * Length(d2)) return;
  const double t = std::clamp(Cross(w, d2) / den, 0.0, 1.0);
  const double s = std::clamp(Cross(w, d1) / den, 0.0, 1.0);
  // Each coordinate from the segment along which it changes least: an axis-parallel segment
  // gives its constant coordinate exactly.
  const double l1 = Length(d1);
  const double l2 = Length(d2);
  Vec2 p;
  p.x = std::fabs(d1.x) * l2 <= std::fabs(d2.x) * l1 ? s1.a.x + t * d1.x : s2.a.x + s * d2.x;
  p.y = std::fabs(d1.y) * l2 <= std::fabs(d2.y) * l1 ? s1.a.y + t * d1.y : s2.a.y + s * d2.y;
  // A point that the rounding put off either segment is no crossing of theirs.
  double u = 0;
  if (!NearSegment(s1, p, tol, u) || !NearSegment(s2, p, tol, u)) return;
  out.push_back({t, s, p});
}

void CrossSegmentArc(const ArrangementCurve& s, const ArrangementCurve& e, double tol, bool swapped,
                     std::vector<CurveMeeting>& out) {
  const Vec2 A = ToUnitFrame(e, s.a);
  const Vec2 B = ToUnitFrame(e, s.b);
  const Vec2 D = Sub(B, A);
  const double dd = Dot(D, D);
  const double len = Length(Sub(s.b, s.a));
  if (!(dd > 0) || !(len > 0)) return;
  const double tolF = FrameTolerance(e, tol);
  const double foot = -Dot(A, D) / dd;
  const Vec2 F{A.x + foot * D.x, A.y + foot * D.y};
  const double dist = Length(F);
  double roots[2];
  int32_t n = 0;
  if (dist > 1.0 + tolF) return;
  if (dist >= 1.0 - tolF) {
    roots[n++] = foot;  // touching
  } else {
    const double h = std::sqrt((1.0 - dist) * (1.0 + dist) / dd);
    roots[n++] = foot - h;
    roots[n++] = foot + h;
  }
  const double lenTol = tol / len;
  for (int32_t k = 0; k < n; ++k) {
    double t = roots[k];
    if (t < -lenTol || t > 1.0 + lenTol) continue;
    t = std::clamp(t, 0.0, 1.0);
    const Vec2 q{A.x + t * D.x, A.y + t * D.y};
    double u = 0;
    if (!ArcPosition(e, VecAngleDeg(q.x, q.y), AngleTolerance(e, tol), u)) continue;
    const Vec2 p{s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
    out.push_back(swapped ? CurveMeeting{u, t, p} : CurveMeeting{t, u, p});
  }
}

// Adds the meeting at point p of arcs e1 and e2, when p lies on both.
void MeetAt(const ArrangementCurve& e1, const ArrangementCurve& e2, Vec2 p, double tol,
            std::vector<CurveMeeting>& out) {
  double u1 = 0;
  double u2 = 0;
  const Vec2 q1 = ToUnitFrame(e1, p);
  const Vec2 q2 = ToUnitFrame(e2, p);
  if (!ArcPosition(e1, VecAngleDeg(q1.x, q1.y), AngleTolerance(e1, tol), u1)) return;
  if (!ArcPosition(e2, VecAngleDeg(q2.x, q2.y), AngleTolerance(e2, tol), u2)) return;
  out.push_back({u1, u2, p});
}

void CrossCircles(const ArrangementCurve& e1, const ArrangementCurve& e2, double tol,
                  std::vector<CurveMeeting>& out) {
  const Vec2 w = Sub(e2.c, e1.c);
  const double d = Length(w);
  const double r1 = e1.r;
  const double r2 = e2.r;
  if (!(d > 0) || d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol) return;
  const double a = (d * d + (r1 - r2) * (r1 + r2)) / (2 * d);
  const double h2 = (r1 - a) * (r1 + a);
  const Vec2 base{e1.c.x + a * w.x / d, e1.c.y + a * w.y / d};
  if (std::fabs(d - (r1 + r2)) <= tol || std::fabs(d - std::fabs(r1 - r2)) <= tol || h2 <= 0) {
    MeetAt(e1, e2, base, tol, out);
    return;
  }
  const double h = std::sqrt(h2);
  MeetAt(e1, e2, {base.x - h * w.y / d, base.y + h * w.x / d}, tol, out);
  MeetAt(e1, e2, {base.x + h * w.y / d, base.y - h * w.x / d}, tol, out);
}

// The unit frame of an ellipse (see ToUnitFrame) with its rotation worked out once: the same
// arithmetic as ToUnitFrame, so the same point to the bit, for every point of a search.
class UnitFrame {
 public:
  explicit UnitFrame(const ArrangementCurve& e) : e_(e) {
    RotatePointDeg(cos_, sin_, 1, 0, 0, 0, -e.ka);
  }
  Vec2 Of(Vec2 p) const {
    const double dx = p.x - e_.c.x;
    const double dy = p.y - e_.c.y;
    const double x = 0.0 + cos_ * (dx - 0.0) - sin_ * (dy - 0.0);
    const double y = 0.0 + sin_ * (dx - 0.0) + cos_ * (dy - 0.0);
    return {x / e_.r, y / (e_.r * e_.he)};
  }

 private:
  const ArrangementCurve& e_;
  double cos_ = 1;
  double sin_ = 0;
};

// The point of ellipse e at parameter angle phi; `tilt` is e's tilt turned once for all points.
Vec2 EllipseSample(const ArrangementCurve& e, const EllipseTilt& tilt, double phi) {
  Vec2 p;
  EllipsePointTiltedDeg(p.x, p.y, e.c.x, e.c.y, e.r, e.he, tilt, phi);
  return p;
}

// Ellipses that are not both circles: the parameter of e2 where its point crosses e1, found by
// sampling e2 (its points `samples2`, taken every 360 / kEllipseSamples degrees) and halving the
// intervals where the side changes.
void CrossEllipses(const ArrangementCurve& e1, const ArrangementCurve& e2,
                   const std::vector<Vec2>& samples2, double tol, std::vector<CurveMeeting>& out) {
  const UnitFrame frame1(e1);
  const EllipseTilt tilt2 = EllipseTiltDeg(e2.ka);
  auto sideOf = [&](Vec2 p) {
    const Vec2 q = frame1.Of(p);
    return Dot(q, q) - 1.0;
  };
  const double step = 360.0 / kEllipseSamples;
  double prev = sideOf(samples2[0]);
  for (int32_t k = 1; k <= kEllipseSamples; ++k) {
    const double hi = k * step;
    const double cur = sideOf(samples2[static_cast<size_t>(k)]);
    if ((prev < 0) != (cur < 0)) {
      double lo = hi - step;
      double up = hi;
      const bool loInside = prev < 0;
      for (int32_t m = 0; m < kBisections; ++m) {
        const double mid = 0.5 * (lo + up);
        if ((sideOf(EllipseSample(e2, tilt2, mid)) < 0) == loInside) {
          lo = mid;
        } else {
          up = mid;
        }
      }
      MeetAt(e1, e2, EllipseSample(e2, tilt2, 0.5 * (lo + up)), tol, out);
    }
    prev = cur;
  }
}

// The sample points of the crossing search along ellipse e: parameters 0, step, … 360.
std::vector<Vec2> EllipseSamples(const ArrangementCurve& e) {
  std::vector<Vec2> points(kEllipseSamples + 1);
  const double step = 360.0 / kEllipseSamples;
  const EllipseTilt tilt = EllipseTiltDeg(e.ka);
  for (int32_t k = 0; k <= kEllipseSamples; ++k) {
    points[static_cast<size_t>(k)] = EllipseSample(e, tilt, k * step);
  }
  return points;
}

}  // namespace

Vec2 ArrangementCurve::PointAt(double u) const {
  if (segment) return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
  Vec2 p;
  EllipsePointDeg(p.x, p.y, c.x, c.y, r, he, ka, sa + u);
  return p;
}

Vec2 ArrangementCurve::TangentAt(double u) const {
  if (segment) return Sub(b, a);
  // The derivative of the ellipse point is the point of the centred ellipse 90 degrees on.
  Vec2 t;
  EllipsePointDeg(t.x, t.y, 0, 0, r, he, ka, sa + u + 90.0);
  return t;
}

double ArrangementCurve::CurvatureAt(double u) const {
  if (segment) return 0;
  const double speed = Length(TangentAt(u));
  return r * r * he / (speed * speed * speed);
}

void ArrangementCurve::Box(double& minx, double& miny, double& maxx, double& maxy) const {
  if (segment) {
    minx = std::min(a.x, b.x);
    maxx = std::max(a.x, b.x);
    miny = std::min(a.y, b.y);
    maxy = std::max(a.y, b.y);
    return;
  }
  double cs = 0;
  double sn = 0;
  RotatePointDeg(cs, sn, 1, 0, 0, 0, ka);
  const double hx = std::hypot(r * cs, r * he * sn);
  const double hy = std::hypot(r * sn, r * he * cs);
  minx = c.x - hx;
  maxx = c.x + hx;
  miny = c.y - hy;
  maxy = c.y + hy;
}

const std::vector<Vec2>& EllipseSampleTable::Of(const ArrangementCurve& curve, int32_t index) {
  std::vector<Vec2>& points = points_[static_cast<size_t>(index)];
  if (points.empty()) points = EllipseSamples(curve);
  return points;
}

void MeetCurves(const ArrangementCurve& ci, const ArrangementCurve& cj, double tol,
                std::vector<CurveMeeting>& out) {
  EllipseSampleTable samples(2);
  MeetCurves(ci, cj, tol, out, samples, 1);
}

void MeetCurves(const ArrangementCurve& ci, const ArrangementCurve& cj, double tol,
                std::vector<CurveMeeting>& out, EllipseSampleTable& samples, int32_t j) {
  if (ci.segment && cj.segment) {
    CrossSegments(ci, cj, tol, out);
  } else if (ci.segment) {
    CrossSegmentArc(ci, cj, tol, false, out);
  } else if (cj.segment) {
    CrossSegmentArc(cj, ci, tol, true, out);
  } else if (IsCircle(ci) && IsCircle(cj)) {
    CrossCircles(ci, cj, tol, out);
  } else {
    CrossEllipses(ci, cj, samples.Of(cj, j), tol, out);
  }
  EndsOn(ci, cj, tol, false, out);
  EndsOn(cj, ci, tol, true, out);
}

}  // namespace qz58

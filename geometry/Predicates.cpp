#include "geometry/Predicates.h"

#include <algorithm>
#include <cmath>

#include "geometry/ErrorFree.h"
#include "geometry/Tolerance.h"

namespace qz58 {

namespace {

// Relative error bound of the filtered orientation (Shewchuk, "Adaptive precision
// floating-point arithmetic and fast robust geometric predicates", 1997): (3 + 16u)·u with
// u = 2^-53.
constexpr double kUnit = 1.1102230246251565e-16;
constexpr double kOrientBound = (3.0 + 16.0 * kUnit) * kUnit;

// The determinant of the orientation in floating point, and a bound on its error.
void OrientFiltered(Vec2 a, Vec2 b, Vec2 c, double& det, double& bound) {
  const double left = (a.x - c.x) * (b.y - c.y);
  const double right = (a.y - c.y) * (b.x - c.x);
  det = left - right;
  bound = kOrientBound * (std::fabs(left) + std::fabs(right));
}

int SignOf(double v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

double Tolerance(double scale) {
  return kEps * scale;
}

// The boxes of a–b and c–d, grown by tol, overlap.
bool BoxesOverlap(Vec2 a, Vec2 b, Vec2 c, Vec2 d, double tol) {
  return std::min(a.x, b.x) - tol <= std::max(c.x, d.x) &&
         std::min(c.x, d.x) - tol <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) - tol <= std::max(c.y, d.y) &&
         std::min(c.y, d.y) - tol <= std::max(a.y, b.y);
}

// Where p lies relative to the line through a and b: its distance from the line and its
// position along it, both in lengths, measured from a.
struct LinePosition {
  double distance = 0;
  double along = 0;
  double length = 0;
};

LinePosition PositionOnLine(Vec2 p, Vec2 a, Vec2 b) {
  LinePosition pos;
  const double ux = b.x - a.x;
  const double uy = b.y - a.y;
  const double wx = p.x - a.x;
  const double wy = p.y - a.y;
  pos.length = std::sqrt(ux * ux + uy * uy);
  if (pos.length == 0) {
    pos.distance = std::sqrt(wx * wx + wy * wy);
    return pos;
  }
  pos.distance = Orient(a, b, p) == 0 ? 0.0 : std::fabs(ux * wy - uy * wx) / pos.length;
  pos.along = (ux * wx + uy * wy) / pos.length;
  return pos;
}

// fl(p − q) is the exact difference (its rounding error is zero).
bool DifferenceIsExact(double p, double q) {
  const DoublePair d = TwoDifference(p, q);
  return std::isfinite(d.hi) && d.lo == 0;
}

}  // namespace

bool ProperlyCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const int o1 = Orient(a, b, c);
  const int o2 = Orient(a, b, d);
  if (o1 * o2 >= 0) return false;
  const int o3 = Orient(c, d, a);
  const int o4 = Orient(c, d, b);
  return o3 * o4 < 0;
}

int OrientExactly(Vec2 a, Vec2 b, Vec2 c) {
  return TwiceSignedArea(a, b, c).Sign();
}

Expansion TwiceSignedArea(Vec2 a, Vec2 b, Vec2 c) {
  Expansion e;
  AddTwiceSignedArea(e, a, b, c);
  return e;
}

void AddTwiceSignedArea(Expansion& out, Vec2 a, Vec2 b, Vec2 c) {
  out.Clear();
  // Points close to each other (nearly always the case) have exact coordinate differences;
  // then two exact products give the determinant. Otherwise it is multiplied out into
  // products of the coordinates themselves.
  const double ux = b.x - a.x;
  const double uy = b.y - a.y;
  const double wx = c.x - a.x;
  const double wy = c.y - a.y;
  if (DifferenceIsExact(b.x, a.x) && DifferenceIsExact(b.y, a.y) && DifferenceIsExact(c.x, a.x) &&
      DifferenceIsExact(c.y, a.y)) {
    out.AddProduct(ux, wy);
    out.AddProduct(-uy, wx);
    return;
  }
  // (bx − ax)(cy − ay) − (by − ay)(cx − ax), multiplied out into products of coordinates.
  out.AddProduct(a.x, b.y);
  out.AddProduct(-a.x, c.y);
  out.AddProduct(-a.y, b.x);
  out.AddProduct(a.y, c.x);
  out.AddProduct(b.x, c.y);
  out.AddProduct(-b.y, c.x);
}

bool SamePoint(Vec2 p, Vec2 q, double scale) {
  return std::fabs(q.x - p.x) / scale <= kEps && std::fabs(q.y - p.y) / scale <= kEps;
}

bool PointTouchesSegment(Vec2 p, Vec2 a, Vec2 b, double scale) {
  const double tol = Tolerance(scale);
  if (p.x < std::min(a.x, b.x) - tol || p.x > std::max(a.x, b.x) + tol ||
      p.y < std::min(a.y, b.y) - tol || p.y > std::max(a.y, b.y) + tol) {
    return false;
  }
  const LinePosition pos = PositionOnLine(p, a, b);
  if (pos.length == 0) return SamePoint(p, a, scale);
  return pos.distance <= tol && -tol <= pos.along && pos.along <= pos.length + tol;
}

bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d, double scale) {
  if (!BoxesOverlap(a, b, c, d, Tolerance(scale))) return false;
  return PointTouchesSegment(c, a, b, scale) || PointTouchesSegment(d, a, b, scale) ||
         PointTouchesSegment(a, c, d, scale) || PointTouchesSegment(b, c, d, scale) ||
         ProperlyCross(a, b, c, d);
}

bool DiagonalMeetsEdge(Vec2 a, Vec2 b, Vec2 e1, Vec2 e2, double scale) {
  const double tol = Tolerance(scale);
  if (!BoxesOverlap(a, b, e1, e2, tol)) return false;
  // Points more than four times the tolerance apart in a coordinate are not the same point; that
  // is decided without SamePoint's divisions (for a positive scale, where the product
  // kEps · scale is within rounding of the quotient's bound).
  const double apart = 4 * tol;
  const auto same = [&](Vec2 p, Vec2 q) {
    if (scale > 0 && (std::fabs(q.x - p.x) > apart || std::fabs(q.y - p.y) > apart)) return false;
    return SamePoint(p, q, scale);
  };
  const int shared = same(e1, a) + same(e1, b) + same(e2, a) + same(e2, b);
  // An edge with one end at a or b only shares that end; two coinciding ends mean the edge
  // lies on the diagonal (or the diagonal has no length).
  if (shared == 1) return false;
  if (shared >= 2) return true;
  if (PointTouchesSegment(e1, a, b, scale) || PointTouchesSegment(e2, a, b, scale)) return true;
  if (ProperlyCross(a, b, e1, e2)) {
    // A crossing at a or b (the edge passes within the tolerance of an end) is passed.
    const double ux = b.x - a.x;
    const double uy = b.y - a.y;
    const double vx = e2.x - e1.x;
    const double vy = e2.y - e1.y;
    const double denom = ux * vy - uy * vx;
    const double lambda = ((e1.x - a.x) * vy - (e1.y - a.y) * vx) / denom;
    const bool atA = std::fabs(lambda * ux) <= tol && std::fabs(lambda * uy) <= tol;
    const bool atB = std::fabs((lambda - 1) * ux) <= tol && std::fabs((lambda - 1) * uy) <= tol;
    return !(atA || atB);
  }
  // An edge lying on the diagonal's line and reaching past both of its ends.
  const LinePosition p1 = PositionOnLine(e1, a, b);
  const LinePosition p2 = PositionOnLine(e2, a, b);
  if (p1.length > 0 && p1.distance <= tol && p2.distance <= tol) {
    return std::min(p1.along, p2.along) < 0 && std::max(p1.along, p2.along) > p1.length;
  }
  return false;
}

namespace {

bool Equal(Vec2 p, Vec2 q) {
  return p.x == q.x && p.y == q.y;
}

// p lies on the closed segment a–b, exactly.
bool OnClosedSegment(Vec2 p, Vec2 a, Vec2 b) {
  return Orient(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

}  // namespace

bool DiagonalMeetsEdgeExactly(Vec2 a, Vec2 b, Vec2 e1, Vec2 e2) {
  const bool e1a = Equal(e1, a);
  const bool e1b = Equal(e1, b);
  const bool e2a = Equal(e2, a);
  const bool e2b = Equal(e2, b);
  const int shared = e1a + e1b + e2a + e2b;
  if (shared >= 2) return true;
  if (shared == 1) {
    // Sharing one end, the edge meets the diagonal elsewhere only by running along it.
    const Vec2 other = (e1a || e1b) ? e2 : e1;
    const Vec2 far = (e1a || e2a) ? b : a;
    return OnClosedSegment(other, a, b) || OnClosedSegment(far, e1, e2);
  }
  const int o1 = Orient(a, b, e1);
  const int o2 = Orient(a, b, e2);
  const int o3 = Orient(e1, e2, a);
  const int o4 = Orient(e1, e2, b);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && OnClosedSegment(e1, a, b)) || (o2 == 0 && OnClosedSegment(e2, a, b)) ||
         (o3 == 0 && OnClosedSegment(a, e1, e2)) || (o4 == 0 && OnClosedSegment(b, e1, e2));
}

double TwiceSignedAreaEstimate(Vec2 a, Vec2 b, Vec2 c, double& error) {
  double det = 0;
  OrientFiltered(a, b, c, det, error);
  return det;
}

bool EarAreaTestHolds(Vec2 prev, Vec2 v, Vec2 next, const Expansion& outline) {
  const double approx = outline.Estimate();
  return EarAreaTestHolds(prev, v, next, approx, 4 * kUnit * std::fabs(approx),
                          [&] { return outline; });
}

bool EarAreaTestHolds(Vec2 prev, Vec2 v, Vec2 next, double approx, double error,
                      const std::function<Expansion()>& exact) {
  double det = 0;
  double bound = 0;
  OrientFiltered(prev, v, next, det, bound);
  const bool triangleSignKnown = det > bound || -det > bound;
  const int triangleSign = triangleSignKnown ? SignOf(det) : TwiceSignedArea(prev, v, next).Sign();
  // A triangle of no area leaves the outline's area as it is.
  if (triangleSign == 0) return true;
  if (std::fabs(approx) > error) {
    // The outline's sign is known: a triangle turning the other way fails; one turning the
    // same way holds while it is not larger than the outline.
    if (triangleSign != SignOf(approx)) return false;
    if (triangleSignKnown) {
      const double outlineLow = std::fabs(approx) - error;
      const double outlineHigh = std::fabs(approx) + error;
      if (std::fabs(det) + bound < 0.5 * outlineLow) return true;
      if (std::fabs(det) - bound > 2.0 * outlineHigh) return false;
    }
  }
  // Decided exactly: |t| + |outline − t| = |outline| holds when t and outline − t do not have
  // opposite signs.
  Expansion rest = exact();
  rest.Subtract(TwiceSignedArea(prev, v, next));
  const int restSign = rest.Sign();
  return restSign == 0 || restSign == triangleSign;
}

}  // namespace qz58

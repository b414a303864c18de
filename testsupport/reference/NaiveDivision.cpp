/*
 * Divides a closed outline into triangles by cutting one ear per pass. Each pass rebuilds the
 * remaining list W from the working copy and rates every vertex with EarAngle. It zeroes the
 * rating of a vertex whose diagonal crosses an edge or whose triangle fails an area balance, then
 * hands W to CutBestEar, which clears that vertex in the copy and emits its line and triangle.
 * Crossings use slopes and intercepts, and areas use shoelace sums on the raw coordinates.
 */
#include "NaiveDivision.h"

#include <algorithm>
#include <cmath>

#include "ReferenceDivisionPass.h"
#include "geometry/Division.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

// Each coordinate difference is divided by scale before the kEps test, so with scale 100 two
// points 0.5 apart in x match only if kEps is at least 0.005.
bool Same(double x1, double y1, double x2, double y2, double scale) {
  return std::fabs(x2 - x1) / scale <= kEps && std::fabs(y2 - y1) / scale <= kEps;
}

// Line crossing with slopes and intercepts taken on the plain coordinates.
int32_t PlainLineCross(double& ox, double& oy, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4) {
  // A span within kEps counts as vertical, so its slope is never formed; two vertical lines give 0
  // even when they overlap.
  const bool v1 = std::fabs(x2 - x1) <= kEps;
  const bool v2 = std::fabs(x4 - x3) <= kEps;
  if (v1 && v2) return 0;
  if (v1) {
    const double m2 = (y4 - y3) / (x4 - x3);
    ox = x1;
    oy = (x1 - x3) * m2 + y3;
  } else if (v2) {
    const double m1 = (y2 - y1) / (x2 - x1);
    ox = x3;
    oy = (x3 - x1) * m1 + y1;
  } else {
    const double m1 = (y2 - y1) / (x2 - x1);
    const double b1 = y1 - m1 * x1;
    const double m2 = (y4 - y3) / (x4 - x3);
    const double b2 = y3 - m2 * x3;
    // Slopes within kEps count as parallel; the result is 0 and ox, oy stay untouched.
    if (std::fabs(m1 - m2) <= kEps) return 0;
    ox = (b2 - b1) / (m1 - m2);
    oy = m1 * ox + b1;
  }
  // 1 when the crossing lies on both segments, 2 when the lines cross outside either one; d is
  // discarded.
  double d = 0;
  return WithinSegment(d, x1, y1, x2, y2, ox, oy) && WithinSegment(d, x3, y3, x4, y4, ox, oy) ? 1
                                                                                              : 2;
}

// W repeats its first entry at the end, so each edge is summed once; the absolute value removes
// the dependence on direction.
double PlainPolygonArea(const std::vector<T1paField>& pts) {
  double s = 0;
  for (size_t k = 1; k < pts.size(); ++k) {
    s += pts[k].x * pts[k - 1].y - pts[k - 1].x * pts[k].y;
  }
  return std::fabs(s) * 0.5;
}

double PlainTriangleArea(double x1, double y1, double x2, double y2, double x3, double y3) {
  return std::fabs((x2 * y1 - x1 * y2) + (x3 * y2 - x2 * y3) + (x1 * y3 - x3 * y1)) * 0.5;
}

bool PlainDiagonalCrosses(const std::vector<T1paField>& W, double scale, double ax, double ay,
                          double bx, double by) {
  for (size_t k = 0; k + 1 < W.size(); ++k) {
    const T1paField& e1 = W[k];
    const T1paField& e2 = W[k + 1];
    double ox = 0;
    double oy = 0;
    const int32_t r = PlainLineCross(ox, oy, ax, ay, bx, by, e1.x, e1.y, e2.x, e2.y);
    if (r == 1) {
      if (Same(ox, oy, ax, ay, scale) || Same(ox, oy, bx, by, scale)) continue;
      return true;
    }
    if (r == 2) continue;
    // For a parallel edge, an edge sharing exactly one end with the diagonal is adjacent and
    // passes. Otherwise the edge ends are rotated about a so that the diagonal runs along the x
    // axis, and an end on that axis between a and b means an overlap.
    const int shared = Same(e1.x, e1.y, ax, ay, scale) + Same(e1.x, e1.y, bx, by, scale) +
                       Same(e2.x, e2.y, ax, ay, scale) + Same(e2.x, e2.y, bx, by, scale);
    if (shared == 1) continue;
    const double phi = VecAngleDeg(bx - ax, by - ay);
    double bRx = 0;
    double bRy = 0;
    RotatePointDeg(bRx, bRy, bx, by, ax, ay, -phi);
    for (const T1paField* e : {&e1, &e2}) {
      double ex = 0;
      double ey = 0;
      RotatePointDeg(ex, ey, e->x, e->y, ax, ay, -phi);
      if (std::fabs(ey - ay) / scale <= kEps && ax - kEps <= ex && ex <= bRx + kEps) return true;
    }
  }
  return false;
}

bool PlainCutOneEar(int32_t c, double scale, std::vector<T1paField>& copy,
                    std::vector<T1paField>& W, int32_t& nLines, int32_t& nTris,
                    std::vector<T2pField>& lines, std::vector<T3pField>& tris) {
  const double total = PlainPolygonArea(W);
  for (int32_t i = 0; i + 1 < c; ++i) {
    // W[c-1] repeats W[0], so vertex 0 takes W[c-2] as its predecessor.
    const T1paField& prev = W[i == 0 ? c - 2 : i - 1];
    const T1paField& next = W[i + 1];
    W[i].a = EarAngle(prev, W[i], next);
    if (W[i].a == 0) continue;
    if (PlainDiagonalCrosses(W, scale, prev.x, prev.y, next.x, next.y)) {
      W[i].a = 0;
      continue;
    }
    std::vector<T1paField> rest;
    for (int32_t k = 0; k + 1 < c; ++k) {
      if (k != i) rest.push_back(W[k]);
    }
    rest.push_back(rest.front());
    const double sum =
        PlainTriangleArea(prev.x, prev.y, W[i].x, W[i].y, next.x, next.y) + PlainPolygonArea(rest);
    // The triangle plus the outline without vertex i must give the total within kEps·scale². For
    // the square (0,0),(1,0),(1,1),(0,1) with i at (1,0), 0.5 + 0.5 = 1 holds. At a reflex vertex
    // the rest grows by the triangle, so the sum exceeds the total and the rating is zeroed.
    if (std::fabs(sum - total) / scale / scale > kEps) W[i].a = 0;
  }
  // copy.size() serves as n, so any present vertex can be cleared; the result is false when
  // CutBestEar finds nothing to cut.
  return CutBestEar(static_cast<int32_t>(copy.size()), c, copy, W, nLines, nTris, lines, tris);
}

}  // namespace

bool NaiveDividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                        const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                        std::vector<T3pField>& tris) {
  // n is capped at the point count; a negative n falls to the n < 4 return.
  n = std::min<int32_t>(n, static_cast<int32_t>(pts.size()));
  nLines = 0;
  nTris = 0;
  if (n < 4) return true;
  std::vector<T1paField> copy(pts.begin(), pts.begin() + n);
  // mode 1 marks a vertex as present, and a cut sets it to 0.
  for (T1paField& p : copy) p.mode = 1;
  std::vector<T1paField> W;
  while (true) {
    RebuildRemaining(n, copy, W);
    const int32_t c = static_cast<int32_t>(W.size());
    // c counts the closing entry, so 4 means a triangle remains; a pentagon (c = 6) takes two cuts
    // here and then the final triangle.
    if (c <= 4) break;
    // A pass without a cut changes nothing, so the passes after it would cut nothing either.
    if (!PlainCutOneEar(c, scale, copy, W, nLines, nTris, lines, tris)) return true;
  }
  // The result is true even when a pass above returned early because it found no ear.
  if (W.size() == 4) EmitTriangle(tris, nTris, W[0], W[1], W[2]);
  return true;
}

}  // namespace qz58

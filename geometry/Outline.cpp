#include "geometry/Outline.h"

#include <algorithm>
#include <cmath>

#include "geometry/Predicates.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

int32_t Limit(int32_t n, size_t size) {
  return std::clamp<int64_t>(n, 0, static_cast<int64_t>(std::min<size_t>(size, INT32_MAX)));
}

Vec2 At(const T1paField& p) {
  return {p.x, p.y};
}

// Two directions are in line when they differ by 0 or 180 degrees within the tolerance.
bool InLine(double t) {
  return std::fabs(t) <= kEps || std::fabs(t - 180) <= kEps;
}

double DirectionDeg(const T1paField& from, const T1paField& to) {
  return VecAngleDeg(to.x - from.x, to.y - from.y);
}

void CopyXY(T1paField& to, const T1paField& from) {
  to.x = from.x;
  to.y = from.y;
}

// A sum with a running compensation (Neumaier): within a few rounding units of the exact sum
// of its terms, whatever their order and cancellation.
class CompensatedSum {
 public:
  void Add(double x) {
    const double t = sum_ + x;
    compensation_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
  }
  double Value() const { return sum_ + compensation_; }

 private:
  double sum_ = 0;
  double compensation_ = 0;
};

}  // namespace

int32_t SimplifyPolygon(int32_t n, const std::vector<T1paField>& pts, double scale,
                        std::vector<T1paField>& out) {
  n = Limit(n, pts.size());
  if (n == 0) return 0;
  if (out.size() < static_cast<size_t>(n) + 1) out.resize(static_cast<size_t>(n) + 1);
  CopyXY(out[0], pts[0]);
  int32_t m = 1;
  T1paField prev = pts[0];  // the last kept point
  double dir = 0;           // the direction of the last kept segment, in degrees
  for (int32_t k = 1; k < n; ++k) {
    T1paField cur = pts[k];
    if (SamePoint(At(cur), At(prev), scale)) continue;
    if (m == 1) {
      CopyXY(out[1], cur);
      m = 2;
    } else {
      const double t = NormalizeDeg(DirectionDeg(prev, cur) - dir);
      if (!InLine(t)) {
        CopyXY(out[m++], cur);
      } else {
        // Straight on or straight back: the new point replaces the last kept one.
        CopyXY(out[m - 1], cur);
        if (SamePoint(At(cur), At(out[m - 2]), scale)) {
          // Run straight back onto the point before: that point goes too.
          --m;
          if (m > 1) {
            cur = out[m - 1];
            prev = out[m - 2];
          }
        }
      }
    }
    dir = DirectionDeg(prev, cur);
    prev = cur;
  }
  // Close the outline.
  if (m > 1 && !SamePoint(At(out[m - 1]), At(out[0]), scale)) {
    CopyXY(out[m], out[0]);
    ++m;
  }
  // The last vertex, in line with its neighbours.
  if (m > 2) {
    const double t =
        NormalizeDeg(DirectionDeg(out[m - 2], out[m - 3]) - DirectionDeg(out[m - 1], out[m - 2]));
    if (InLine(t)) {
      CopyXY(out[m - 2], out[m - 1]);
      --m;
    }
  }
  // The start vertex, at most twice: the outline then starts and ends at its last vertex.
  for (int round = 0; round < 2 && m > 1; ++round) {
    const double t =
        NormalizeDeg(DirectionDeg(out[m - 1], out[m - 2]) - DirectionDeg(out[0], out[1]));
    if (!InLine(t)) break;
    --m;
    CopyXY(out[0], out[m - 1]);
  }
  return m;
}

Expansion TwiceSignedPolygonArea(int32_t n, const std::vector<T1paField>& pts) {
  n = Limit(n, pts.size());
  Expansion sum;
  for (int32_t k = 1; k < n; ++k) {
    sum.AddProduct(pts[k - 1].x, pts[k].y);
    sum.AddProduct(-pts[k].x, pts[k - 1].y);
  }
  return sum;
}

bool WithinComputableExtent(int32_t n, const std::vector<T1paField>& pts) {
  n = Limit(n, pts.size());
  if (n == 0) return true;
  double minX = pts[0].x;
  double maxX = pts[0].x;
  double minY = pts[0].y;
  double maxY = pts[0].y;
  for (int32_t k = 0; k < n; ++k) {
    const T1paField& p = pts[k];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // A cross product of two differences is a difference of two such products; the factor 8
  // leaves room for the sums the tests build from them.
  const double extent = std::max(maxX - minX, maxY - minY);
  return std::isfinite(8 * extent * extent);
}

double PolygonArea(int32_t n, const std::vector<T1paField>& pts) {
  return std::fabs(TwiceSignedPolygonArea(n, pts).Estimate()) * 0.5;
}

void TrianglesCentroid(int32_t n, const std::vector<T3pField>& tris, double& gx, double& gy,
                       double& area) {
  n = Limit(n, tris.size());
  gx = 0;
  gy = 0;
  area = 0;
  // The areas are summed exactly and rounded once, so the total does not depend on the order
  // of the triangles nor on how large their products of coordinates are. The first moments are
  // taken about a point of the figure (the first corner), where the corners' offsets keep the
  // digits of the figure's size, and summed with a running compensation.
  Expansion twiceArea;
  Expansion triangle;
  CompensatedSum momentX;
  CompensatedSum momentY;
  const double ox = n > 0 ? tris[0].x1 : 0;
  const double oy = n > 0 ? tris[0].y1 : 0;
  for (int32_t k = 0; k < n; ++k) {
    const T3pField& t = tris[k];
    AddTwiceSignedArea(triangle, {t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3});
    if (triangle.Sign() < 0) triangle.Negate();
    twiceArea.Add(triangle);
    // Three times the centroid's offset, weighted by twice the triangle's area.
    const double weight = triangle.Estimate();
    momentX.Add(weight * ((t.x1 - ox) + (t.x2 - ox) + (t.x3 - ox)));
    momentY.Add(weight * ((t.y1 - oy) + (t.y2 - oy) + (t.y3 - oy)));
  }
  const double twice = twiceArea.Rounded();
  const double exactArea = twice * 0.5;
  if (twice != 0) {
    gx = ox + momentX.Value() / (3 * twice);
    gy = oy + momentY.Value() / (3 * twice);
  }
  area = exactArea;
  if (area < 1e-10) {
    // Below the least area the centroid is scaled down with it, as dividing the moments by
    // that least area instead of the true one gives.
    area = 1e-10;
    gx = gx * exactArea / area;
    gy = gy * exactArea / area;
  }
}

}  // namespace qz58

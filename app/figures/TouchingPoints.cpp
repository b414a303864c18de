/*
 * Makes nearly touching rings touch exactly, using the chaining tolerance, and tests closed rings
 * exactly. JoinTouchingPoints first sorts all corners by x and moves each onto the first agreeing
 * leader corner within a sliding window, then writes the corners back and removes repeats. It then
 * inserts into each edge the corners that lie within tolerance of it. All functions here expect
 * rings whose last point repeats the first.
 */
#include "app/figures/TouchingPoints.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/figures/ChainTolerance.h"
#include "geometry/Predicates.h"

namespace qz58 {

namespace {

// Keeps the ring and the index so that merged coordinates can be written back.
struct Corner {
  double x;
  double y;
  size_t ring;
  size_t index;
};

// The tolerance in output coordinates at a point of the given output coordinates.
double ToleranceAt(double x, double y, double scale) {
  return ChainToleranceAt(std::max(std::fabs(x), std::fabs(y)) / scale) * scale;
}

bool Agree(double ax, double ay, double bx, double by, double scale) {
  return EndsAgree(ax / scale, ay / scale, bx / scale, by / scale);
}

// p lies within `tol` of the segment a–b, strictly between its ends.
bool NearEdge(Vec2 p, Vec2 a, Vec2 b, double tol) {
  const double ex = b.x - a.x;
  const double ey = b.y - a.y;
  const double length2 = ex * ex + ey * ey;
  if (!(length2 > 0)) return false;
  const double px = p.x - a.x;
  const double py = p.y - a.y;
  const double along = px * ex + py * ey;
  // The projection must fall strictly inside the edge, so the edge's own ends and points beyond
  // them never count.
  if (along <= 0 || along >= length2) return false;
  const double cross = ex * py - ey * px;
  // |cross| / length is the distance from the line. E.g. a=(0,0), b=(10,0), p=(5,0.3): cross=3, so
  // 9 <= tol²·100 needs tol >= 0.3.
  return cross * cross <= tol * tol * length2;
}

void DropRepeats(std::vector<T1paField>& closed) {
  std::vector<T1paField> kept;
  kept.reserve(closed.size());
  for (const T1paField& p : closed) {
    if (kept.empty() || kept.back().x != p.x || kept.back().y != p.y) kept.push_back(p);
  }
  // Keeping fewer than four points would leave under three corners plus the closing point, so such
  // a ring keeps its repeats.
  if (kept.size() >= 4) closed = std::move(kept);
}

}  // namespace

void JoinTouchingPoints(std::vector<std::vector<T1paField>>& polygons, double scale) {
  // Agree and ToleranceAt divide by scale, so a zero, negative or NaN scale changes nothing.
  if (!(scale > 0)) return;
  std::vector<Corner> corners;
  for (size_t r = 0; r < polygons.size(); ++r) {
    const std::vector<T1paField>& p = polygons[r];
    // The last point repeats the first, so it is left out here and restored from index 0
    // afterwards.
    for (size_t k = 0; k + 1 < p.size(); ++k) corners.push_back({p[k].x, p[k].y, r, k});
  }
  if (corners.empty()) return;
  std::sort(corners.begin(), corners.end(),
            [](const Corner& a, const Corner& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  // Each corner takes the coordinates of the first corner it agrees with (a corner that
  // agrees with none keeps its own); the window reaches the largest tolerance there is.
  const double reach = kChainToleranceCap * scale;
  std::vector<bool> leads(corners.size(), true);
  size_t low = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    while (corners[low].x < corners[i].x - reach) ++low;
    for (size_t j = low; j < i; ++j) {
      // Only leaders are compared, so a follower never passes on its copied coordinates and a
      // group cannot creep along a chain.
      if (!leads[j]) continue;
      if (corners[i].x == corners[j].x && corners[i].y == corners[j].y) break;
      if (Agree(corners[i].x, corners[i].y, corners[j].x, corners[j].y, scale)) {
        corners[i].x = corners[j].x;
        corners[i].y = corners[j].y;
        leads[i] = false;
        break;
      }
    }
  }
  for (const Corner& c : corners) {
    std::vector<T1paField>& p = polygons[c.ring];
    p[c.index].x = c.x;
    p[c.index].y = c.y;
    if (c.index == 0) p.back() = p.front();
  }
  for (std::vector<T1paField>& p : polygons) {
    if (!p.empty()) DropRepeats(p);
  }

  // Corners within the tolerance of an edge, not on it exactly, join it.
  std::vector<Vec2> points;
  for (const std::vector<T1paField>& p : polygons) {
    for (size_t k = 0; k + 1 < p.size(); ++k) points.push_back({p[k].x, p[k].y});
  }
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  for (std::vector<T1paField>& p : polygons) {
    if (p.size() < 4) continue;
    std::vector<T1paField> joined;
    joined.reserve(p.size());
    bool changed = false;
    for (size_t k = 0; k + 1 < p.size(); ++k) {
      const Vec2 a{p[k].x, p[k].y};
      const Vec2 b{p[k + 1].x, p[k + 1].y};
      joined.push_back(p[k]);
      // ToleranceAt depends on position, so the edge uses the larger value found at its two ends.
      const double tol = std::max(ToleranceAt(a.x, a.y, scale), ToleranceAt(b.x, b.y, scale));
      const double minY = std::min(a.y, b.y) - tol;
      const double maxY = std::max(a.y, b.y) + tol;
      std::vector<Vec2> near;
      // points is sorted by x, so only the edge's x-range widened by tol is scanned, with y
      // filtered by the band.
      auto it = std::lower_bound(points.begin(), points.end(), std::min(a.x, b.x) - tol,
                                 [](Vec2 q, double x) { return q.x < x; });
      for (; it != points.end() && it->x <= std::max(a.x, b.x) + tol; ++it) {
        if (it->y < minY || it->y > maxY) continue;
        if (Orient(a, b, *it) == 0) continue;  // on the edge exactly: the rings see it so
        if (NearEdge(*it, a, b, tol)) near.push_back(*it);
      }
      if (near.empty()) continue;
      // Sorting by distance from a makes the added corners follow in order along the edge from a
      // towards b.
      std::sort(near.begin(), near.end(), [a](Vec2 u, Vec2 v) {
        return std::fabs(u.x - a.x) + std::fabs(u.y - a.y) <
               std::fabs(v.x - a.x) + std::fabs(v.y - a.y);
      });
      for (const Vec2& q : near) joined.push_back(T1paField{q.x, q.y, 0, 0, 0});
      changed = true;
    }
    if (!changed) continue;
    // joined held every corner except the closing one, so the ring is closed again.
    joined.push_back(joined.front());
    p = std::move(joined);
  }
}

bool OnlyTouchesItself(const std::vector<T1paField>& closed) {
  const size_t n = closed.size() < 2 ? 0 : closed.size() - 1;
  std::vector<size_t> order(n);
  for (size_t k = 0; k < n; ++k) order[k] = k;
  auto minX = [&](size_t k) { return std::min(closed[k].x, closed[k + 1].x); };
  auto maxX = [&](size_t k) { return std::max(closed[k].x, closed[k + 1].x); };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return minX(a) < minX(b); });
  for (size_t i = 0; i < n; ++i) {
    const size_t e = order[i];
    const Vec2 a{closed[e].x, closed[e].y};
    const Vec2 b{closed[e + 1].x, closed[e + 1].y};
    // Edges are sorted by left x, so once an edge starts to the right of e's right end, no later
    // edge can reach e.
    for (size_t j = i + 1; j < n && minX(order[j]) <= maxX(e); ++j) {
      const size_t f = order[j];
      const Vec2 c{closed[f].x, closed[f].y};
      const Vec2 d{closed[f + 1].x, closed[f + 1].y};
      if (ProperlyCross(a, b, c, d)) return false;
    }
  }
  return true;
}

bool SameCorners(const std::vector<T1paField>& a, const std::vector<T1paField>& b) {
  if (a.size() != b.size() || a.size() < 2) return false;
  const size_t n = a.size() - 1;
  auto same = [](const T1paField& p, const T1paField& q) { return p.x == q.x && p.y == q.y; };
  // Each place where b meets a's first corner is tried as a start, read forwards and backwards.
  // E.g. a = P,Q,R,P and b = Q,R,P,Q match forwards at shift 2.
  for (size_t shift = 0; shift < n; ++shift) {
    if (!same(a[0], b[shift])) continue;
    bool forward = true;
    bool backward = true;
    for (size_t k = 0; k < n && (forward || backward); ++k) {
      forward = forward && same(a[k], b[(shift + k) % n]);
      backward = backward && same(a[k], b[(shift + n - k) % n]);
    }
    if (forward || backward) return true;
  }
  return false;
}

}  // namespace qz58

#include "geometry/RingEdgeIndex.h"

#include <algorithm>
#include <cmath>

namespace qz58 {

void RingEdgeIndex::Build(const std::vector<T1paField>& closed) {
  corners_.clear();
  corners_.reserve(closed.size());
  double right = 0;
  for (const T1paField& p : closed) {
    corners_.push_back({p.x, p.y});
    right = std::max(right, std::fabs(p.x));
  }
  rayEnd_ = 2 * right + 1;
  std::vector<SegmentTree::Segment> edges;
  edges.reserve(closed.size());
  for (size_t k = 1; k < corners_.size(); ++k) {
    edges.push_back({static_cast<int32_t>(k - 1), corners_[k - 1], corners_[k]});
  }
  tree_.Reset(0, static_cast<int32_t>(corners_.size()));
  tree_.Build(edges, [] { return false; });
}

int RingEdgeIndex::Locate(Vec2 p) {
  // Every edge that holds p or crosses the ray to the right of p has a box on that ray.
  int winding = 0;
  bool on = false;
  ForEachEdgeNear(p, {rayEnd_, p.y}, [&](Vec2 a, Vec2 b) {
    if (OnSegment(p, a, b)) on = true;
    winding += RayCrossing(p, a, b);
  });
  if (on) return 0;
  return winding % 2 != 0 ? 1 : -1;
}

int RingEdgeIndex::EdgeAgainstOutline(Vec2 a, Vec2 b) {
  // An edge whose ends are inside or on the outline and that crosses no outline edge properly
  // can still leave the figure through outline corners lying on it (a notch touched at its
  // two corners), so the edge is cut at those corners and the middle of every piece that does
  // not run along an outline edge is located.
  std::vector<Vec2> stops{a, b};
  ForEachEdgeNear(a, b, [&](Vec2 e1, Vec2 e2) {
    if (OnSegment(e1, a, b)) stops.push_back(e1);
    if (OnSegment(e2, a, b)) stops.push_back(e2);
  });
  const bool alongX = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
  const bool forward = alongX ? a.x <= b.x : a.y <= b.y;
  std::sort(stops.begin(), stops.end(), [&](Vec2 p, Vec2 q) {
    const double dp = alongX ? p.x : p.y;
    const double dq = alongX ? q.x : q.y;
    return forward ? dp < dq : dp > dq;
  });
  int result = 0;
  for (size_t s = 1; s < stops.size(); ++s) {
    const Vec2 p = stops[s - 1];
    const Vec2 q = stops[s];
    if (p.x == q.x && p.y == q.y) continue;
    bool alongOutline = false;
    ForEachEdgeNear(p, q, [&](Vec2 e1, Vec2 e2) {
      alongOutline = alongOutline || (OnSegment(p, e1, e2) && OnSegment(q, e1, e2));
    });
    if (alongOutline) continue;
    const int where = Locate({p.x / 2 + q.x / 2, p.y / 2 + q.y / 2});
    if (where < 0) return -1;
    result = std::max(result, where);
  }
  return result;
}

bool RingEdgeIndex::HoldsOutline(const std::vector<T1paField>& inner) {
  if (inner.size() < 4 || corners_.size() < 4) return false;
  const auto at = [&](size_t k) { return Vec2{inner[k].x, inner[k].y}; };
  bool strictlyInside = false;
  for (size_t k = 0; k + 1 < inner.size(); ++k) {
    const int where = Locate(at(k));
    if (where < 0) return false;
    strictlyInside = strictlyInside || where > 0;
  }
  for (size_t i = 1; i < inner.size(); ++i) {
    bool crosses = false;
    ForEachEdgeNear(at(i - 1), at(i), [&](Vec2 e1, Vec2 e2) {
      crosses = crosses || ProperlyCross(at(i - 1), at(i), e1, e2);
    });
    if (crosses) return false;
  }
  for (size_t i = 1; i < inner.size(); ++i) {
    const int where = EdgeAgainstOutline(at(i - 1), at(i));
    if (where < 0) return false;
    strictlyInside = strictlyInside || where > 0;
  }
  return strictlyInside;
}

}  // namespace qz58

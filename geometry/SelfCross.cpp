// The self-crossing test with the edges in a bounding-box tree: each edge is tested only
// against the edges whose boxes it passes near, which are all the edges it can meet. The answers
// are those of testing every pair of non-adjacent edges.
#include <algorithm>

#include "geometry/EdgeTreeHandover.h"
#include "geometry/EscPoll.h"
#include "geometry/Outline.h"
#include "geometry/Predicates.h"
#include "geometry/Primitives.h"
#include "geometry/SegmentTree.h"

namespace qz58 {

SelfCrossing PolygonSelfCross(int32_t n, const std::vector<T1paField>& pts, double scale,
                              bool esc) {
  n = std::min<int64_t>(std::max(n, 0), static_cast<int64_t>(pts.size()));
  if (n < 3) return SelfCrossing::kNone;
  EscPoll poll(esc, 1024);
  if (poll.Step()) return SelfCrossing::kStopped;
  const int32_t edges = n - 1;
  auto at = [&](int32_t k) { return Vec2{pts[k].x, pts[k].y}; };
  // The tree is left for the division of the same outline, which searches it the same way.
  const double margin = EdgeTreeMargin(scale);
  EdgeTreeHandover& handover = EdgeTreeHandover::ForThisThread();
  SegmentTree& tree = handover.TreeToBuild(margin, edges);
  std::vector<SegmentTree::Segment> segments;
  segments.reserve(edges);
  for (int32_t k = 0; k < edges; ++k) segments.push_back({k, at(k), at(k + 1)});
  if (!tree.Build(segments, [&] { return poll.Step(); })) return SelfCrossing::kStopped;
  handover.Built(pts, n, margin);
  bool crossed = false;
  for (int32_t i = 0; i < edges && !crossed; ++i) {
    const bool finished = tree.ForEachNear(
        at(i), at(i + 1),
        [&](int32_t j) {
          // Each pair once, adjacent edges never, and the first and the last edge meet at the
          // closing point.
          if (j < i + 2 || (i == 0 && j == n - 2)) return true;
          if (poll.Step()) return false;
          crossed = SegmentsMeet(at(i), at(i + 1), at(j), at(j + 1), scale);
          return !crossed;
        },
        [&] { return poll.Step(); });
    if (!finished && !crossed) return SelfCrossing::kStopped;
  }
  return crossed ? SelfCrossing::kCrosses : SelfCrossing::kNone;
}

bool IsSimplePolygon(int32_t n, const std::vector<T1paField>& pts, double scale) {
  return PolygonSelfCross(n, pts, scale, false) == SelfCrossing::kNone;
}

}  // namespace qz58

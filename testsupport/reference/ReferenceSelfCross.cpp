/*
 * Reports whether a closed outline crosses itself by testing each edge against every later,
 * non-adjacent edge with SegmentsMeet at the given scale. It returns kStopped as soon as the Esc
 * poll, stepped before every edge and pair, reports a stop.
 */
#include "ReferenceSelfCross.h"

#include <algorithm>

#include "geometry/EscPoll.h"
#include "geometry/Predicates.h"

namespace qz58 {

SelfCrossing ReferencePolygonSelfCross(int32_t n, const std::vector<T1paField>& pts, double scale,
                                       bool esc) {
  n = std::min<int64_t>(std::max(n, 0), static_cast<int64_t>(pts.size()));
  if (n < 3) return SelfCrossing::kNone;
  EscPoll poll(esc, 1);
  // n counts the closing point; with n = 5 (four corners) only pairs (0,2) and (1,3) are tested,
  // and (0,3) is skipped.
  for (int32_t i = 0; i + 2 < n; ++i) {
    if (poll.Step()) return SelfCrossing::kStopped;
    const Vec2 p1{pts[i].x, pts[i].y};
    const Vec2 p2{pts[i + 1].x, pts[i + 1].y};
    for (int32_t j = i + 2; j + 1 < n; ++j) {
      if (poll.Step()) return SelfCrossing::kStopped;
      // The first and the last edge meet at the closing point.
      if (i == 0 && j == n - 2) continue;
      const Vec2 q1{pts[j].x, pts[j].y};
      const Vec2 q2{pts[j + 1].x, pts[j + 1].y};
      if (SegmentsMeet(p1, p2, q1, q2, scale)) return SelfCrossing::kCrosses;
    }
  }
  return SelfCrossing::kNone;
}

}  // namespace qz58

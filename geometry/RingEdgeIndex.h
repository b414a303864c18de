// One outline's edges in a box tree, for asking many questions of the same outline: where a
// point lies, which edges come near a segment, and whether another outline lies inside it.
// Each answer is the one the plain scan of every edge gives (geometry/PolygonRings.h), at the
// cost of the edges near the question instead of all of them.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/PolygonRings.h"
#include "geometry/SegmentTree.h"

namespace qz58 {

class RingEdgeIndex {
 public:
  RingEdgeIndex() : tree_(0, 0) {}

  // Indexes the edges of the closed outline (closing point included).
  void Build(const std::vector<T1paField>& closed);

  // 1 inside, 0 on the outline, −1 outside, even-odd: as PointInOutline.
  int Locate(Vec2 p);

  // Calls visit(a, b) for every edge a → b whose box the segment p–q comes near (all edges
  // that touch or cross it among them).
  template <class Visit>
  void ForEachEdgeNear(Vec2 p, Vec2 q, Visit&& visit) {
    tree_.ForEachNear(
        p, q,
        [&](int32_t id) {
          visit(corners_[static_cast<size_t>(id)], corners_[static_cast<size_t>(id) + 1]);
          return true;
        },
        [] { return false; });
  }

  // The closed outline `inner` lies inside this one as PolygonLiesInside decides, the areas
  // apart: no corner outside, no proper crossing, no piece of an edge outside, some part
  // strictly inside.
  bool HoldsOutline(const std::vector<T1paField>& inner);

 private:
  // Where the edge a–b lies against the outline: −1 when a part of it is outside, 1 when a
  // part is strictly inside and none outside, 0 when it runs along the outline.
  int EdgeAgainstOutline(Vec2 a, Vec2 b);

  std::vector<Vec2> corners_;
  double rayEnd_ = 0;  // right of every corner: the end of a point's ray
  SegmentTree tree_;
};

}  // namespace qz58

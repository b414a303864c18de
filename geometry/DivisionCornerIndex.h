// The corners of an outline in a static packed tree, for the division's diagonal test: built
// once, corners are taken out by a count per node as ears are cut (no boxes change), and a
// query visits the present corners that may lie within a given reach of a segment.
//
// The corners are sorted along a Z-order curve of their coordinates relative to the outline's
// lower left corner and grouped kFanOut to a node, level by level, so that each node is a
// contiguous run of corners lying close together. Nodes hold their box and a count of the
// present corners below them; a query skips nodes that hold none.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/Predicates.h"

namespace qz58 {

class DivisionCornerIndex {
 public:
  static constexpr int32_t kFanOut = 8;

  // Indexes corners 0 … count − 1 of `at`.
  explicit DivisionCornerIndex(const std::vector<Vec2>& at);

  // Takes corner v out of the index; later queries do not report it.
  void Remove(int32_t v);

  // Calls visit(v) for every present corner v that lies within `reach` of the segment a–b
  // (measured along each axis, so the region is the segment swept by a square), and possibly
  // for a few more, until visit returns false. Returns false when visit ended it.
  template <class Visit>
  bool ForEachNear(Vec2 a, Vec2 b, double reach, Visit&& visit);

 private:
  struct Box {
    double minX, minY, maxX, maxY;
  };
  // The segment a–b swept by a square of half side `reach`: the boxes that may hold a point
  // of it.
  struct Probe;

  std::vector<int32_t> order_;                 // corners in Z order, −1 where one was taken out
  std::vector<int32_t> slot_;                  // position of each corner in order_
  std::vector<std::vector<Box>> boxes_;        // per level, level 0 the leaves
  std::vector<std::vector<int32_t>> present_;  // per level, corners present below each node
  std::vector<std::pair<int32_t, int32_t>> stack_;  // (level, node) waiting to be looked at
  double size_ = 0;  // the largest coordinate, for the rounding of the box tests
};

struct DivisionCornerIndex::Probe {
  Probe(Vec2 a, Vec2 b, double reach, double size);
  bool Near(const Box& box) const;

  Vec2 a;
  double minX, minY, maxX, maxY, dx, dy, absDx, absDy, reach, slack;
};

template <class Visit>
bool DivisionCornerIndex::ForEachNear(Vec2 a, Vec2 b, double reach, Visit&& visit) {
  if (boxes_.empty()) return true;
  const Probe probe(a, b, reach, size_);
  const int32_t top = static_cast<int32_t>(boxes_.size()) - 1;
  stack_.clear();
  for (int32_t node = 0; node < static_cast<int32_t>(boxes_[top].size()); ++node) {
    stack_.emplace_back(top, node);
  }
  while (!stack_.empty()) {
    const auto [level, node] = stack_.back();
    stack_.pop_back();
    if (present_[level][node] == 0 || !probe.Near(boxes_[level][node])) continue;
    const int32_t first = node * kFanOut;
    if (level == 0) {
      const int32_t last = std::min<int32_t>(first + kFanOut, static_cast<int32_t>(order_.size()));
      for (int32_t k = first; k < last; ++k) {
        const int32_t v = order_[k];
        if (v >= 0 && !visit(v)) return false;
      }
      continue;
    }
    const int32_t last =
        std::min<int32_t>(first + kFanOut, static_cast<int32_t>(boxes_[level - 1].size()));
    for (int32_t child = first; child < last; ++child) stack_.emplace_back(level - 1, child);
  }
  return true;
}

}  // namespace qz58

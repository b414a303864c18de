// A dynamic bounding-box tree over segments (a balanced binary tree of boxes, grown by
// cheapest-enlargement insertion and kept balanced by rotations), for finding the segments that
// may meet a given one. Each segment's box is grown by `margin`, so two segments that come
// within the margin of each other are always found; a query descends only into boxes that the
// query segment passes near, so long segments through empty space cost little.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/Predicates.h"

namespace qz58 {

class SegmentTree {
 public:
  // For segments with ids 0 … idCount − 1.
  SegmentTree(double margin, int32_t idCount);

  void Insert(int32_t id, Vec2 a, Vec2 b);
  void Remove(int32_t id);

  // Calls visit(id) for every segment whose box a–b passes near, each once, until visit
  // returns false. Calls step() once per box looked at, for Esc polling; step returns true
  // to end the query. Returns false when either ended it.
  template <class Visit, class Step>
  bool ForEachNear(Vec2 a, Vec2 b, Visit&& visit, Step&& step);

 private:
  struct Node {
    double minX, minY, maxX, maxY;
    int32_t parent = -1;
    int32_t left = -1;
    int32_t right = -1;
    int32_t height = 0;  // 0 for a leaf
    int32_t id = -1;
  };

  bool IsLeaf(int32_t node) const { return nodes_[node].left < 0; }
  int32_t Allocate();
  void Release(int32_t node);
  void Refit(int32_t node);
  void ReplaceChild(int32_t parent, int32_t from, int32_t to);
  int32_t Balance(int32_t node);
  int32_t RotateUp(int32_t node, int32_t up, int32_t stay);
  void FixUpwards(int32_t node);
  // The segment a–b, with its slack, may pass through the node's box.
  bool Near(const Node& node, Vec2 a, Vec2 b) const;

  double margin_;
  int32_t root_ = -1;
  int32_t free_ = -1;
  std::vector<Node> nodes_;
  std::vector<int32_t> leafOf_;
  std::vector<int32_t> stack_;
};

inline bool SegmentTree::Near(const Node& node, Vec2 a, Vec2 b) const {
  if (std::max(a.x, b.x) < node.minX || std::min(a.x, b.x) > node.maxX ||
      std::max(a.y, b.y) < node.minY || std::min(a.y, b.y) > node.maxY) {
    return false;
  }
  // Separation along the segment's normal: the box's centre is farther from the line than
  // the box reaches across it. The slack covers rounding.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double halfW = 0.5 * (node.maxX - node.minX);
  const double halfH = 0.5 * (node.maxY - node.minY);
  const double cx = 0.5 * (node.minX + node.maxX) - a.x;
  const double cy = 0.5 * (node.minY + node.maxY) - a.y;
  const double reach = std::fabs(dx) * halfH + std::fabs(dy) * halfW;
  const double slack =
      1e-12 * (std::fabs(dx) + std::fabs(dy)) *
      (std::fabs(cx) + std::fabs(cy) + halfW + halfH + std::fabs(a.x) + std::fabs(a.y));
  return std::fabs(dx * cy - dy * cx) <= reach + slack;
}

template <class Visit, class Step>
bool SegmentTree::ForEachNear(Vec2 a, Vec2 b, Visit&& visit, Step&& step) {
  if (root_ < 0) return true;
  stack_.clear();
  stack_.push_back(root_);
  while (!stack_.empty()) {
    const int32_t index = stack_.back();
    stack_.pop_back();
    if (step()) return false;
    const Node& node = nodes_[index];
    if (!Near(node, a, b)) continue;
    if (IsLeaf(index)) {
      if (!visit(node.id)) return false;
    } else {
      stack_.push_back(node.left);
      stack_.push_back(node.right);
    }
  }
  return true;
}

}  // namespace qz58

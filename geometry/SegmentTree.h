// A dynamic bounding-box tree over segments (a balanced binary tree of boxes, grown by
// cheapest-enlargement insertion and kept balanced by rotations), for finding the segments that
// may meet a given one. Each segment's box is grown by `margin`, so two segments that come
// within the margin of each other are always found; a query descends only into boxes that the
// query segment passes near, so long segments through empty space cost little.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "geometry/Predicates.h"

namespace qz58 {

class SegmentTree {
 public:
  // For segments with ids 0 … idCount − 1.
  SegmentTree(double margin, int32_t idCount);

  // Empties the tree for segments with ids 0 … idCount − 1 and a new margin, keeping the
  // storage it has grown, so that a tree used again for another outline allocates nothing
  // when the new outline is no larger.
  void Reset(double margin, int32_t idCount);

  struct Segment {
    int32_t id;
    Vec2 a;
    Vec2 b;
  };

  // Fills an empty tree with all the segments at once, split at medians: quicker than
  // inserting them one by one and a better tree to search. Calls step() once per box made, for
  // Esc polling; when it returns true the tree is left empty and Build returns false.
  bool Build(const std::vector<Segment>& segments, const std::function<bool()>& step);

  void Insert(int32_t id, Vec2 a, Vec2 b);
  void Remove(int32_t id);
  // Gives segment `id` new ends. A segment that stays within its parent's box keeps its place
  // (the boxes above still hold it); one that leaves it is taken out and put in again.
  void Update(int32_t id, Vec2 a, Vec2 b);

  // Calls visit(id) for every segment whose box a–b passes near, each once, until visit
  // returns false. Calls step() once per box looked at, for Esc polling; step returns true
  // to end the query. Returns false when either ended it.
  template <class Visit, class Step>
  bool ForEachNear(Vec2 a, Vec2 b, Visit&& visit, Step&& step);

  // The same for the segments[0 … count − 1] (count 1 to 3) together: a segment passing near
  // any of them is reported once.
  template <class Visit, class Step>
  bool ForEachNearAny(const Vec2 (*segments)[2], int count, Visit&& visit, Step&& step);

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
  int32_t MakeLeaf(int32_t id, Vec2 a, Vec2 b);
  // A leaf to be placed by Build, with its box's centre (doubled), not-a-number made +∞ so
  // that the order along either axis stays a strict one.
  struct Placed {
    double x, y;
    int32_t leaf;
  };
  int32_t BuildRange(size_t begin, size_t end, const std::function<bool()>& step);
  int32_t Allocate();
  void Release(int32_t node);
  void Refit(int32_t node);
  void ReplaceChild(int32_t parent, int32_t from, int32_t to);
  int32_t Balance(int32_t node);
  int32_t RotateUp(int32_t node, int32_t up, int32_t stay);
  void FixUpwards(int32_t node);
  struct Probe;

  double margin_ = 0;
  int32_t root_ = -1;
  int32_t free_ = -1;
  std::vector<Node> nodes_;
  std::vector<int32_t> leafOf_;
  std::vector<int32_t> stack_;
  std::vector<Placed> buildLeaves_;
};

// A query segment with what the box tests need, worked out once per query.
struct SegmentTree::Probe {
  Probe(Vec2 a, Vec2 b, double coordinateSize) : a(a) {
    minX = std::min(a.x, b.x);
    minY = std::min(a.y, b.y);
    maxX = std::max(a.x, b.x);
    maxY = std::max(a.y, b.y);
    dx = b.x - a.x;
    dy = b.y - a.y;
    absDx = std::fabs(dx);
    absDy = std::fabs(dy);
    // Rounding of the normal test, for any box within the coordinates' size.
    slack = 1e-12 * (absDx + absDy) * (8 * coordinateSize + 1);
  }

  // The segment may pass through the box: the boxes overlap and the box is not wholly on one
  // side of the segment's line.
  bool Near(const Node& node) const {
    if (maxX < node.minX || minX > node.maxX || maxY < node.minY || minY > node.maxY) {
      return false;
    }
    const double halfW = 0.5 * (node.maxX - node.minX);
    const double halfH = 0.5 * (node.maxY - node.minY);
    const double cx = 0.5 * (node.minX + node.maxX) - a.x;
    const double cy = 0.5 * (node.minY + node.maxY) - a.y;
    return std::fabs(dx * cy - dy * cx) <= absDx * halfH + absDy * halfW + slack;
  }

  Vec2 a;
  double minX, minY, maxX, maxY, dx, dy, absDx, absDy, slack;
};

template <class Visit, class Step>
bool SegmentTree::ForEachNear(Vec2 a, Vec2 b, Visit&& visit, Step&& step) {
  const Vec2 segment[1][2] = {{a, b}};
  return ForEachNearAny(segment, 1, visit, step);
}

template <class Visit, class Step>
bool SegmentTree::ForEachNearAny(const Vec2 (*segments)[2], int count, Visit&& visit, Step&& step) {
  if (root_ < 0) return true;
  const Node& top = nodes_[root_];
  const double size = std::max(
      {std::fabs(top.minX), std::fabs(top.minY), std::fabs(top.maxX), std::fabs(top.maxY)});
  count = std::clamp(count, 1, 3);
  Probe probes[3] = {{segments[0][0], segments[0][1], size},
                     {segments[count > 1][0], segments[count > 1][1], size},
                     {segments[count - 1][0], segments[count - 1][1], size}};
  auto near = [&](const Node& node) {
    bool found = probes[0].Near(node);
    for (int k = 1; k < count && !found; ++k) found = probes[k].Near(node);
    return found;
  };
  // Children are tested before they are put on the stack, so that the many boxes passed
  // over never go through it; the order of the visits is that of testing on popping.
  stack_.clear();
  if (step()) return false;
  if (near(nodes_[root_])) stack_.push_back(root_);
  while (!stack_.empty()) {
    const int32_t index = stack_.back();
    stack_.pop_back();
    const Node& node = nodes_[index];
    if (IsLeaf(index)) {
      if (!visit(node.id)) return false;
      continue;
    }
    const int32_t left = node.left;
    const int32_t right = node.right;
    if (step()) return false;
    if (near(nodes_[left])) stack_.push_back(left);
    if (step()) return false;
    if (near(nodes_[right])) stack_.push_back(right);
  }
  return true;
}

}  // namespace qz58

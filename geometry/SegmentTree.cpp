/*
 * Keeps segments as leaf boxes, each grown by the margin, in a binary box tree whose inner nodes
 * hold the union of their children's boxes. Build makes the tree at once by median splits, while
 * Insert, Update and Remove change it one segment at a time. Every change walks up through
 * FixUpwards, rotating any node on the path whose subtrees differ in height by more than one.
 * Nodes live in one vector, freed ones chained through their parent field for reuse, and leafOf_
 * maps a segment id to its leaf.
 */
#include "geometry/SegmentTree.h"

#include <limits>

namespace qz58 {

namespace {

// Half the perimeter: the cost measure of a box in the insertion.
template <class Box>
double HalfPerimeter(const Box& b) {
  return (b.maxX - b.minX) + (b.maxY - b.minY);
}

template <class Box>
double UnionHalfPerimeter(const Box& a, const Box& b) {
  return (std::max(a.maxX, b.maxX) - std::min(a.minX, b.minX)) +
         (std::max(a.maxY, b.maxY) - std::min(a.minY, b.minY));
}

}  // namespace

SegmentTree::SegmentTree(double margin, int32_t idCount) {
  Reset(margin, idCount);
}

void SegmentTree::Reset(double margin, int32_t idCount) {
  // A negative margin is taken as zero; a tree of n leaves has 2n − 1 nodes, hence the
  // reservation.
  margin_ = margin > 0 ? margin : 0;
  root_ = -1;
  free_ = -1;
  nodes_.clear();
  nodes_.reserve(2 * static_cast<size_t>(std::max(idCount, 1)));
  leafOf_.assign(static_cast<size_t>(std::max(idCount, 0)), -1);
  stack_.clear();
}

int32_t SegmentTree::Allocate() {
  if (free_ >= 0) {
    const int32_t node = free_;
    // The free list is chained through `parent`, so the head's parent is the next free node.
    free_ = nodes_[node].parent;
    nodes_[node] = Node{};
    return node;
  }
  nodes_.push_back(Node{});
  return static_cast<int32_t>(nodes_.size() - 1);
}

void SegmentTree::Release(int32_t node) {
  nodes_[node].parent = free_;
  nodes_[node].left = -1;
  free_ = node;
}

void SegmentTree::Refit(int32_t index) {
  // A parent's box is the union of its children's boxes and its height is one more than the taller
  // child's, so both children must be current first.
  Node& node = nodes_[index];
  const Node& l = nodes_[node.left];
  const Node& r = nodes_[node.right];
  node.minX = std::min(l.minX, r.minX);
  node.minY = std::min(l.minY, r.minY);
  node.maxX = std::max(l.maxX, r.maxX);
  node.maxY = std::max(l.maxY, r.maxY);
  node.height = 1 + std::max(l.height, r.height);
}

void SegmentTree::ReplaceChild(int32_t parent, int32_t from, int32_t to) {
  // A parent below zero means `from` was the root.
  if (parent < 0) {
    root_ = to;
  } else if (nodes_[parent].left == from) {
    nodes_[parent].left = to;
  } else {
    nodes_[parent].right = to;
  }
  if (to >= 0) nodes_[to].parent = parent;
}

int32_t SegmentTree::MakeLeaf(int32_t id, Vec2 a, Vec2 b) {
  const int32_t leaf = Allocate();
  Node& n = nodes_[leaf];
  // Example: segment (0, 0)–(2, 1) with margin 0.5 gets the box (−0.5, −0.5)–(2.5, 1.5).
  n.minX = std::min(a.x, b.x) - margin_;
  n.minY = std::min(a.y, b.y) - margin_;
  n.maxX = std::max(a.x, b.x) + margin_;
  n.maxY = std::max(a.y, b.y) + margin_;
  n.id = id;
  leafOf_[id] = leaf;
  return leaf;
}

bool SegmentTree::Build(const std::vector<Segment>& segments, const std::function<bool()>& step) {
  if (segments.empty()) return true;
  // Only NaN is replaced: a NaN centre would break the ordering nth_element relies on, so it sorts
  // as infinity instead.
  auto finite = [](double c) {
    return std::isnan(c) ? std::numeric_limits<double>::infinity() : c;
  };
  std::vector<Placed>& leaves = buildLeaves_;
  leaves.clear();
  leaves.reserve(segments.size());
  for (const Segment& s : segments) {
    const int32_t leaf = MakeLeaf(s.id, s.a, s.b);
    const Node& n = nodes_[leaf];
    // Sums of opposite box sides stand for the centres doubled, which orders them the same way.
    leaves.push_back({finite(n.minX + n.maxX), finite(n.minY + n.maxY), leaf});
  }
  // root_ is overwritten, so Build expects an empty tree, as it is right after Reset.
  root_ = BuildRange(0, leaves.size(), step);
  if (root_ < 0) {
    // A stopped build leaves no usable tree: nodes and every leaf mapping are dropped, and root_
    // is already −1.
    nodes_.clear();
    free_ = -1;
    std::fill(leafOf_.begin(), leafOf_.end(), -1);
    return false;
  }
  nodes_[root_].parent = -1;
  return true;
}

int32_t SegmentTree::BuildRange(size_t begin, size_t end, const std::function<bool()>& step) {
  std::vector<Placed>& leaves = buildLeaves_;
  if (end - begin == 1) return leaves[begin].leaf;
  // step is asked once per inner node; true abandons the build, and the −1 travels up.
  if (step()) return -1;
  // Split at the median of the box centres along the wider spread.
  double lowX = leaves[begin].x;
  double highX = lowX;
  double lowY = leaves[begin].y;
  double highY = lowY;
  for (size_t k = begin + 1; k < end; ++k) {
    lowX = std::min(lowX, leaves[k].x);
    highX = std::max(highX, leaves[k].x);
    lowY = std::min(lowY, leaves[k].y);
    highY = std::max(highY, leaves[k].y);
  }
  const bool alongX = !(highX - lowX < highY - lowY);
  // Example: five leaves split into two on the left and three on the right.
  const size_t middle = begin + (end - begin) / 2;
  if (alongX) {
    std::nth_element(leaves.begin() + begin, leaves.begin() + middle, leaves.begin() + end,
                     [](const Placed& l, const Placed& r) { return l.x < r.x; });
  } else {
    std::nth_element(leaves.begin() + begin, leaves.begin() + middle, leaves.begin() + end,
                     [](const Placed& l, const Placed& r) { return l.y < r.y; });
  }
  const int32_t left = BuildRange(begin, middle, step);
  if (left < 0) return -1;
  const int32_t right = BuildRange(middle, end, step);
  if (right < 0) return -1;
  const int32_t parent = Allocate();
  nodes_[parent].left = left;
  nodes_[parent].right = right;
  nodes_[left].parent = parent;
  nodes_[right].parent = parent;
  Refit(parent);
  return parent;
}

void SegmentTree::Insert(int32_t id, Vec2 a, Vec2 b) {
  const int32_t leaf = MakeLeaf(id, a, b);
  if (root_ < 0) {
    root_ = leaf;
    return;
  }
  // Descend towards the sibling whose box grows least, stopping where a new parent here is
  // cheaper than going on.
  int32_t index = root_;
  while (!IsLeaf(index)) {
    const Node& node = nodes_[index];
    const Node& fresh = nodes_[leaf];
    // combined is the half perimeter of this node's box grown to take the new leaf.
    const double combined = UnionHalfPerimeter(node, fresh);
    const double here = 2 * combined;
    const double inherited = 2 * (combined - HalfPerimeter(node));
    auto descendCost = [&](int32_t child) {
      const Node& c = nodes_[child];
      const double grown = UnionHalfPerimeter(c, fresh);
      // Putting the leaf beside a leaf child costs the whole new parent's box; going into an inner
      // child costs only how much that child's box grows. Both add what this node's box grows by.
      return (IsLeaf(child) ? grown : grown - HalfPerimeter(c)) + inherited;
    };
    const double costLeft = descendCost(node.left);
    const double costRight = descendCost(node.right);
    // When neither descent is cheaper than a new parent here, this node becomes the sibling; when
    // the descent costs are equal, the right child is taken.
    if (here < costLeft && here < costRight) break;
    index = costLeft < costRight ? node.left : node.right;
  }
  const int32_t sibling = index;
  const int32_t oldParent = nodes_[sibling].parent;
  const int32_t parent = Allocate();
  nodes_[parent].left = sibling;
  nodes_[parent].right = leaf;
  // The new parent takes the sibling's place under its old parent, or becomes the root.
  ReplaceChild(oldParent, sibling, parent);
  nodes_[sibling].parent = parent;
  nodes_[leaf].parent = parent;
  FixUpwards(parent);
}

void SegmentTree::Update(int32_t id, Vec2 a, Vec2 b) {
  const int32_t leaf = leafOf_[id];
  if (leaf < 0) {
    Insert(id, a, b);
    return;
  }
  const double minX = std::min(a.x, b.x) - margin_;
  const double minY = std::min(a.y, b.y) - margin_;
  const double maxX = std::max(a.x, b.x) + margin_;
  const double maxY = std::max(a.y, b.y) + margin_;
  // Grow the boxes above the leaf as far as they must; a segment that moved far (its new box
  // does not meet its old one) is put in afresh where it now lies.
  Node& node = nodes_[leaf];
  const bool moved = maxX < node.minX || minX > node.maxX || maxY < node.minY || minY > node.maxY;
  if (moved) {
    Remove(id);
    Insert(id, a, b);
    return;
  }
  // The leaf takes the new box exactly, which may be smaller; ancestors only grow, so each still
  // covers its subtree, though it may stay larger than needed.
  node.minX = minX;
  node.minY = minY;
  node.maxX = maxX;
  node.maxY = maxY;
  for (int32_t up = node.parent; up >= 0; up = nodes_[up].parent) {
    Node& n = nodes_[up];
    // An ancestor that already holds the new box covers it, and so does every node above it.
    if (n.minX <= minX && n.minY <= minY && maxX <= n.maxX && maxY <= n.maxY) break;
    n.minX = std::min(n.minX, minX);
    n.minY = std::min(n.minY, minY);
    n.maxX = std::max(n.maxX, maxX);
    n.maxY = std::max(n.maxY, maxY);
  }
}

void SegmentTree::Remove(int32_t id) {
  const int32_t leaf = leafOf_[id];
  if (leaf < 0) return;
  leafOf_[id] = -1;
  const int32_t parent = nodes_[leaf].parent;
  Release(leaf);
  if (parent < 0) {
    root_ = -1;
    return;
  }
  // The leaf's parent goes too, and its other child takes its place.
  const int32_t sibling = nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
  const int32_t grandParent = nodes_[parent].parent;
  ReplaceChild(grandParent, parent, sibling);
  Release(parent);
  if (grandParent >= 0) FixUpwards(grandParent);
}

void SegmentTree::FixUpwards(int32_t index) {
  while (index >= 0) {
    // Balance may put another node in this place; the walk goes on from that node's parent.
    index = Balance(index);
    Refit(index);
    index = nodes_[index].parent;
  }
}

int32_t SegmentTree::Balance(int32_t index) {
  if (IsLeaf(index) || nodes_[index].height < 2) return index;
  const int32_t left = nodes_[index].left;
  const int32_t right = nodes_[index].right;
  // A lean of 2 or more towards either side lifts the taller child.
  const int32_t lean = nodes_[right].height - nodes_[left].height;
  if (lean > 1) return RotateUp(index, right, left);
  if (lean < -1) return RotateUp(index, left, right);
  return index;
}

int32_t SegmentTree::RotateUp(int32_t index, int32_t up, int32_t stay) {
  // `up` (the taller child) takes index's place; index keeps `stay` and takes the shorter of
  // up's children, up keeps the taller one beside index.
  const int32_t upLeft = nodes_[up].left;
  const int32_t upRight = nodes_[up].right;
  const int32_t parent = nodes_[index].parent;
  ReplaceChild(parent, index, up);
  const bool leftTaller = nodes_[upLeft].height > nodes_[upRight].height;
  const int32_t keep = leftTaller ? upLeft : upRight;
  const int32_t give = leftTaller ? upRight : upLeft;
  nodes_[up].left = index;
  nodes_[up].right = keep;
  nodes_[index].parent = up;
  nodes_[keep].parent = up;
  nodes_[index].left = stay;
  nodes_[index].right = give;
  nodes_[stay].parent = index;
  nodes_[give].parent = index;
  // index is refitted first because it is now a child of up, and up's box and height depend on it.
  Refit(index);
  Refit(up);
  return up;
}

}  // namespace qz58

// Points of four numbers in a k-d tree that answers a dominance question: of the points below a
// query point in every coordinate, the one of lowest rank that a test accepts. Boxes holding a
// box are such points: minx, miny, −maxx and −maxy of the outer box each below the inner's.
// Every node knows the lowest rank in its subtree and the range of each coordinate there, so
// that a search passes over subtrees that hold no point below the query, or only points of a
// rank higher than one already found.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qz58 {

class DominanceTree {
 public:
  using Key = std::array<double, 4>;
  struct Entry {
    Key key;
    int32_t rank = 0;  // distinct; the answer is the lowest accepted one
  };

  // Keys with a coordinate that is not a number are the caller's to leave out: they would
  // poison the ranges of their subtree.
  explicit DominanceTree(const std::vector<Entry>& entries) {
    nodes_.reserve(entries.size());
    for (const Entry& e : entries) {
      Node node;
      node.key = node.low = node.high = e.key;
      node.rank = node.lowestRank = e.rank;
      nodes_.push_back(node);
    }
    Build(0, nodes_.size(), 0);
  }

  // The lowest rank whose key lies below `query` in every coordinate (strictly with kStrict,
  // else or equal) and for which accept(rank) holds, or -1. `accept` is asked only about
  // points below the query, and only while they could still be the answer. `visit` is called
  // once for every node examined; when it returns true the search stops and returns -1. With
  // kAcceptsEvery, `accept` is never asked: a subtree wholly below the query answers with its
  // lowest rank at once.
  template <bool kStrict, bool kAcceptsEvery, typename Visit, typename Accept>
  int32_t LowestBelow(const Key& query, Visit&& visit, Accept&& accept) const {
    auto below = [&query](const Key& k) {
      for (size_t a = 0; a < 4; ++a) {
        if (kStrict ? !(k[a] < query[a]) : !(k[a] <= query[a])) return false;
      }
      return true;
    };
    int32_t best = -1;
    bool stopped = false;
    // Depth-first over the ranges, small enough for recursion: the depth is log2 of the count.
    auto search = [&](auto&& self, size_t first, size_t last) -> void {
      if (first >= last || stopped) return;
      const size_t mid = Middle(first, last);
      const Node& node = nodes_[mid];
      if (best >= 0 && node.lowestRank >= best) return;
      if (!below(node.low)) return;  // no point of the subtree can lie below the query
      if (visit()) {
        stopped = true;
        return;
      }
      if (kAcceptsEvery && below(node.high)) {  // every point of the subtree does
        best = node.lowestRank;
        return;
      }
      if (below(node.key) && (best < 0 || node.rank < best) && accept(node.rank)) {
        best = node.rank;
      }
      // The half that holds the lower rank first: its answer may make the other one pointless.
      const bool rightFirst =
          mid + 1 < last && first < mid &&
          nodes_[Middle(mid + 1, last)].lowestRank < nodes_[Middle(first, mid)].lowestRank;
      if (rightFirst) {
        self(self, mid + 1, last);
        self(self, first, mid);
      } else {
        self(self, first, mid);
        self(self, mid + 1, last);
      }
    };
    search(search, 0, nodes_.size());
    return stopped ? -1 : best;
  }

 private:
  struct Node {
    Key key;
    Key low;   // the smallest of each coordinate in the subtree
    Key high;  // the largest of each coordinate in the subtree
    int32_t rank = 0;
    int32_t lowestRank = 0;  // the lowest rank in the subtree
  };

  static size_t Middle(size_t first, size_t last) { return first + (last - first) / 2; }

  void Build(size_t first, size_t last, size_t axis) {
    if (first >= last) return;
    const size_t mid = Middle(first, last);
    std::nth_element(nodes_.begin() + static_cast<ptrdiff_t>(first),
                     nodes_.begin() + static_cast<ptrdiff_t>(mid),
                     nodes_.begin() + static_cast<ptrdiff_t>(last),
                     [axis](const Node& a, const Node& b) { return a.key[axis] < b.key[axis]; });
    const size_t next = (axis + 1) % 4;
    Build(first, mid, next);
    Build(mid + 1, last, next);
    Node& node = nodes_[mid];
    node.low = node.high = node.key;
    node.lowestRank = node.rank;
    auto take = [&node](const Node& child) {
      for (size_t a = 0; a < 4; ++a) {
        node.low[a] = std::min(node.low[a], child.low[a]);
        node.high[a] = std::max(node.high[a], child.high[a]);
      }
      node.lowestRank = std::min(node.lowestRank, child.lowestRank);
    };
    if (first < mid) take(nodes_[Middle(first, mid)]);
    if (mid + 1 < last) take(nodes_[Middle(mid + 1, last)]);
  }

  // The tree in implicit form: the node of range [first, last) is its middle element, its
  // children the halves on either side.
  std::vector<Node> nodes_;
};

}  // namespace qz58

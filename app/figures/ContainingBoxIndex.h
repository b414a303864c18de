// The boxes of the figures in a tree, to find for a box the first figure (lowest index) whose
// box strictly contains it, without trying every figure.
//
// "Strictly contains with a margin" is four comparisons, each of one number made from the outer
// box (minx + ε, miny + ε, maxx − ε, maxy − ε) against one side of the inner box. With the
// last two negated they all read "less than", so the question is a dominance query in four
// dimensions: the smallest index among the points below the query point in every coordinate.
// A k-d tree over those points answers it, each node knowing the lowest index and the range of
// every coordinate in its subtree, so that whole subtrees are passed over when they cannot
// hold a better answer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "app/figures/RenEntity.h"

namespace qz58 {

class ContainingBoxIndex {
 public:
  explicit ContainingBoxIndex(const std::vector<TRenEntities>& figures);

  // The lowest index k whose box strictly contains `inner`'s box (by more than the tolerance
  // on every side, compared exactly as minx(k) + ε < minx(inner) and so on), or -1. A box never
  // contains itself. `visit` is called once for every figure examined on the way (the caller
  // polls Esc there); when it returns true the search stops and returns -1.
  template <typename Visit>
  int32_t FirstContaining(const TRenEntities& inner, Visit&& visit) const {
    return FirstAccepted(inner, visit, AcceptEvery{});
  }

  // The lowest index k whose box strictly contains `inner`'s and for which accept(k) holds, or
  // -1. `accept` is asked only about figures whose box contains `inner`'s, and only while they
  // could still be the answer (a lower accepted index is not yet known), so a costly test runs
  // for few figures. `visit` as above.
  template <typename Visit, typename Accept>
  int32_t FirstAccepted(const TRenEntities& inner, Visit&& visit, Accept&& accept) const;

 private:
  struct AcceptEvery {
    bool operator()(int32_t) const { return true; }
  };
  using Key = std::array<double, 4>;
  struct Node {
    Key key;                   // minx + ε, miny + ε, -(maxx - ε), -(maxy - ε)
    Key low;                   // the smallest of each coordinate in the subtree
    Key high;                  // the largest of each coordinate in the subtree
    int32_t figure = 0;        // index in the figure list
    int32_t lowestFigure = 0;  // the lowest figure index in the subtree
  };

  static Key OuterKey(const TRenEntities& f);
  static size_t Middle(size_t first, size_t last) { return first + (last - first) / 2; }
  void Build(size_t first, size_t last, int axis);

  // The tree in implicit form: the node of range [first, last) is its middle element, its
  // children the halves on either side.
  std::vector<Node> nodes_;
};

template <typename Visit, typename Accept>
int32_t ContainingBoxIndex::FirstAccepted(const TRenEntities& inner, Visit&& visit,
                                          Accept&& accept) const {
  // Without a test of its own, a subtree whose every box contains the query answers with its
  // lowest index at once; with one, its figures are asked in turn.
  constexpr bool acceptsEvery = std::is_same_v<std::decay_t<Accept>, AcceptEvery>;
  const Key query = {inner.minx, inner.miny, -inner.maxx, -inner.maxy};
  int32_t best = -1;
  bool stopped = false;
  auto below = [&](const Key& k) {
    return k[0] < query[0] && k[1] < query[1] && k[2] < query[2] && k[3] < query[3];
  };
  // Depth-first over the ranges, small enough for recursion: the depth is log2 of the count.
  auto search = [&](auto&& self, size_t first, size_t last) -> void {
    if (first >= last || stopped) return;
    const size_t mid = Middle(first, last);
    const Node& node = nodes_[mid];
    if (best >= 0 && node.lowestFigure >= best) return;
    if (!below(node.low)) return;  // no point of the subtree can lie below the query
    if (visit()) {
      stopped = true;
      return;
    }
    if (acceptsEvery && below(node.high)) {  // every point of the subtree does
      best = node.lowestFigure;
      return;
    }
    if (below(node.key) && (best < 0 || node.figure < best) && accept(node.figure)) {
      best = node.figure;
    }
    // The half that holds the lower index first: its answer may make the other one pointless.
    const bool rightFirst =
        mid + 1 < last && first < mid &&
        nodes_[Middle(mid + 1, last)].lowestFigure < nodes_[Middle(first, mid)].lowestFigure;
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

}  // namespace qz58

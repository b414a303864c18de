// The boxes of the figures in a tree, to find for a box the first figure (lowest index) whose
// box strictly contains it, without trying every figure.
//
// "Strictly contains with a margin" is four comparisons, each of one number made from the outer
// box (minx + ε, miny + ε, maxx − ε, maxy − ε) against one side of the inner box. With the
// last two negated they all read "less than", so the question is a dominance query in four
// dimensions: the smallest index among the points below the query point in every coordinate.
// A DominanceTree over those points, ranked by index, answers it.
#pragma once

#include <cstdint>
#include <vector>

#include "app/figures/RenEntity.h"
#include "geometry/DominanceTree.h"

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
    // Without a test of its own, a subtree whose every box contains the query answers with its
    // lowest index at once.
    return tree_.LowestBelow<true, true>(InnerKey(inner), visit, [](int32_t) { return true; });
  }

  // The lowest index k whose box strictly contains `inner`'s and for which accept(k) holds, or
  // -1. `accept` is asked only about figures whose box contains `inner`'s, and only while they
  // could still be the answer (a lower accepted index is not yet known), so a costly test runs
  // for few figures. `visit` as above.
  template <typename Visit, typename Accept>
  int32_t FirstAccepted(const TRenEntities& inner, Visit&& visit, Accept&& accept) const {
    return tree_.LowestBelow<true, false>(InnerKey(inner), visit, accept);
  }

 private:
  // minx + ε, miny + ε, -(maxx - ε), -(maxy - ε): the same sums as the containment test makes,
  // so the comparisons come out the same.
  static DominanceTree::Key OuterKey(const TRenEntities& f);
  static DominanceTree::Key InnerKey(const TRenEntities& f) {
    return {f.minx, f.miny, -f.maxx, -f.maxy};
  }
  static std::vector<DominanceTree::Entry> Entries(const std::vector<TRenEntities>& figures);

  // Ranked by index in the figure list.
  DominanceTree tree_;
};

}  // namespace qz58

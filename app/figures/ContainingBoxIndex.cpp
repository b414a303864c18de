/*
 * Turns each figure's box into a four-number key moved inward by the tolerance and builds a
 * DominanceTree over those keys, ranked by the figure's index, for the containment queries.
 */
#include "app/figures/ContainingBoxIndex.h"

#include <algorithm>
#include <cmath>

#include "geometry/Primitives.h"

namespace qz58 {

DominanceTree::Key ContainingBoxIndex::OuterKey(const TRenEntities& f) {
  // For example, a box from minx 0 to maxx 10 gives 0 + ε and -(10 - ε).
  return {f.minx + kEps, f.miny + kEps, -(f.maxx - kEps), -(f.maxy - kEps)};
}

std::vector<DominanceTree::Entry> ContainingBoxIndex::Entries(
    const std::vector<TRenEntities>& figures) {
  std::vector<DominanceTree::Entry> entries;
  entries.reserve(figures.size());
  for (size_t k = 0; k < figures.size(); ++k) {
    const DominanceTree::Key key = OuterKey(figures[k]);
    // A box with a NaN side contains nothing: every comparison with NaN is false.
    if (std::any_of(key.begin(), key.end(), [](double v) { return std::isnan(v); })) continue;
    // The rank is the index in `figures`, so skipped figures leave gaps and answers stay list
    // indexes.
    entries.push_back({key, static_cast<int32_t>(k)});
  }
  return entries;
}

ContainingBoxIndex::ContainingBoxIndex(const std::vector<TRenEntities>& figures)
    : tree_(Entries(figures)) {}

}  // namespace qz58

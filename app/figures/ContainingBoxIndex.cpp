#include "app/figures/ContainingBoxIndex.h"

#include <algorithm>
#include <cmath>

#include "geometry/Primitives.h"

namespace qz58 {

ContainingBoxIndex::Key ContainingBoxIndex::OuterKey(const TRenEntities& f) {
  // The same sums as the containment test makes, so the comparisons come out the same.
  return {f.minx + kEps, f.miny + kEps, -(f.maxx - kEps), -(f.maxy - kEps)};
}

ContainingBoxIndex::ContainingBoxIndex(const std::vector<TRenEntities>& figures) {
  nodes_.reserve(figures.size());
  for (size_t k = 0; k < figures.size(); ++k) {
    const Key key = OuterKey(figures[k]);
    // A box with a NaN side contains nothing: every comparison with NaN is false.
    if (std::any_of(key.begin(), key.end(), [](double v) { return std::isnan(v); })) continue;
    Node node;
    node.key = node.low = node.high = key;
    node.figure = node.lowestFigure = static_cast<int32_t>(k);
    nodes_.push_back(node);
  }
  Build(0, nodes_.size(), 0);
}

void ContainingBoxIndex::Build(size_t first, size_t last, int axis) {
  if (first >= last) return;
  const size_t mid = Middle(first, last);
  std::nth_element(nodes_.begin() + static_cast<ptrdiff_t>(first),
                   nodes_.begin() + static_cast<ptrdiff_t>(mid),
                   nodes_.begin() + static_cast<ptrdiff_t>(last),
                   [axis](const Node& a, const Node& b) { return a.key[axis] < b.key[axis]; });
  const int nextAxis = (axis + 1) % 4;
  Build(first, mid, nextAxis);
  Build(mid + 1, last, nextAxis);

  Node& node = nodes_[mid];
  node.low = node.high = node.key;
  node.lowestFigure = node.figure;
  auto take = [&node](const Node& child) {
    for (size_t a = 0; a < 4; ++a) {
      node.low[a] = std::min(node.low[a], child.low[a]);
      node.high[a] = std::max(node.high[a], child.high[a]);
    }
    node.lowestFigure = std::min(node.lowestFigure, child.lowestFigure);
  };
  if (first < mid) take(nodes_[Middle(first, mid)]);
  if (mid + 1 < last) take(nodes_[Middle(mid + 1, last)]);
}

}  // namespace qz58

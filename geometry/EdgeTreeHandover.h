// The self-crossing test and the division search an outline's edges in bounding-box trees
// built the same way from the same segments. A figure is tested first and divided right after,
// so the test leaves its tree here and the division of the same outline takes it instead of
// building it a second time (the same tree: the division's triangles do not change).
//
// The division takes the tree only when the outline and the margin are exactly those the tree
// was built for, compared point by point: a tree left by another outline, or by the same
// vector since changed, is never used. One per thread, like the division's other arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Predicates.h"
#include "geometry/Primitives.h"
#include "geometry/Records.h"
#include "geometry/SegmentTree.h"

namespace qz58 {

// Both trees grow each edge's box by four tolerances (kEps · scale), so that every pair of
// segments that can touch is found. One expression for both, so that their margins agree to the
// bit and the tree can be handed over.
inline double EdgeTreeMargin(double scale) {
  return 4 * kEps * scale;
}

class EdgeTreeHandover {
 public:
  static EdgeTreeHandover& ForThisThread();

  // The tree for the self-crossing test to build, empty for `edges` edges and this margin.
  // Whatever was left before is dropped.
  SegmentTree& TreeToBuild(double margin, int32_t edges);

  // The test has built the tree over the edges pts[k] → pts[k + 1], k < n − 1.
  void Built(const std::vector<T1paField>& pts, int32_t n, double margin);

  // When the tree left is that of the outline pts[0 … n − 1] (its last point the first again)
  // with this margin, swaps it into `tree` (which leaves its storage here) and returns true.
  bool Take(const std::vector<T1paField>& pts, int32_t n, double margin, SegmentTree& tree);

 private:
  bool Matches(const std::vector<T1paField>& pts, int32_t n, double margin) const;

  SegmentTree tree_{0, 0};
  std::vector<Vec2> points_;  // the outline the tree was built for
  double margin_ = 0;
  bool ready_ = false;
};

}  // namespace qz58

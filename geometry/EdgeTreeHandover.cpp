#include "geometry/EdgeTreeHandover.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace qz58 {

namespace {

// The same double to the bit: a tree built from 0 is not taken for −0.
bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

}  // namespace

EdgeTreeHandover& EdgeTreeHandover::ForThisThread() {
  static thread_local EdgeTreeHandover handover;
  return handover;
}

SegmentTree& EdgeTreeHandover::TreeToBuild(double margin, int32_t edges) {
  ready_ = false;
  tree_.Reset(margin, edges);
  return tree_;
}

void EdgeTreeHandover::Built(const std::vector<T1paField>& pts, int32_t n, double margin) {
  points_.clear();
  for (int32_t k = 0; k < n; ++k) points_.push_back({pts[k].x, pts[k].y});
  margin_ = margin;
  ready_ = true;
}

bool EdgeTreeHandover::Matches(const std::vector<T1paField>& pts, int32_t n, double margin) const {
  // The division closes the outline on its first point, the test on its last one: the trees
  // agree only when those are the same point.
  if (!ready_ || n < 2 || static_cast<size_t>(n) != points_.size() ||
      static_cast<size_t>(n) > pts.size() || !SameBits(margin, margin_) ||
      !SameBits(pts[n - 1].x, pts[0].x) || !SameBits(pts[n - 1].y, pts[0].y)) {
    return false;
  }
  for (int32_t k = 0; k < n; ++k) {
    if (!SameBits(pts[k].x, points_[k].x) || !SameBits(pts[k].y, points_[k].y)) return false;
  }
  return true;
}

bool EdgeTreeHandover::Take(const std::vector<T1paField>& pts, int32_t n, double margin,
                            SegmentTree& tree) {
  if (!Matches(pts, n, margin)) return false;
  std::swap(tree_, tree);
  ready_ = false;
  return true;
}

}  // namespace qz58

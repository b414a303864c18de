#include "geometry/DivisionCornerIndex.h"

#include <cmath>

namespace qz58 {

namespace {

// Spreads the 16 low bits of v to the even bits of the result.
uint32_t SpreadBits(uint32_t v) {
  v &= 0xffff;
  v = (v | (v << 8)) & 0x00ff00ff;
  v = (v | (v << 4)) & 0x0f0f0f0f;
  v = (v | (v << 2)) & 0x33333333;
  v = (v | (v << 1)) & 0x55555555;
  return v;
}

// The cell, 0 … 65535, of a coordinate within [low, low + span]; 0 for what cannot be placed.
uint32_t Cell(double value, double low, double span) {
  const double t = (value - low) / span * 65535.0;
  return t >= 0 && t <= 65535.0 ? static_cast<uint32_t>(t) : 0;
}

}  // namespace

DivisionCornerIndex::DivisionCornerIndex(const std::vector<Vec2>& at) {
  const int32_t count = static_cast<int32_t>(at.size());
  if (count == 0) return;
  double minX = at[0].x, minY = at[0].y, maxX = at[0].x, maxY = at[0].y;
  for (const Vec2& p : at) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  size_ = std::max({std::fabs(minX), std::fabs(minY), std::fabs(maxX), std::fabs(maxY)});
  // Positions along the Z-order curve of the coordinates relative to the lower left corner.
  const double spanX = maxX - minX > 0 ? maxX - minX : 1;
  const double spanY = maxY - minY > 0 ? maxY - minY : 1;
  std::vector<std::pair<uint32_t, int32_t>> keyed(count);
  for (int32_t v = 0; v < count; ++v) {
    const uint32_t key =
        SpreadBits(Cell(at[v].x, minX, spanX)) | (SpreadBits(Cell(at[v].y, minY, spanY)) << 1);
    keyed[v] = {key, v};
  }
  std::sort(keyed.begin(), keyed.end());
  order_.resize(count);
  slot_.resize(count);
  for (int32_t k = 0; k < count; ++k) {
    order_[k] = keyed[k].second;
    slot_[keyed[k].second] = k;
  }
  // Leaves of kFanOut corners, then levels of kFanOut nodes up to a level of at most kFanOut.
  std::vector<Box> leaves((count + kFanOut - 1) / kFanOut);
  std::vector<int32_t> leafCounts(leaves.size());
  for (size_t leaf = 0; leaf < leaves.size(); ++leaf) {
    const int32_t first = static_cast<int32_t>(leaf) * kFanOut;
    const int32_t last = std::min(first + kFanOut, count);
    Box box{at[order_[first]].x, at[order_[first]].y, at[order_[first]].x, at[order_[first]].y};
    for (int32_t k = first + 1; k < last; ++k) {
      const Vec2 p = at[order_[k]];
      box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
             std::max(box.maxY, p.y)};
    }
    leaves[leaf] = box;
    leafCounts[leaf] = last - first;
  }
  boxes_.push_back(std::move(leaves));
  present_.push_back(std::move(leafCounts));
  while (boxes_.back().size() > static_cast<size_t>(kFanOut)) {
    const std::vector<Box>& below = boxes_.back();
    const std::vector<int32_t>& belowCounts = present_.back();
    std::vector<Box> level((below.size() + kFanOut - 1) / kFanOut);
    std::vector<int32_t> counts(level.size(), 0);
    for (size_t node = 0; node < level.size(); ++node) {
      const size_t first = node * kFanOut;
      const size_t last = std::min(first + kFanOut, below.size());
      Box box = below[first];
      for (size_t k = first; k < last; ++k) {
        box = {std::min(box.minX, below[k].minX), std::min(box.minY, below[k].minY),
               std::max(box.maxX, below[k].maxX), std::max(box.maxY, below[k].maxY)};
        counts[node] += belowCounts[k];
      }
      level[node] = box;
    }
    boxes_.push_back(std::move(level));
    present_.push_back(std::move(counts));
  }
}

void DivisionCornerIndex::Remove(int32_t v) {
  if (v < 0 || v >= static_cast<int32_t>(slot_.size()) || order_[slot_[v]] < 0) return;
  order_[slot_[v]] = -1;
  int32_t node = slot_[v] / kFanOut;
  for (std::vector<int32_t>& level : present_) {
    --level[node];
    node /= kFanOut;
  }
}

DivisionCornerIndex::Probe::Probe(Vec2 a, Vec2 b, double reach, double size) : a(a) {
  // The rounding of the sums and of the normal test below, for boxes within the coordinates'
  // size: a few parts in 10^12 of it, far above the rounding and far below any spacing that
  // matters, so a box that may hold a point of the region is never passed over.
  const double rounding = 1e-12 * (size + std::fabs(reach) + 1);
  this->reach = reach + rounding;
  minX = std::min(a.x, b.x) - this->reach;
  minY = std::min(a.y, b.y) - this->reach;
  maxX = std::max(a.x, b.x) + this->reach;
  maxY = std::max(a.y, b.y) + this->reach;
  dx = b.x - a.x;
  dy = b.y - a.y;
  absDx = std::fabs(dx);
  absDy = std::fabs(dy);
  slack = 8 * rounding * (absDx + absDy + 1);
}

bool DivisionCornerIndex::Probe::Near(const Box& box) const {
  if (maxX < box.minX || minX > box.maxX || maxY < box.minY || minY > box.maxY) return false;
  // The box grown by the reach meets the segment's line: not wholly on one side of it.
  const double halfW = 0.5 * (box.maxX - box.minX) + reach;
  const double halfH = 0.5 * (box.maxY - box.minY) + reach;
  const double cx = 0.5 * (box.minX + box.maxX) - a.x;
  const double cy = 0.5 * (box.minY + box.maxY) - a.y;
  return std::fabs(dx * cy - dy * cx) <= absDx * halfH + absDy * halfW + slack;
}

}  // namespace qz58

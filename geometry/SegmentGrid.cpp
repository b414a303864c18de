/*
 * Sizes the grid over the box and keeps a list of segment ids per cell. Insert and Remove walk the
 * same cells through ForEachCell, so a segment must be removed with the ends it was inserted with.
 */
#include "geometry/SegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace qz58 {

SegmentGrid::SegmentGrid(double minX, double minY, double maxX, double maxY, int64_t targetCells,
                         double margin, int32_t idCount)
    : minX_(minX), minY_(minY), margin_(margin), seen_(std::max(idCount, 0), 0u) {
  targetCells = std::max<int64_t>(targetCells, 1);
  double width = std::max(maxX - minX, 0.0);
  double height = std::max(maxY - minY, 0.0);
  // A flat box gets the other side's extent divided among the cells, so cells never vanish.
  const double extent = std::max(width, height);
  const double floorSize = extent > 0 ? extent / static_cast<double>(targetCells) : 1.0;
  width = std::max(width, floorSize);
  height = std::max(height, floorSize);
  // Cells aim to be square: a 100 × 25 box with 16 target cells gives side 12.5 and an 8 × 2 grid.
  const double side = std::sqrt(width * height / static_cast<double>(targetCells));
  nx_ = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(width / side)), 1, targetCells);
  ny_ = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(height / side)), 1, targetCells);
  cellW_ = width / static_cast<double>(nx_);
  cellH_ = height / static_cast<double>(ny_);
  cells_.resize(static_cast<size_t>(nx_ * ny_));
}

void SegmentGrid::Insert(int32_t id, Vec2 a, Vec2 b) {
  ForEachCell(a, b, [&](int64_t cell) {
    cells_[cell].push_back(id);
    return true;
  });
}

void SegmentGrid::Remove(int32_t id, Vec2 a, Vec2 b) {
  ForEachCell(a, b, [&](int64_t cell) {
    std::vector<int32_t>& list = cells_[cell];
    auto it = std::find(list.begin(), list.end(), id);
    // The last id takes the removed one's place, so order within a cell is not kept.
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
    return true;
  });
}

}  // namespace qz58

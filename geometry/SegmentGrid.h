// A uniform grid over segments, for finding the segments that may meet a given one without
// looking at all of them. Each segment is listed in every cell that it passes within `margin`
// of, so two segments that come within the margin of each other always share a cell; a query
// reports each such segment once.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/Predicates.h"

namespace qz58 {

class SegmentGrid {
 public:
  // A grid over the box (minX, minY)–(maxX, maxY) with about `targetCells` cells, for
  // segments with ids 0 … idCount − 1 lying in the box.
  SegmentGrid(double minX, double minY, double maxX, double maxY, int64_t targetCells,
              double margin, int32_t idCount);

  void Insert(int32_t id, Vec2 a, Vec2 b);
  void Remove(int32_t id, Vec2 a, Vec2 b);

  // Calls visit(id) for every listed segment that shares a cell with a–b, each once; visit
  // returns false to end the query early. Also calls step() once per cell, for Esc polling;
  // step returns true to end the query. Returns false when either ended it.
  template <class Visit, class Step>
  bool ForEachNear(Vec2 a, Vec2 b, Visit&& visit, Step&& step) {
    if (++stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), 0u);
      stamp_ = 1;
    }
    bool go = true;
    ForEachCell(a, b, [&](int64_t cell) {
      if (step()) return go = false;
      for (int32_t id : cells_[cell]) {
        if (seen_[id] == stamp_) continue;
        seen_[id] = stamp_;
        if (!visit(id)) return go = false;
      }
      return true;
    });
    return go;
  }

 private:
  // Calls f(cell) for the cells a–b passes within the margin of, until f returns false.
  template <class F>
  void ForEachCell(Vec2 a, Vec2 b, F&& f);

  double minX_;
  double minY_;
  double cellW_;
  double cellH_;
  int64_t nx_;
  int64_t ny_;
  double margin_;
  std::vector<std::vector<int32_t>> cells_;
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
};

template <class F>
void SegmentGrid::ForEachCell(Vec2 a, Vec2 b, F&& f) {
  // Local coordinates keep the digits of the figure; the slack covers their rounding.
  const double ax = a.x - minX_;
  const double ay = a.y - minY_;
  const double bx = b.x - minX_;
  const double by = b.y - minY_;
  const double slack = margin_ + 1e-9 * (cellW_ + cellH_);
  auto clampIndex = [](double v, int64_t count) {
    if (!(v > 0)) return int64_t{0};
    if (v >= static_cast<double>(count - 1)) return count - 1;
    return static_cast<int64_t>(v);
  };
  const double lowY = std::min(ay, by) - slack;
  const double highY = std::max(ay, by) + slack;
  const int64_t row0 = clampIndex(std::floor(lowY / cellH_), ny_);
  const int64_t row1 = clampIndex(std::floor(highY / cellH_), ny_);
  const double dx = bx - ax;
  const double dy = by - ay;
  for (int64_t row = row0; row <= row1; ++row) {
    // The part of the segment within the row's band, grown by the slack.
    double x0 = std::min(ax, bx);
    double x1 = std::max(ax, bx);
    if (dy != 0) {
      const double bandLow = std::max(lowY, row * cellH_ - slack);
      const double bandHigh = std::min(highY, (row + 1) * cellH_ + slack);
      double t0 = (bandLow - ay) / dy;
      double t1 = (bandHigh - ay) / dy;
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 > t1) continue;
      const double xa = ax + t0 * dx;
      const double xb = ax + t1 * dx;
      x0 = std::min(xa, xb);
      x1 = std::max(xa, xb);
    }
    const int64_t col0 = clampIndex(std::floor((x0 - slack) / cellW_), nx_);
    const int64_t col1 = clampIndex(std::floor((x1 + slack) / cellW_), nx_);
    for (int64_t col = col0; col <= col1; ++col) {
      if (!f(row * nx_ + col)) return;
    }
  }
}

}  // namespace qz58

#include "geometry/ArrangementGrid.h"

#include <algorithm>
#include <cmath>

namespace qz58 {

namespace {

bool Overlap(const GridBox& p, const GridBox& q) {
  return p.minx <= q.maxx && q.minx <= p.maxx && p.miny <= q.maxy && q.miny <= p.maxy;
}

class Grid {
 public:
  explicit Grid(const std::vector<GridBox>& boxes) {
    GridBox all = boxes.front();
    std::vector<double> sizes;
    sizes.reserve(boxes.size());
    for (const GridBox& b : boxes) {
      all.minx = std::min(all.minx, b.minx);
      all.miny = std::min(all.miny, b.miny);
      all.maxx = std::max(all.maxx, b.maxx);
      all.maxy = std::max(all.maxy, b.maxy);
      sizes.push_back(std::max(b.maxx - b.minx, b.maxy - b.miny));
    }
    // The median box, so that a few long lines across the drawing do not make every cell big.
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    const double typical = sizes[sizes.size() / 2];
    const double n = static_cast<double>(boxes.size());
    const double w = all.maxx - all.minx;
    const double h = all.maxy - all.miny;
    // Cells the size of a typical box, but never more cells than about four per box.
    double cell = std::max(typical, std::sqrt(w * h / (4 * n)));
    cell = std::max(cell, std::max(w, h) / (4 * n));
    if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
    minx_ = all.minx;
    miny_ = all.miny;
    cell_ = cell;
    nx_ = CellCount(w / cell, 4 * n);
    ny_ = CellCount(h / cell, 4 * n);
  }

  int64_t ColumnOf(double x) const { return Clamp((x - minx_) / cell_, nx_); }
  int64_t RowOf(double y) const { return Clamp((y - miny_) / cell_, ny_); }
  int64_t Columns() const { return nx_; }
  int64_t Rows() const { return ny_; }

 private:
  // At most `most` cells (also for a span that is not a finite number), at least one.
  static int64_t CellCount(double span, double most) {
    if (!(span < most)) return static_cast<int64_t>(most) + 1;
    if (!(span > 0)) return 1;
    return static_cast<int64_t>(span) + 1;
  }
  static int64_t Clamp(double v, int64_t n) {
    if (!(v > 0)) return 0;
    if (v >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<int64_t>(v);
  }
  double minx_ = 0;
  double miny_ = 0;
  double cell_ = 1;
  int64_t nx_ = 1;
  int64_t ny_ = 1;
};

}  // namespace

bool ForOverlappingPairs(const std::vector<GridBox>& boxes,
                         const std::function<bool(int32_t, int32_t)>& visit) {
  if (boxes.size() < 2) return true;
  const Grid grid(boxes);
  struct Span {
    int64_t x0, y0, x1, y1;
  };
  std::vector<Span> spans(boxes.size());
  // (cell, box) entries sorted by cell: the boxes of each cell side by side.
  std::vector<std::pair<int64_t, int32_t>> entries;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const GridBox& b = boxes[i];
    Span& s = spans[i];
    s = {grid.ColumnOf(b.minx), grid.RowOf(b.miny), grid.ColumnOf(b.maxx), grid.RowOf(b.maxy)};
    for (int64_t y = s.y0; y <= s.y1; ++y) {
      for (int64_t x = s.x0; x <= s.x1; ++x) {
        entries.emplace_back(y * grid.Columns() + x, static_cast<int32_t>(i));
      }
    }
  }
  std::sort(entries.begin(), entries.end());
  for (size_t begin = 0; begin < entries.size();) {
    size_t end = begin + 1;
    while (end < entries.size() && entries[end].first == entries[begin].first) ++end;
    const int64_t cell = entries[begin].first;
    const int64_t cx = cell % grid.Columns();
    const int64_t cy = cell / grid.Columns();
    for (size_t p = begin; p < end; ++p) {
      for (size_t q = p + 1; q < end; ++q) {
        const int32_t i = entries[p].second;
        const int32_t j = entries[q].second;
        // A pair sharing several cells is visited in the first of them only.
        const Span& si = spans[static_cast<size_t>(i)];
        const Span& sj = spans[static_cast<size_t>(j)];
        if (std::max(si.x0, sj.x0) != cx || std::max(si.y0, sj.y0) != cy) continue;
        if (!Overlap(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(j)])) continue;
        if (!visit(std::min(i, j), std::max(i, j))) return false;
      }
    }
    begin = end;
  }
  return true;
}

}  // namespace qz58

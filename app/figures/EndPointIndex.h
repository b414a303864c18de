// The end points of an element list in a grid of small square cells, so that the elements
// that have an end at a given point (within the tolerance) are found without scanning the list.
//
// The cells are 2^-15 units wide, wider than the largest chain tolerance (ChainTolerance.h).
// Scaling by a power of two is exact, so a coordinate's cell is decided without rounding: two
// coordinates that agree within the tolerance lie in the same cell or in two neighbouring ones,
// and the query looks into a neighbour only when the point lies within twice the tolerance of
// its magnitude from the border towards it. Points closer together than a cell simply share one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/figures/RenEntity.h"

namespace qz58 {

class EndPointIndex {
 public:
  // Indexes both ends of every element. Ends with a coordinate that is not finite are left
  // out: they agree with no point.
  explicit EndPointIndex(const std::vector<TRenEntity>& elements);

  // Calls visit(j) for every element j with an end in the cells around (x, y). Every element
  // with an end whose coordinates both lie within the tolerance of x and y is visited; others
  // may be too, and an element may be visited more than once. Nothing is visited for a point
  // that is not finite.
  template <typename Visit>
  void ForEachNear(double x, double y, Visit&& visit) const {
    CellRange rx;
    CellRange ry;
    const double reach = QueryReach(x, y);
    if (!Cells(x, reach, rx) || !Cells(y, reach, ry)) return;
    for (int64_t cx = rx.first; cx <= rx.last; ++cx) {
      for (int64_t cy = ry.first; cy <= ry.last; ++cy) {
        const uint64_t b = Bucket(cx, cy);
        for (uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
          const Entry& e = entries_[k];
          if (e.cx == cx && e.cy == cy) visit(e.element);
        }
      }
    }
  }

 private:
  struct Entry {
    int64_t cx;
    int64_t cy;
    int32_t element;
  };
  struct CellRange {
    int64_t first;
    int64_t last;
  };

  // The cell of one coordinate, clamped far out where the cells no longer matter (there only
  // equal coordinates agree).
  static int64_t Cell(double v);
  // How far from (x, y) an agreeing end may lie, with room to spare.
  static double QueryReach(double x, double y);
  // The cells that the coordinates within `reach` of v touch; false when v is not finite.
  static bool Cells(double v, double reach, CellRange& range);
  uint64_t Bucket(int64_t cx, int64_t cy) const;

  std::vector<Entry> entries_;         // grouped by bucket
  std::vector<uint32_t> bucketStart_;  // entries of bucket b: bucketStart_[b] … [b + 1] - 1
  uint64_t mask_ = 0;                  // bucket count - 1 (a power of two)
};

}  // namespace qz58

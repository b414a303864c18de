/*
 * Every figure gets an io; -1 stays where no box encloses its own, and the earliest enclosing
 * figure wins over the tightest one.
 */
#include "ReferenceNesting.h"

#include <cstddef>

#include "geometry/Primitives.h"

namespace qz58 {

void ReferenceNestFigures(std::vector<TRenEntities>& res) {
  for (TRenEntities& f : res) f.io = -1;
  for (size_t j = 0; j < res.size(); ++j) {
    for (size_t k = 0; k < res.size(); ++k) {
      if (k == j) continue;
      const TRenEntities& outer = res[k];
      const TRenEntities& inner = res[j];
      // Strict by kEps on each side, so two equal boxes never contain each other.
      if (outer.minx + kEps < inner.minx && outer.miny + kEps < inner.miny &&
          outer.maxx - kEps > inner.maxx && outer.maxy - kEps > inner.maxy) {
        res[j].io = static_cast<int32_t>(k);
        break;
      }
    }
  }
}

}  // namespace qz58

// The nesting test over all pairs of figures: for every figure, the figures are tried in list
// order and the first whose box strictly contains its box (by more than the tolerance on every
// side) and in whose region it lies is stored in io. Quadratic; the indexed nesting must store
// the same io everywhere. Defined here so that it links with whatever uses the figure mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/figures/FigureContainment.h"
#include "app/figures/RenEntity.h"
#include "geometry/Primitives.h"

namespace qz58 {

inline void ReferenceNestFigures(std::vector<TRenEntities>& res) {
  for (TRenEntities& f : res) f.io = -1;
  for (size_t j = 0; j < res.size(); ++j) {
    for (size_t k = 0; k < res.size(); ++k) {
      if (k == j) continue;
      const TRenEntities& outer = res[k];
      const TRenEntities& inner = res[j];
      if (outer.minx + kEps < inner.minx && outer.miny + kEps < inner.miny &&
          outer.maxx - kEps > inner.maxx && outer.maxy - kEps > inner.maxy &&
          RingLiesInside(MakeFigureRing(inner), MakeFigureRing(outer))) {
        res[j].io = static_cast<int32_t>(k);
        break;
      }
    }
  }
}

}  // namespace qz58

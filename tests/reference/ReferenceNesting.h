// The nesting test over all pairs of figures: for every figure, the figures are tried in list
// order and the first whose box strictly contains its box (by more than the tolerance on every
// side) is stored in io. Quadratic; the indexed nesting must store the same io everywhere.
#pragma once

#include <vector>

#include "app/RenEntity.h"

namespace qz58 {

void ReferenceNestFigures(std::vector<TRenEntities>& res);

}  // namespace qz58

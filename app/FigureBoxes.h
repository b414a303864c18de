// Bounding boxes of the figures and the nesting test that decides which figures are computed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/RenEntity.h"
#include "app/ScopedSeam.h"

namespace qz58 {

// Grows the figure's box to take in (x, y).
void ExtendBox(TRenEntities& figure, double x, double y);

// The box of a one-element full ellipse: its points every 5 degrees of the parameter.
void FullEllipseBox(TRenEntities& figure);

// The boxes of the chained figures res[first …]: lines by their ends, arcs by 73 points along
// them. False when Esc stopped it.
bool ChainedFigureBoxes(std::vector<TRenEntities>& res, int32_t first);

// Sets io of every figure: the index of the first other figure that contains it, or -1. A
// figure contains another when its box strictly contains the other's box (with a margin of the
// tolerance on every side) and the other lies in its closed region (FigureContainment.h). The
// boxes are searched in a tree rather than pair by pair, and only the figures they put forward
// are compared; Esc is polled for every figure and every box examined. False when Esc stopped
// it.
bool NestFigures(std::vector<TRenEntities>& res);

// The routine NestFigures hands the figures to instead, when one is installed; tests and
// benchmarks put the test of all pairs in for a while (ScopedNestingRoutine) to compare whole
// runs.
using NestingRoutine = std::function<void(std::vector<TRenEntities>& res)>;
NestingRoutine& InstalledNestingRoutine();
using ScopedNestingRoutine = ScopedSeam<NestingRoutine, InstalledNestingRoutine>;

}  // namespace qz58

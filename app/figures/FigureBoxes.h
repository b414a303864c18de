// Bounding boxes of the figures and the nesting test that decides which figures are computed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/figures/RenEntity.h"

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

// A routine that sets io of every figure as NestFigures does; false when Esc stopped it.
using NestingRoutine = std::function<bool(std::vector<TRenEntities>& res)>;

}  // namespace qz58

// The faces mode's measuring: every face is a figure of its own, with the islands inside it as
// its holes. Faces never overlap, so none is skipped as lying inside another. A face narrower
// than the smallest room width (a wall strip, a door leaf, a column, a sliver) is no room: it
// is counted, not measured.
#pragma once

#include <vector>

#include "app/measure/FigurePipeline.h"

namespace qz58 {

// Measures every face of run.work.res, holes[j] being the holes of face j. With subtractHoles
// the holes are cut out (net area) and the label kept off them; without it the outline is
// measured, as a figure of its own. The width is
// that of the face without its holes either way: the diameter of the largest circle inside
// it, in output coordinates (element coordinates times the scale), which for the host's
// current layer group are the millimetres at full size that the setting is given in. False
// when Esc stopped it.
bool ComputeFaceFigures(const FigureRun& run, const std::vector<std::vector<TRenEntities>>& holes);

}  // namespace qz58

// The true area and centroid of a figure of the selected-figure mode: its arcs, circles and
// ellipses as they are drawn rather than divided into chords, and the net values of a figure
// with holes.
#pragma once

#include <vector>

#include "app/figures/RenEntity.h"
#include "app/output/ResultDrawing.h"
#include "geometry/CurveSegment.h"
#include "geometry/Records.h"

namespace qz58 {

// A point of the figure to measure from: the first element's start, or a circle's centre.
void FigureLocalOrigin(const TRenEntities& figure, double& ox, double& oy);

// The signed area and first moments of the figure bounded by its true curves, in element
// coordinates, relative to (ox, oy): the polygon through the elements' ends plus, for every
// arc, the segment between the arc and its chord.
AreaMoments FigureTrueMoments(const TRenEntities& figure, double ox, double oy);

// The area and centroid of `moments` (taken about (ox, oy)) less those of `holes` (about the
// same point), each counted by its magnitude whichever way it runs.
AreaCentroid NetAreaCentroid(const AreaMoments& outer, const std::vector<AreaMoments>& holes,
                             double ox, double oy);

// The figure's true area and centroid in output coordinates (element coordinates · scale).
AreaCentroid TrueAreaCentroid(const TRenEntities& figure, double scale);

}  // namespace qz58

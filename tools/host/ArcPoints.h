// Points along the host's circles, arcs and elliptic arcs, for drawing them as paths.
#pragma once

#include <vector>

#include "tools/host/HostDrawing.h"

namespace qz58 {

// The point at parameter angle t (degrees) of the arc's ellipse.
Point2 ArcPointAt(const DrawnArc& arc, double tDeg);

// Points from the start to the end angle, counter-clockwise, at most 2 degrees of parameter
// apart; all the way round (first point repeated at the end) for a full arc.
std::vector<Point2> ArcOutline(const DrawnArc& arc);

}  // namespace qz58

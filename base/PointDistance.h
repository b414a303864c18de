// The distance of two points, shared by the geometry and the exchange layer (the length
// written as a dimension's text).
#pragma once

namespace qz58 {

double PointDist(double x1, double y1, double x2, double y2);

}  // namespace qz58

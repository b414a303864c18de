/*
 * Euclidean distance: the square root of the summed squared coordinate differences.
 */
#include "base/PointDistance.h"

#include <cmath>

namespace qz58 {

double PointDist(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace qz58

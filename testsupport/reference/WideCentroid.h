// The area and centroid of a closed outline in 113-bit floating point, taken about its first
// point: a reference far more precise than the doubles it checks. Coordinate differences of
// doubles and their products are exact at that precision for any figure a drawing can hold.
#pragma once

#include <cmath>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

struct WideCentroid {
  double area = 0;
  double gx = 0;
  double gy = 0;
};

// The outline's n points include the closing point.
inline WideCentroid WideCentroidOf(const std::vector<T1paField>& outline) {
  using Wide = __float128;
  WideCentroid r;
  if (outline.size() < 4) return r;
  const Wide ox = outline[0].x;
  const Wide oy = outline[0].y;
  Wide twice = 0;
  Wide mx = 0;
  Wide my = 0;
  for (size_t k = 1; k < outline.size(); ++k) {
    const Wide x0 = Wide(outline[k - 1].x) - ox;
    const Wide y0 = Wide(outline[k - 1].y) - oy;
    const Wide x1 = Wide(outline[k].x) - ox;
    const Wide y1 = Wide(outline[k].y) - oy;
    const Wide cross = x0 * y1 - x1 * y0;
    twice += cross;
    mx += (x0 + x1) * cross;
    my += (y0 + y1) * cross;
  }
  r.area = static_cast<double>((twice < 0 ? -twice : twice) / 2);
  if (twice != 0) {
    r.gx = static_cast<double>(ox + mx / (3 * twice));
    r.gy = static_cast<double>(oy + my / (3 * twice));
  }
  return r;
}

}  // namespace qz58

/*
 * Implements the ring routines: area moments summed edge by edge, even-odd point location for
 * outlines, and whether one outline lies inside another, which rejects by size and area before
 * asking an edge index of the outer outline.
 */
#include "geometry/PolygonRings.h"

#include "geometry/Outline.h"
#include "geometry/RingEdgeIndex.h"

namespace qz58 {

void AddEdgeMoments(AreaMoments& m, double px, double py, double qx, double qy) {
  // Twice the trapezoid's signed area and six times its moments.
  const double cross = px * qy - qx * py;
  // With p = (1, 0) and q = (0, 1): cross = 1, area += 0.5 and mx += 1/6, the triangle's area
  // times its centroid x of 1/3.
  m.area += cross / 2;
  m.mx += (px + qx) * cross / 6;
  m.my += (py + qy) * cross / 6;
}

int PointInOutline(Vec2 p, const std::vector<T1paField>& closed) {
  return PointInRing(p, std::span<const T1paField>(closed), FillRule::kEvenOdd);
}

bool PolygonLiesInside(const std::vector<T1paField>& inner, const std::vector<T1paField>& outer) {
  // A closed triangle already has 4 points, so a shorter list holds no area.
  if (inner.size() < 4 || outer.size() < 4) return false;
  const double innerArea = PolygonArea(static_cast<int32_t>(inner.size()), inner);
  const double outerArea = PolygonArea(static_cast<int32_t>(outer.size()), outer);
  // Equal areas fail here, and so does a NaN area.
  if (!(innerArea < outerArea)) return false;
  RingEdgeIndex index;
  index.Build(outer);
  return index.HoldsOutline(inner);
}

AreaMoments PolygonMoments(const std::vector<T1paField>& closed, double ox, double oy) {
  AreaMoments m;
  for (size_t k = 1; k < closed.size(); ++k) {
    AddEdgeMoments(m, closed[k - 1].x - ox, closed[k - 1].y - oy, closed[k].x - ox, closed[k].y - oy);
  }
  return m;
}

AreaMoments MomentsMagnitude(const AreaMoments& m) {
  // All three terms flip together, so mx / area, the centroid, is unchanged.
  if (m.area >= 0) return m;
  return AreaMoments{-m.area, -m.mx, -m.my};
}

}  // namespace qz58

// Whether one closed figure lies inside another: in its closed region, not only in its box.
//
// Both figures are taken as closed polygons: lines by their ends, arcs by points every 5
// degrees of their parameter (ends included), circles and full ellipses by 72 points. The inner
// figure lies inside when no edge of its polygon properly crosses an edge of the outer's, none
// of its corners lies outside the outer's polygon, and at least one lies inside it (corners on
// the outer's outline count for neither). Orientation is decided exactly, so the answer does
// not depend on where the figures lie. Figures that only touch the outline from inside stay
// inside; two figures that overlap partly, or one standing in another's notch, are not nested.
#pragma once

#include <vector>

#include "app/figures/RenEntity.h"
#include "geometry/Predicates.h"

namespace qz58 {

// A figure's closed polygon (the last corner joins the first) and its box.
struct FigureRing {
  std::vector<Vec2> corners;
  double minx = 0;
  double miny = 0;
  double maxx = 0;
  double maxy = 0;
  bool finite = true;  // every corner is a finite point
};

// The polygon of a figure whose elements run along it, as the chaining leaves them.
FigureRing MakeFigureRing(const TRenEntities& figure);

// `inner` lies in the closed region of `outer` (see above). The boxes are not compared.
bool RingLiesInside(const FigureRing& inner, const FigureRing& outer);

// The same for two figures: their boxes first (the outer's must contain the inner's), then
// their polygons.
bool FigureLiesInside(const TRenEntities& inner, const TRenEntities& outer);

}  // namespace qz58

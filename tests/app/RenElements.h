// Elements of the figure mode as the element list holds them, for tests that build chains
// and figures by hand.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/figures/RenEntity.h"
#include "geometry/Primitives.h"

namespace qz58::testing {

inline TRenEntity LineElement(int32_t id, double x1, double y1, double x2, double y2) {
  TRenEntity e;
  e.id = id;
  e.tp = kRenLine;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  return e;
}

// A circular arc with its ends at the start and end angle; `reversed` exchanges the ends, as
// the chaining does for an arc that its figure runs through from the end angle.
inline TRenEntity ArcElement(int32_t id, double cx, double cy, double r, double sa, double ea,
                             bool reversed = false) {
  TRenEntity e;
  e.id = id;
  e.tp = kRenArc;
  e.cx = cx;
  e.cy = cy;
  e.cr = r;
  e.he = 1;
  e.sa = sa;
  e.ea = ea;
  EllipsePointDeg(e.x1, e.y1, cx, cy, r, 1, 0, sa);
  EllipsePointDeg(e.x2, e.y2, cx, cy, r, 1, 0, ea);
  if (reversed) {
    ExchangeDouble(e.x1, e.x2);
    ExchangeDouble(e.y1, e.y2);
  }
  return e;
}

inline TRenEntity CircleElement(double cx, double cy, double r) {
  TRenEntity e;
  e.tp = kRenCircle;
  e.cx = cx;
  e.cy = cy;
  e.cr = r;
  e.he = 1;
  e.ea = 360;
  return e;
}

// A figure of the elements, in their order.
inline TRenEntities FigureOf(std::vector<TRenEntity> elements) {
  TRenEntities f;
  f.n = static_cast<int32_t>(elements.size());
  f.re = std::move(elements);
  return f;
}

// A rectangle of four lines, counter-clockwise from (minx, miny), with its box: for the
// nesting, where a rectangle's region and its box are the same.
inline TRenEntities BoxFigure(double minx, double miny, double maxx, double maxy) {
  TRenEntities f =
      FigureOf({LineElement(0, minx, miny, maxx, miny), LineElement(1, maxx, miny, maxx, maxy),
                LineElement(2, maxx, maxy, minx, maxy), LineElement(3, minx, maxy, minx, miny)});
  f.minx = minx;
  f.miny = miny;
  f.maxx = maxx;
  f.maxy = maxy;
  return f;
}

}  // namespace qz58::testing

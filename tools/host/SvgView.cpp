/*
 * Computes the bounding box of a run's figures and the single scale that fits it into a frame.
 * Bounds::Add grows the box point by point, AddDrawingBounds feeds it every point each figure of a
 * drawing reaches, and SvgView widens a flat box before choosing the scale.
 */
#include "tools/host/SvgView.h"

#include <algorithm>
#include <cmath>

#include "tools/host/ArcPoints.h"

namespace qz58 {

void Bounds::Add(Point2 p) {
  // A NaN or infinite coordinate is skipped, so one bad point cannot spoil the whole box.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  // The first point sets both ends, so the zero defaults never enter the box.
  if (empty) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
}

void AddDrawingBounds(const HostDrawing& drawing, Bounds& bounds) {
  for (const DrawnLine& line : drawing.lines) {
    bounds.Add(line.from);
    bounds.Add(line.to);
  }
  for (const DrawnArc& arc : drawing.arcs) {
    for (Point2 p : ArcOutline(arc)) bounds.Add(p);
  }
  for (const DrawnPoint& point : drawing.points) bounds.Add(point.at);
  for (const DrawnMark& mark : drawing.marks) bounds.Add(mark.at);
  for (const DrawnText& text : drawing.texts) bounds.Add(text.at);
  for (const DrawnSolid& solid : drawing.solids) {
    for (Point2 p : solid.corners) bounds.Add(p);
  }
  for (const IndicatedPoint& point : drawing.indicatedPoints) bounds.Add(point.at);
}

SvgView::SvgView(Bounds bounds, double maxWidth, double maxHeight, double left, double top)
    : bounds_(bounds), left_(left), top_(top) {
  // An empty box becomes a point at the origin and is widened below to -0.5..0.5 on both axes.
  if (bounds_.empty) bounds_ = Bounds{0.0, 0.0, 0.0, 0.0, false};
  // A single point or a straight row of points still needs a box to scale: widen the
  // missing side to the present one, or to one drawing unit around a lone point.
  double width = bounds_.maxX - bounds_.minX;
  double height = bounds_.maxY - bounds_.minY;
  // The 1e-9 terms keep the widening above the rounding step of very large coordinates.
  const double side =
      std::max({width, height, 1e-9 * std::abs(bounds_.maxX), 1e-9 * std::abs(bounds_.maxY), 1.0});
  if (width < side * 1e-6) {
    bounds_.minX -= side / 2;
    bounds_.maxX += side / 2;
    width = side;
  }
  if (height < side * 1e-6) {
    bounds_.minY -= side / 2;
    bounds_.maxY += side / 2;
    height = side;
  }
  // Both axes share one scale, so shapes keep their proportions; for example, a 100 x 50 box in a
  // 960 x 720 frame gets min(9.6, 14.4) = 9.6.
  scale_ = std::min(maxWidth / width, maxHeight / height);
}

}  // namespace qz58

// Where the figures of a run land in the picture: their bounding box, scaled to fit a
// frame, with y turned to point down as SVG wants it.
#pragma once

#include "tools/host/HostDrawing.h"

namespace qz58 {

struct Bounds {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  bool empty = true;

  void Add(Point2 p);
};

// Every point a figure of `drawing` reaches (arcs along their outline, texts and marks at
// their anchor) added to `bounds`.
void AddDrawingBounds(const HostDrawing& drawing, Bounds& bounds);

class SvgView {
 public:
  // Fits `bounds` into a frame of at most maxWidth x maxHeight pixels whose top left corner
  // is (left, top). A box without extent is widened so that it still gets a scale.
  SvgView(Bounds bounds, double maxWidth, double maxHeight, double left, double top);

  double X(double x) const { return left_ + (x - bounds_.minX) * scale_; }
  double Y(double y) const { return top_ + (bounds_.maxY - y) * scale_; }
  double Width() const { return (bounds_.maxX - bounds_.minX) * scale_; }
  double Height() const { return (bounds_.maxY - bounds_.minY) * scale_; }
  // Pixels per drawing unit.
  double Scale() const { return scale_; }

 private:
  Bounds bounds_;
  double left_;
  double top_;
  double scale_ = 1.0;
};

}  // namespace qz58

// Closed forms for the curved parts of a figure: the area and the first moments of the region
// between an elliptic arc and its chord, and of a whole ellipse. A figure bounded by lines and
// arcs has the area and moments of the polygon through the ends of its elements plus those of
// every arc's segment, so these are what turns a chord polygon into the true figure.
//
// Everything is relative to a local origin chosen near the figure (any point of it), so that a
// figure far from the drawing's origin keeps the digits it has at the origin.
#pragma once

namespace qz58 {

// A signed area and the first moments ∫∫x dA, ∫∫y dA of a region, relative to a local
// origin. Counter-clockwise regions count positive.
struct AreaMoments {
  double area = 0;
  double mx = 0;
  double my = 0;

  AreaMoments& operator+=(const AreaMoments& o) {
    area += o.area;
    mx += o.mx;
    my += o.my;
    return *this;
  }
  AreaMoments& operator-=(const AreaMoments& o) {
    area -= o.area;
    mx -= o.mx;
    my -= o.my;
    return *this;
  }
};

// The ellipse with centre (cx, cy), radius r along its own axis, second radius r · flat, and
// the axis tilted by tiltDeg; its point at the parameter angle t is
// (cx, cy) + rotate(tiltDeg)(r cos t, r · flat · sin t).
struct EllipseShape {
  double cx = 0;
  double cy = 0;
  double r = 0;
  double flat = 1;
  double tiltDeg = 0;
};

// The region between the arc of `e` from the parameter angle startDeg over sweepDeg
// (negative: clockwise in the ellipse's frame; |sweepDeg| up to 360) and the chord from the
// arc's far end back to its start. Walking the arc then the chord, its signed area is
// r² · flat · (Δ − sin Δ) / 2 for the sweep Δ in radians. Relative to (ox, oy).
AreaMoments ArcSegmentMoments(const EllipseShape& e, double startDeg, double sweepDeg, double ox,
                              double oy);

// The whole ellipse, walked counter-clockwise in its own frame: area π r² · flat, its moments
// those of its centre. Relative to (ox, oy).
AreaMoments FullEllipseMoments(const EllipseShape& e, double ox, double oy);

// Δ − sin Δ without the cancellation of the difference when Δ is small.
double SweepMinusSine(double delta);

}  // namespace qz58

/*
 * Turns a drawn circle, arc or elliptic arc into points by stepping its parameter angle;
 * ArcOutline divides the sweep into equal steps and places each point with ArcPointAt.
 */
#include "tools/host/ArcPoints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qz58 {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

Point2 ArcPointAt(const DrawnArc& arc, double tDeg) {
  const double t = tDeg * kRadiansPerDegree;
  const double tilt = arc.tiltDeg * kRadiansPerDegree;
  const double u = arc.radius * std::cos(t);
  const double w = arc.radius * arc.flatness * std::sin(t);
  // The ellipse point (u, w) is turned by the tilt with the usual rotation about the centre.
  return {arc.centre.x + u * std::cos(tilt) - w * std::sin(tilt),
          arc.centre.y + u * std::sin(tilt) + w * std::cos(tilt)};
}

std::vector<Point2> ArcOutline(const DrawnArc& arc) {
  double sweep = 360.0;
  // The double fmod brings any difference into [0, 360); for example start 350, end 10 gives -340
  // + 360 = 20 degrees.
  if (!arc.full) sweep = std::fmod(std::fmod(arc.endDeg - arc.startDeg, 360.0) + 360.0, 360.0);
  // A 90 degree sweep gives 45 pieces and 46 points, a full arc 180 pieces; two pieces at least,
  // even for a tiny sweep.
  const int pieces = std::max(2, static_cast<int>(std::ceil(sweep / 2.0)));
  std::vector<Point2> points;
  points.reserve(static_cast<size_t>(pieces) + 1);
  for (int i = 0; i <= pieces; ++i) {
    points.push_back(ArcPointAt(arc, arc.startDeg + sweep * i / pieces));
  }
  return points;
}

}  // namespace qz58

// Plane geometry primitives: rotation, directions and angles, elliptic arcs, line crossing,
// triangles (colour packing and the point distance come from the base layer). Pure functions;
// degenerate input is reported by the result.
#pragma once

#include <cstdint>

#include "base/PackedColour.h"
#include "base/PointDistance.h"
#include "geometry/Tolerance.h"

namespace qz58 {

double RoundEps(double v);
void ExchangeDouble(double& a, double& b);

double RotateX(double x, double y, double cx, double cy, double ang);
double RotateY(double x, double y, double cx, double cy, double ang);
void RotatePoint(double& ox, double& oy, double x, double y, double cx, double cy, double ang);
void RotatePointDeg(double& ox, double& oy, double x, double y, double cx, double cy, double ang);

double VecAngle(double dx, double dy);
double VecAngleDeg(double dx, double dy);
double NormalizeDeg(double ang);
// True when the turn from angle `from` to angle `to` (degrees), reduced by NormalizeDeg, is
// within kEps of none or of a full turn: the two angles point the same way. An arc whose start
// and end angle do so sweeps a full turn.
bool SameDirectionDeg(double from, double to);
bool NearlyEqual(double a, double b);

void EllipsePoint(double& ox, double& oy, double cx, double cy, double r, double flat, double tilt,
                  double t);
void EllipsePointDeg(double& ox, double& oy, double cx, double cy, double r, double flat,
                     double tilt, double t);
int32_t ArcTangentCross(double& ox, double& oy, double cx, double cy, double r, double flat,
                        double tilt, double start, double sweep);
int32_t ArcTangentCrossDeg(double& ox, double& oy, double cx, double cy, double r, double flat,
                           double tilt, double start, double sweep);

// The tilt of an ellipse given in degrees, as the routines above turn by it: its cosine and
// sine. Computed once per ellipse, it spares the sine and cosine of the tilt at every point
// taken on it; the points come out bit for bit as from the degree routines.
struct EllipseTilt {
  double c = 1;
  double s = 0;
};
EllipseTilt EllipseTiltDeg(double tilt);
void EllipsePointTiltedDeg(double& ox, double& oy, double cx, double cy, double r, double flat,
                           const EllipseTilt& tilt, double t);
// The crossing of the piece's end tangents as ArcTangentCrossDeg places it, without telling
// whether it lies on their auxiliary segments (which takes two more sines and cosines and two
// arc tangents): false, and the centre, when they run parallel.
bool ArcTangentCornerTiltedDeg(double& ox, double& oy, double cx, double cy, double r, double flat,
                               const EllipseTilt& tilt, double start, double sweep);

bool VecCos(double& cosine, double ux, double uy, double vx, double vy);
bool InnerAngle(double& ang, double ux, double uy, double vx, double vy);
bool InnerAngleDeg(double& ang, double ux, double uy, double vx, double vy);
// The angle between two vectors of any length, in [0, π]: what InnerAngle gives for vectors
// longer than the tolerance. In degrees rounded as InnerAngleDeg rounds.
double AngleBetween(double ux, double uy, double vx, double vy);
double AngleBetweenDeg(double ux, double uy, double vx, double vy);

bool WithinSegment(double& d, double x1, double y1, double x2, double y2, double px, double py);
// Where the line through points 1 and 2 crosses the line through points 3 and 4: false, with
// the point untouched, when they run parallel (or both vertical).
bool LinesMeet(double& ox, double& oy, double x1, double y1, double x2, double y2, double x3,
               double y3, double x4, double y4);
// The same crossing, and 0 for parallel lines, 1 for a crossing on both segments, 2 for one
// off either of them.
int32_t LineCross(double& ox, double& oy, double x1, double y1, double x2, double y2, double x3,
                  double y3, double x4, double y4);

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3);
void TriangleCentroid(double& gx, double& gy, double& area, double x1, double y1, double x2,
                      double y2, double x3, double y3);

}  // namespace qz58

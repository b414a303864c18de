// The rating of a corner as an ear, and appending the division's lines and triangles.
#include <cmath>
#include <limits>

#include "geometry/Division.h"
#include "geometry/Predicates.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {
Vec2 At(const T1paField& p) {
  return {p.x, p.y};
}

// The corner's two edges, from v to each neighbour. Only an edge of no length at all has no
// angle: the outline's corners are apart by the drawing's tolerance, which on a drawing of a
// small scale is far below the absolute one.
struct CornerEdges {
  double ux, uy, vx, vy;
  bool HaveLength() const { return !(ux == 0 && uy == 0) && !(vx == 0 && vy == 0); }
};

CornerEdges EdgesOf(const T1paField& prev, const T1paField& v, const T1paField& next) {
  return {prev.x - v.x, prev.y - v.y, next.x - v.x, next.y - v.y};
}
}  // namespace

double EarAngle(const T1paField& prev, const T1paField& v, const T1paField& next) {
  const CornerEdges e = EdgesOf(prev, v, next);
  if (!e.HaveLength()) return 0;
  return AngleBetweenDeg(e.ux, e.uy, e.vx, e.vy);
}

double EarAngleKey(const T1paField& prev, const T1paField& v, const T1paField& next) {
  const CornerEdges e = EdgesOf(prev, v, next);
  if (!e.HaveLength()) return std::numeric_limits<double>::quiet_NaN();
  // The two products as AngleBetween forms them for the rating's arc tangent.
  const double cross = std::fabs(e.ux * e.vy - e.uy * e.vx);
  const double dot = e.ux * e.vx + e.uy * e.vy;
  const double sum = cross + std::fabs(dot);
  if (!(sum > 0) || !std::isfinite(sum)) return std::numeric_limits<double>::quiet_NaN();
  const double part = cross / sum;  // sin / (sin + |cos|)
  return dot >= 0 ? part : 2 - part;
}

bool IsThinCorner(const T1paField& prev, const T1paField& v, const T1paField& next) {
  const bool edges = (prev.x != v.x || prev.y != v.y) && (next.x != v.x || next.y != v.y);
  return edges && EarAngle(prev, v, next) <= kEps && Orient(At(prev), At(v), At(next)) != 0;
}

void EmitLine(std::vector<T2pField>& lines, int32_t& nLines, const T1paField& a,
              const T1paField& b) {
  if (lines.size() <= static_cast<size_t>(nLines)) lines.resize(static_cast<size_t>(nLines) + 1);
  T2pField& line = lines[nLines++];
  line.x1 = a.x;
  line.y1 = a.y;
  line.x2 = b.x;
  line.y2 = b.y;
}

void EmitTriangle(std::vector<T3pField>& tris, int32_t& nTris, const T1paField& a,
                  const T1paField& b, const T1paField& c) {
  if (tris.size() <= static_cast<size_t>(nTris)) tris.resize(static_cast<size_t>(nTris) + 1);
  tris[nTris++] = T3pField{a.x, a.y, b.x, b.y, c.x, c.y};
}

}  // namespace qz58

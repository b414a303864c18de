// Running a division and reading its result in tests.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Division.h"
#include "geometry/Outline.h"
#include "geometry/Records.h"

namespace qz58 {

struct DivisionResult {
  bool completed = false;  // the division's Boolean result
  int32_t nLines = 0;
  int32_t nTris = 0;
  std::vector<T2pField> lines;
  std::vector<T3pField> tris;
};

// Passes the outline's size as the point count and forwards scale and esc unchanged. After the
// call, both vectors are resized to the counts the division reports, so they hold exactly nLines
// and nTris records whatever size the division left them.
inline DivisionResult RunDivision(const std::vector<T1paField>& outline, double scale = 1,
                                  bool esc = false) {
  DivisionResult r;
  r.completed = DividePolygonEx(static_cast<int32_t>(outline.size()), r.nLines, r.nTris, scale,
                                outline, r.lines, r.tris, esc);
  r.lines.resize(r.nLines);
  r.tris.resize(r.nTris);
  return r;
}

// The area and centroid that the division's triangles give.
struct Measured {
  double area = 0;
  double gx = 0;
  double gy = 0;
};

inline Measured AreaAndCentroid(const DivisionResult& r) {
  Measured m;
  // The outputs are passed as gx, gy, area, an order that differs from the field order of
  // Measured.
  TrianglesCentroid(r.nTris, r.tris, m.gx, m.gy, m.area);
  return m;
}

// Compares every coordinate exactly, with no tolerance, so tests can check whole vectors of
// records for equality.
inline bool operator==(const T3pField& a, const T3pField& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.x3 == b.x3 &&
         a.y3 == b.y3;
}

inline bool operator==(const T2pField& a, const T2pField& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// gtest looks up this PrintTo overload to show a mismatched record as its coordinate pairs.
inline void PrintTo(const T3pField& t, std::ostream* os) {
  *os << "(" << t.x1 << "," << t.y1 << " " << t.x2 << "," << t.y2 << " " << t.x3 << "," << t.y3
      << ")";
}

inline void PrintTo(const T2pField& l, std::ostream* os) {
  *os << "(" << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2 << ")";
}

}  // namespace qz58

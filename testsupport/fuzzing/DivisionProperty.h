// The body of the division property target, shared with the test that replays its saved
// inputs. Everything happens in memory: the bytes make an outline, which goes through what the
// indicated-point mode does with one (cleaning, the self-crossing test, the division, area and
// centroid), and every promise of those steps is checked against exact arithmetic. A broken
// promise aborts, which libFuzzer reports as a crash.
//
// Input: a header of four bytes, then four bytes per corner (x and y as signed 16-bit grid
// numbers, little-endian), at most kMaxCorners corners.
//   byte 0: the grid unit, 2^(byte mod 81 − 40);
//   byte 1: the offset of the whole figure, up to 2^32 grid units, its signs and size from the
//           byte's bits;
//   byte 2: near-collinear and near-touching nudges: with bit 0 set, every corner is moved by
//           (its own low bits) · 2^-(20 + byte / 8) grid units across;
//   byte 3: the tolerance scale, the grid unit times 2^-(byte mod 8), or 1 when bit 3 is set.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/Division.h"
#include "geometry/Outline.h"
#include "geometry/Predicates.h"
#include "geometry/Records.h"
#include "testsupport/reference/ReferenceSelfCross.h"
#include "testsupport/reference/TriangulationCheck.h"
#include "testsupport/reference/WideCentroid.h"

namespace qz58::fuzz {

inline constexpr size_t kMaxCorners = 96;

inline void RequireProperty(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "qz58 division property broken: %s\n", what);
  std::abort();
}

struct FuzzOutline {
  std::vector<T1paField> corners;  // not closed
  double scale = 1;
  double offsetX = 0;
  double offsetY = 0;
  double unit = 1;
};

inline int16_t ReadInt16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

inline FuzzOutline OutlineOf(const uint8_t* data, size_t size) {
  FuzzOutline f;
  if (size < 4) return f;
  f.unit = std::ldexp(1.0, static_cast<int>(data[0] % 81) - 40);
  // Offsets up to 2^31 grid units, with either sign and a few odd bits, so that far figures
  // do not all sit on a power of two.
  const int offsetExponent = data[1] % 32;
  const double offset = std::ldexp(1.0 + (data[1] >> 5) / 8.0, offsetExponent) - 1;
  f.offsetX = (data[1] & 1) ? -offset * f.unit : offset * f.unit;
  f.offsetY = (data[1] & 2) ? offset * f.unit : -offset * f.unit * 0.75;
  const bool nudge = (data[2] & 1) != 0;
  const double nudgeUnit = std::ldexp(f.unit, -(20 + data[2] / 8));
  f.scale = (data[3] & 8) ? 1.0 : std::ldexp(f.unit, -(data[3] % 8));
  for (size_t at = 4; at + 4 <= size && f.corners.size() < kMaxCorners; at += 4) {
    const int16_t gx = ReadInt16(data + at);
    const int16_t gy = ReadInt16(data + at + 2);
    T1paField p;
    p.x = f.offsetX + gx * f.unit;
    p.y = f.offsetY + gy * f.unit;
    if (nudge) {
      p.x += ((gy & 7) - 3) * nudgeUnit;
      p.y += ((gx & 7) - 3) * nudgeUnit;
    }
    f.corners.push_back(p);
  }
  return f;
}

inline bool ClearOfTolerance(const std::vector<T1paField>& outline, double scale) {
  const size_t vertices = outline.size() - 1;
  for (size_t v = 0; v < vertices; ++v) {
    for (size_t e = 0; e < vertices; ++e) {
      const size_t next = e + 1 == vertices ? 0 : e + 1;
      if (e == v || next == v) continue;
      if (PointTouchesSegment({outline[v].x, outline[v].y}, {outline[e].x, outline[e].y},
                              {outline[next].x, outline[next].y}, 8 * scale)) {
        return false;
      }
    }
  }
  return true;
}

// One run: true when the outline got as far as the division (for statistics).
inline bool RunDivisionProperty(const uint8_t* data, size_t size) {
  const FuzzOutline f = OutlineOf(data, size);
  const int32_t raw = static_cast<int32_t>(f.corners.size());
  if (raw < 3) return false;
  std::vector<T1paField> outline;
  const int32_t n = SimplifyPolygon(raw, f.corners, f.scale, outline);
  if (n < 4) return false;
  outline.resize(static_cast<size_t>(n));
  // The cleaning closes an outline whose last point lies within the tolerance of its first by
  // keeping that last point; the division closes it on the first point itself, and so do the
  // exact checks below.
  outline.back() = outline.front();
  RequireProperty(WithinComputableExtent(n, outline), "the grid stays computable");
  // The cleaning can leave a corner twice (a spike back onto the start); such an outline is no
  // simple polygon, whatever the self-crossing test says of its edges of no length.
  for (int32_t i = 0; i + 1 < n; ++i) {
    for (int32_t j = i + 1; j + 1 < n; ++j) {
      if (SamePoint({outline[i].x, outline[i].y}, {outline[j].x, outline[j].y}, f.scale)) {
        return false;
      }
    }
  }

  // The indexed self-crossing test answers as the test of every pair.
  const SelfCrossing crossing = PolygonSelfCross(n, outline, f.scale, false);
  RequireProperty(crossing == ReferencePolygonSelfCross(n, outline, f.scale, false),
                  "self-crossing as the test of every pair");
  if (crossing != SelfCrossing::kNone) return false;
  // The tolerance makes corners within it of an edge touch that edge, and lets a diagonal pass
  // a corner that close. What the division promises for exact geometry it keeps for outlines
  // whose corners all lie clear of the edges they do not end, by a few tolerances.
  if (!ClearOfTolerance(outline, f.scale)) return false;

  int32_t nLines = 0;
  int32_t nTris = 0;
  std::vector<T2pField> lines;
  std::vector<T3pField> tris;
  RequireProperty(DividePolygon(n, nLines, nTris, f.scale, outline, lines, tris),
                  "the division runs to its end");
  // v − 2 triangles and v − 3 lines, every edge in one triangle and every line in two, no two
  // triangles overlapping, every triangle turning the outline's way (so every line inside),
  // and the areas adding up exactly.
  const std::string fault = TriangulationFault(outline, tris, nTris, lines, nLines);
  if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
  RequireProperty(fault.empty(), "a complete division");

  double gx = 0;
  double gy = 0;
  double area = 0;
  TrianglesCentroid(nTris, tris, gx, gy, area);
  const double exact = std::fabs(TwiceSignedPolygonArea(n, outline).Rounded()) * 0.5;
  RequireProperty(area == (exact < 1e-10 ? 1e-10 : exact), "the exact area rounded once");
  if (exact >= 1e-10) {
    const WideCentroid wide = WideCentroidOf(outline);
    double extent = 0;
    for (const T1paField& p : outline) {
      extent = std::fmax(extent, std::fabs(p.x - outline[0].x));
      extent = std::fmax(extent, std::fabs(p.y - outline[0].y));
    }
    const double unit = 0x1.0p-53;
    const double within = 32 * unit * (extent + std::fabs(outline[0].x) + std::fabs(outline[0].y));
    RequireProperty(std::fabs(gx - wide.gx) <= within, "centroid x as exact arithmetic");
    RequireProperty(std::fabs(gy - wide.gy) <= within, "centroid y as exact arithmetic");
  }
  return true;
}

}  // namespace qz58::fuzz

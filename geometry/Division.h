// The division of a closed, simple outline into triangles by ear cutting: one ear per pass,
// the ear with the smallest inner angle, ties to the vertex that comes first in the outline.
//
// The outline has n points, closing point included (n − 1 vertices); its orientation does
// not matter. A complete division gives n − 3 triangles and n − 4 division lines. The caller's
// point array is never changed; the output arrays are grown when they are too short.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

// DividePolygonEx without Esc polling.
bool DividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                   const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                   std::vector<T3pField>& tris);

// Divides the outline into tris[0 … nTris − 1] and the division lines lines[0 … nLines − 1]
// (only x1 … y2 are written). False only when the user stopped it with Esc (asked only when
// `esc` is true); what was emitted until then stays. When no ear can be found the division
// ends early and the result is true.
bool DividePolygonEx(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                     const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                     std::vector<T3pField>& tris, bool esc);

// DividePolygonEx for an outline joined to its holes by bridges, which passes some corners
// more than once: an ear is also refused when an edge at another pass through one of its
// corners runs into it (a hole joined there would lie in the ear), and no last-resort ear is
// cut (the caller divides what is left exactly).
bool DivideJoinedOutline(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                         const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                         std::vector<T3pField>& tris, bool esc);

// A corner whose rating is no more than the tolerance although its edges have length and do
// not lie on one line: an ear too sharp to be rated. Such ears are cut, first one first, only
// when no rated ear is left. The pass marks them with l = 1 in the remaining list.
bool IsThinCorner(const T1paField& prev, const T1paField& v, const T1paField& next);

// The inner angle rating of a vertex between its two neighbours, in degrees, 0 when an edge has
// no length.
double EarAngle(const T1paField& prev, const T1paField& v, const T1paField& next);

// A key that orders corners as EarAngle does wherever two keys lie more than
// kEarAngleKeyMargin apart, without an arc tangent: |u × v| and u · v of the corner's edges,
// the same products the rating's arc tangent takes, made into a pseudo-angle from 0 (no angle)
// through 1 (a right angle) to 2 (a straight corner). It grows with their exact angle at
// between half and the whole rate, so keys more than the margin apart are angles more than
// 1e-9 rad apart: far beyond the arc tangent's error and the rating's rounding to 1e-10 degree,
// the ratings are in the same order and not equal. A key above the margin also tells that the
// rating is above the tolerance (not a thin corner). Not a number when an edge has no length
// or the products do not fit a double; such keys order nothing.
inline constexpr double kEarAngleKeyMargin = 1e-9;
double EarAngleKey(const T1paField& prev, const T1paField& v, const T1paField& next);

// Appends a division line and a triangle, growing the arrays when they are full.
void EmitLine(std::vector<T2pField>& lines, int32_t& nLines, const T1paField& a,
              const T1paField& b);
void EmitTriangle(std::vector<T3pField>& tris, int32_t& nTris, const T1paField& a,
                  const T1paField& b, const T1paField& c);

// Appends the first `partLines` lines and `partTris` triangles of a part's division to the
// whole's, as EmitLine and EmitTriangle add them.
void AppendDivision(std::vector<T2pField>& lines, int32_t& nLines, std::vector<T3pField>& tris,
                    int32_t& nTris, const std::vector<T2pField>& partLines, int32_t partLineCount,
                    const std::vector<T3pField>& partTris, int32_t partTriCount);

}  // namespace qz58

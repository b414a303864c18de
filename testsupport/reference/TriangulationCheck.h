// Checks, exactly, that a list of triangles is a division of a closed simple outline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/Records.h"

namespace qz58 {

// Empty when the first nTris triangles and nLines lines divide the closed outline completely:
// v − 2 triangles and v − 3 lines for v vertices, every corner an outline vertex, every outline
// edge in exactly one triangle and every line in exactly two, every triangle turning the way
// the outline turns (or of no area), no two triangles with overlapping interiors, and the
// triangles' areas adding up exactly to the outline's. Otherwise a description of the first
// fault found.
std::string TriangulationFault(const std::vector<T1paField>& outline,
                               const std::vector<T3pField>& tris, int32_t nTris,
                               const std::vector<T2pField>& lines, int32_t nLines);

// Twice the exact area of the triangles, minus twice the exact area of the outline, as a
// double: 0 for a complete division.
double MissingTwiceArea(const std::vector<T1paField>& outline, const std::vector<T3pField>& tris,
                        int32_t nTris);

// True when the interiors of the two triangles overlap (decided exactly).
bool InteriorsOverlap(const T3pField& a, const T3pField& b);

}  // namespace qz58

// The pass-by-pass form of the division, one pass at a time: the remaining list W of the
// present vertices, the rating of every vertex against every edge and the cut of the best ear.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Expansion.h"
#include "geometry/Records.h"

namespace qz58 {

// One pass over the remaining list W (c entries, closing entry included): rates every vertex
// (W[i].a = its inner angle in degrees if it is a cuttable ear, else 0) and cuts the best
// ear, clearing its presence flag in `copy` (the working copy of the n outline points) and
// emitting its line and triangle. False only when the user stopped it; then nothing is cut.
bool CutOneEar(int32_t n, int32_t c, double scale, std::vector<T1paField>& copy,
               std::vector<T1paField>& W, int32_t& nLines, int32_t& nTris,
               std::vector<T2pField>& lines, std::vector<T3pField>& tris, bool esc);

// 1 when the segment a–b meets an edge of the remaining outline W (c entries) other than at a
// or b, 0 when it does not, 2 when the user stopped the test.
int32_t DiagonalCrosses(int32_t c, const std::vector<T1paField>& W, double scale, double ax,
                        double ay, double bx, double by, bool esc);

// Rebuilds the remaining list W from the working copy of the n outline points: the present
// vertices (mode ≠ 0) in outline order, each with its index in `copy` as mode, followed by a
// repetition of the first. Returns its count, closing entry included.
int32_t RebuildRemaining(int32_t n, const std::vector<T1paField>& copy, std::vector<T1paField>& W);

// Cuts the ear of W (c entries) with the smallest rating in W[i].a, ties to the first, or
// without a rating above the tolerance the first marked thin (W[i].l = 1), or else the one
// marked as the last resort (W[i].l = 2), and emits its line and triangle; false when there is
// none.
bool CutBestEar(int32_t n, int32_t c, std::vector<T1paField>& copy, const std::vector<T1paField>& W,
                int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
                std::vector<T3pField>& tris);

// True when some vertex of W (c entries) has a rating above the tolerance or is marked thin.
bool HasRatedOrThinEar(int32_t c, const std::vector<T1paField>& W);

// The last resort when no ear passes the tests with the tolerance: marks with l = 2 the first
// vertex of W whose corner turns the way of the outline (`outline`, twice its signed area),
// whose diagonal meets no other edge exactly and whose triangle passes the area test. A simple
// outline always has one (it has two ears), so the division never stops short on corners that lie
// within the tolerance of diagonals.
void MarkLastResortEar(int32_t c, std::vector<T1paField>& W, const Expansion& outline);

}  // namespace qz58

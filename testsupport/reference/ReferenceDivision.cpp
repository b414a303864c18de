/*
 * Runs the pass-by-pass division until three corners remain and form the last triangle. Each pass
 * rebuilds W and cuts one ear with CutOneEar. Esc or a stopped pass returns false without that
 * triangle, keeping the ears already cut.
 */
#include "ReferenceDivision.h"

#include <algorithm>

#include "ReferenceDivisionPass.h"
#include "geometry/Division.h"
#include "geometry/EscPressed.h"

namespace qz58 {

bool ReferenceDividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                            const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                            std::vector<T3pField>& tris, bool esc) {
  n = std::min<int64_t>(std::max(n, 0), static_cast<int64_t>(pts.size()));
  nLines = 0;
  nTris = 0;
  if (n < 4) return true;
  std::vector<T1paField> copy(pts.begin(), pts.begin() + n);
  for (T1paField& p : copy) p.mode = 1;
  std::vector<T1paField> W;
  W.reserve(n);
  // n + 1 only lets the loop start; the rebuild sets the real count.
  int32_t c = n + 1;
  int32_t stall = 0;
  bool stopped = false;
  while (c > 4) {
    if (esc && EscPressed()) {
      stopped = true;
      break;
    }
    const int32_t before = c;
    c = RebuildRemaining(n, copy, W);
    if (c <= 4) break;
    if (!CutOneEar(n, c, scale, copy, W, nLines, nTris, lines, tris, esc)) {
      stopped = true;
      break;
    }
    // stall is never reset, so five passes in total that left the count unchanged end the loop;
    // with c above 4 the last triangle is then skipped, yet the result is true.
    if (c == before && ++stall >= 5) break;
  }
  if (!stopped && c == 4) EmitTriangle(tris, nTris, W[0], W[1], W[2]);
  return !stopped;
}

}  // namespace qz58

#include "ReferenceDivision.h"

#include <algorithm>

#include "geometry/Division.h"
#include "geometry/EscPressed.h"

namespace qz58 {

namespace {

// The present vertices of the working copy in outline order, each with its index in the copy,
// followed by a repetition of the first; returns the count, closing entry included.
int32_t RebuildRemaining(int32_t n, const std::vector<T1paField>& copy, std::vector<T1paField>& W) {
  W.clear();
  for (int32_t k = 0; k + 1 < n; ++k) {
    if (copy[k].mode == 0) continue;
    T1paField entry;
    entry.x = copy[k].x;
    entry.y = copy[k].y;
    entry.mode = k;
    W.push_back(entry);
  }
  if (!W.empty()) W.push_back(W.front());
  return static_cast<int32_t>(W.size());
}

}  // namespace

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
    if (c == before && ++stall >= 5) break;
  }
  if (!stopped && c == 4) EmitTriangle(tris, nTris, W[0], W[1], W[2]);
  return !stopped;
}

}  // namespace qz58

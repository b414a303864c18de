// The pieces of the pass-by-pass division: every pass rebuilds the remaining list W, rates
// every vertex against every edge and cuts the best ear. Quadratic per pass; kept beside the
// incremental division, which must cut the same ears in the same order.
#include "ReferenceDivisionPass.h"

#include <algorithm>
#include <cmath>

#include "geometry/Division.h"
#include "geometry/EscPoll.h"
#include "geometry/Outline.h"
#include "geometry/Predicates.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {
Vec2 At(const T1paField& p) {
  return {p.x, p.y};
}
}  // namespace

bool HasRatedOrThinEar(int32_t c, const std::vector<T1paField>& W) {
  for (int32_t i = 0; i + 1 < c; ++i) {
    if (std::fabs(W[i].a) > kEps || W[i].l == 1) return true;
  }
  return false;
}

void MarkLastResortEar(int32_t c, std::vector<T1paField>& W, const Expansion& outline) {
  const int outlineSign = outline.Sign();
  for (int32_t i = 0; i + 1 < c; ++i) {
    const int32_t p = i == 0 ? c - 2 : i - 1;
    const T1paField& prev = W[p];
    const T1paField& next = W[i + 1];
    const int turn = Orient(At(prev), At(W[i]), At(next));
    if (turn == 0 || turn != outlineSign) continue;
    bool meets = false;
    for (int32_t k = 0; k + 1 < c && !meets; ++k) {
      if (k == p || k == i) continue;  // the ear's own two edges
      meets = DiagonalMeetsEdgeExactly(At(prev), At(next), At(W[k]), At(W[k + 1]));
    }
    if (meets || !EarAreaTestHolds(At(prev), At(W[i]), At(next), outline)) continue;
    W[i].l = 2;
    return;
  }
}

int32_t DiagonalCrosses(int32_t c, const std::vector<T1paField>& W, double scale, double ax,
                        double ay, double bx, double by, bool esc) {
  c = std::min<int64_t>(std::max(c, 0), static_cast<int64_t>(W.size()));
  EscPoll poll(esc, 1);
  for (int32_t k = 0; k + 1 < c; ++k) {
    if (poll.Step()) return 2;
    if (DiagonalMeetsEdge({ax, ay}, {bx, by}, At(W[k]), At(W[k + 1]), scale)) return 1;
  }
  return 0;
}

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

bool CutBestEar(int32_t n, int32_t c, std::vector<T1paField>& copy, const std::vector<T1paField>& W,
                int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
                std::vector<T3pField>& tris) {
  // The smallest rating wins; on equal ratings the vertex first in W.
  int32_t best = -1;
  double least = 360;
  for (int32_t i = 0; i + 1 < c; ++i) {
    const double a = std::fabs(W[i].a);
    if (a > kEps && a < least) {
      best = i;
      least = a;
    }
  }
  // Without a rated ear, the first thin one: a corner too sharp for the rating's resolution
  // is still an ear, and leaving it would leave the outline partly undivided.
  for (const double mark : {1.0, 2.0}) {
    for (int32_t i = 0; best < 0 && i + 1 < c; ++i) {
      if (W[i].l == mark) best = i;
    }
  }
  if (best < 0) return false;
  const int32_t vertex = W[best].mode;
  if (vertex >= 0 && vertex < n && static_cast<size_t>(vertex) < copy.size()) {
    copy[vertex].mode = 0;
  }
  const T1paField& p = W[best == 0 ? c - 2 : best - 1];
  const T1paField& q = W[best + 1];
  EmitLine(lines, nLines, p, q);
  EmitTriangle(tris, nTris, p, W[best], q);
  return true;
}

bool CutOneEar(int32_t n, int32_t c, double scale, std::vector<T1paField>& copy,
               std::vector<T1paField>& W, int32_t& nLines, int32_t& nTris,
               std::vector<T2pField>& lines, std::vector<T3pField>& tris, bool esc) {
  c = std::min<int64_t>(std::max(c, 0), static_cast<int64_t>(W.size()));
  if (c < 4) return true;
  const Expansion total = TwiceSignedPolygonArea(c, W);
  EscPoll poll(esc, 1);
  for (int32_t i = 0; i + 1 < c; ++i) {
    if (poll.Step()) return false;
    const T1paField& prev = W[i == 0 ? c - 2 : i - 1];
    const T1paField& next = W[i + 1];
    W[i].a = EarAngle(prev, W[i], next);
    W[i].l = 0;
    const bool thin = IsThinCorner(prev, W[i], next);
    if (W[i].a == 0 && !thin) continue;
    const int32_t r = DiagonalCrosses(c, W, scale, prev.x, prev.y, next.x, next.y, esc);
    if (r == 2) return false;
    if (r == 1 || !EarAreaTestHolds(At(prev), At(W[i]), At(next), total)) {
      W[i].a = 0;
      continue;
    }
    if (thin) W[i].l = 1;
  }
  if (!HasRatedOrThinEar(c, W)) MarkLastResortEar(c, W, total);
  CutBestEar(n, c, copy, W, nLines, nTris, lines, tris);
  return true;
}

}  // namespace qz58

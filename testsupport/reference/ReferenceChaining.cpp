/*
 * Finds the element that continues a chain from start at the joint (ex, ey) by scanning the whole
 * list. Elements with negative id and those for which FarEndFrom finds no far end are skipped. So
 * are a line that runs back opposite theta and an arc that repeats start's circle and start or end
 * angle. The rest are ranked by attributes shared with start's, and ReferenceCandidateSearch
 * serves this scan through CandidateSearch.
 */
#include "ReferenceChaining.h"

#include <cmath>
#include <cstdlib>

#include "app/figures/ChainTolerance.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

bool NearZeroOrFullTurn(double angle) {
  return std::fabs(angle) <= kEps || std::fabs(angle - 360.0) <= kEps;
}

// Each weight exceeds the sum of all lighter ones, so a matching line group (16) outranks layer,
// width, colour and type together (8+4+2+1 = 15).
int32_t Score(const TJwwEntAttr& a, const TJwwEntAttr& ref) {
  return (a.LGrp == ref.LGrp ? 16 : 0) + (a.Lay == ref.Lay ? 8 : 0) + (a.Wid == ref.Wid ? 4 : 0) +
         (a.Col == ref.Col ? 2 : 0) + (a.Ltp == ref.Ltp ? 1 : 0);
}

}  // namespace

int32_t ReferenceFindBestCandidate(const std::vector<TRenEntity>& wre,
                                   const std::vector<TJwwEntAttr>& sourceAttrs, int32_t start,
                                   double ex, double ey, double theta) {
  const TRenEntity& s = wre[static_cast<size_t>(start)];
  const TJwwEntAttr& ref = sourceAttrs[static_cast<size_t>(start)];
  int32_t best = -1;
  int32_t bestScore = -1;
  const int32_t count = static_cast<int32_t>(wre.size());
  for (int32_t j = 0; j < count; ++j) {
    const TRenEntity& c = wre[static_cast<size_t>(j)];
    if (j == start || c.id < 0) continue;
    double farX = 0;
    double farY = 0;
    if (!FarEndFrom(c, ex, ey, farX, farY)) continue;
    // Between two lines, a candidate whose far end lies in the direction theta turned by 180
    // within kEps is skipped.
    if (s.tp == kRenLine && c.tp == kRenLine &&
        std::fabs(NormalizeDeg(VecAngleDeg(farX - ex, farY - ey) - theta) - 180.0) <= kEps) {
      continue;
    }
    // Between two non-line elements with equal centre, radius, he and ka, a candidate whose start
    // or end angle matches start's, modulo a full turn, is skipped.
    if (s.tp > kRenLine && c.tp > kRenLine && std::fabs(s.cx - c.cx) <= kEps &&
        std::fabs(s.cy - c.cy) <= kEps && std::fabs(s.cr - c.cr) <= kEps &&
        std::fabs(s.he - c.he) <= kEps && NearZeroOrFullTurn(NormalizeDeg(s.ka - c.ka)) &&
        (NearZeroOrFullTurn(NormalizeDeg(c.sa - s.sa)) ||
         NearZeroOrFullTurn(NormalizeDeg(c.ea - s.ea)))) {
      continue;
    }
    const int32_t score = Score(sourceAttrs[static_cast<size_t>(j)], ref);
    // The first candidate is the best so far; a later one must score higher, or score the same
    // and lie strictly nearer to the start element.
    if (best < 0 || score > bestScore ||
        (score == bestScore && std::abs(start - j) < std::abs(start - best))) {
      best = j;
      bestScore = score;
    }
  }
  // -1 when every element was skipped.
  return best;
}

}  // namespace qz58

#include "app/Chaining.h"

#include <cmath>
#include <cstdlib>

#include "geometry/EscPressed.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

bool Agree(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) <= kEps && std::fabs(ay - by) <= kEps;
}

bool NearZeroOrFullTurn(double angle) {
  return std::fabs(angle) <= kEps || std::fabs(angle - 360.0) <= kEps;
}

bool IsFree(const TRenEntity& e) {
  return e.id >= 0;
}

// Taking and giving back an element flips its id between the index and its complement.
void Complement(TRenEntity& e) {
  e.id = ~e.id;
}

int32_t SharedAttributeScore(const TJwwEntAttr& a, const TJwwEntAttr& ref) {
  int32_t score = 0;
  if (a.LGrp == ref.LGrp) score += 16;
  if (a.Lay == ref.Lay) score += 8;
  if (a.Wid == ref.Wid) score += 4;
  if (a.Col == ref.Col) score += 2;
  if (a.Ltp == ref.Ltp) score += 1;
  return score;
}

// A line that turns straight back would retrace the chain's last step.
bool FoldsBack(double ex, double ey, double farX, double farY, double theta) {
  const double turn = NormalizeDeg(VecAngleDeg(farX - ex, farY - ey) - theta);
  return std::fabs(turn - 180.0) <= kEps;
}

// Two arcs of one ellipse that share a start or an end angle are the same arc drawn twice (or
// overlap); joining them would close a figure of no area.
bool SameEllipseOverlap(const TRenEntity& s, const TRenEntity& j) {
  return std::fabs(s.cx - j.cx) <= kEps && std::fabs(s.cy - j.cy) <= kEps &&
         std::fabs(s.cr - j.cr) <= kEps && std::fabs(s.he - j.he) <= kEps &&
         NearZeroOrFullTurn(NormalizeDeg(s.ka - j.ka)) &&
         (NearZeroOrFullTurn(NormalizeDeg(j.sa - s.sa)) ||
          NearZeroOrFullTurn(NormalizeDeg(j.ea - s.ea)));
}

// Releases the elements an attempt that did not close had taken.
void GiveBack(std::vector<TRenEntity>& wre, int32_t attempt) {
  for (TRenEntity& e : wre) {
    if (e.wk != attempt) continue;
    if (!IsFree(e)) Complement(e);
    e.wk = 0;
  }
}

}  // namespace

int32_t FindBestCandidate(const std::vector<TRenEntity>& wre,
                          const std::vector<TJwwEntAttr>& sourceAttrs, int32_t start, double ex,
                          double ey, double theta) {
  const TRenEntity& s = wre[static_cast<size_t>(start)];
  const TJwwEntAttr& ref = sourceAttrs[static_cast<size_t>(start)];
  int32_t best = -1;
  int32_t bestScore = -1;
  const int32_t count = static_cast<int32_t>(wre.size());
  for (int32_t j = 0; j < count; ++j) {
    const TRenEntity& c = wre[static_cast<size_t>(j)];
    if (j == start || !IsFree(c)) continue;
    double farX = 0;
    double farY = 0;
    if (Agree(c.x1, c.y1, ex, ey)) {
      farX = c.x2;
      farY = c.y2;
    } else if (Agree(c.x2, c.y2, ex, ey)) {
      farX = c.x1;
      farY = c.y1;
    } else {
      continue;
    }
    if (s.tp == kRenLine && c.tp == kRenLine && FoldsBack(ex, ey, farX, farY, theta)) continue;
    if (s.tp > kRenLine && c.tp > kRenLine && SameEllipseOverlap(s, c)) continue;
    const int32_t score = SharedAttributeScore(sourceAttrs[static_cast<size_t>(j)], ref);
    if (best < 0 || score > bestScore ||
        (score == bestScore && std::abs(start - j) < std::abs(start - best))) {
      best = j;
      bestScore = score;
    }
  }
  return best;
}

bool ChainElements(std::vector<TRenEntity>& wre, const std::vector<TJwwEntAttr>& sourceAttrs,
                   std::vector<TRenEntities>& res) {
  const int32_t count = static_cast<int32_t>(wre.size());
  for (int32_t i = 0; i < count; ++i) {
    if (EscPressed()) return false;
    if (!IsFree(wre[static_cast<size_t>(i)])) continue;
    const int32_t attempt = i + 1;
    const TRenEntity& s = wre[static_cast<size_t>(i)];
    const double startX = s.x1;
    const double startY = s.y1;
    double ex = s.x2;
    double ey = s.y2;
    double theta = VecAngleDeg(s.x2 - s.x1, s.y2 - s.y1);

    TRenEntities figure;
    figure.re.push_back(s);
    while (true) {
      if (EscPressed()) return false;
      const int32_t best = FindBestCandidate(wre, sourceAttrs, i, ex, ey, theta);
      if (best < 0) break;
      TRenEntity& taken = wre[static_cast<size_t>(best)];

      // The copy runs along the figure: it starts where the element before it ends.
      TRenEntity copy = taken;
      const TRenEntity& prev = figure.re.back();
      if (Agree(copy.x1, copy.y1, prev.x1, prev.y1) || Agree(copy.x2, copy.y2, prev.x2, prev.y2)) {
        ExchangeDouble(copy.x1, copy.x2);
        ExchangeDouble(copy.y1, copy.y2);
      }
      figure.re.push_back(copy);

      Complement(taken);
      taken.wk = attempt;

      const double oldX = ex;
      const double oldY = ey;
      if (Agree(ex, ey, taken.x1, taken.y1)) {
        ex = taken.x2;
        ey = taken.y2;
      } else if (Agree(ex, ey, taken.x2, taken.y2)) {
        ex = taken.x1;
        ey = taken.y1;
      }
      theta = VecAngleDeg(ex - oldX, ey - oldY);
      if (Agree(ex, ey, startX, startY)) break;
    }
    if (EscPressed()) return false;

    figure.n = static_cast<int32_t>(figure.re.size());
    // Two lines never enclose anything; a line and an arc, or two arcs, may.
    const bool closed =
        Agree(ex, ey, startX, startY) &&
        (figure.n > 2 ||
         (figure.n == 2 && (figure.re[0].tp > kRenLine || figure.re[1].tp > kRenLine)));
    if (closed) {
      Complement(wre[static_cast<size_t>(i)]);
      res.push_back(std::move(figure));
    } else {
      GiveBack(wre, attempt);
    }
  }
  return true;
}

}  // namespace qz58

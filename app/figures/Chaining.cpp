#include "app/figures/Chaining.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/figures/ChainTolerance.h"
#include "app/figures/ChainingLoops.h"
#include "app/figures/EndPointIndex.h"
#include "geometry/EscPressed.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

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
         SameDirectionDeg(j.ka, s.ka) &&
         (SameDirectionDeg(s.sa, j.sa) || SameDirectionDeg(s.ea, j.ea));
}

// The best candidate so far. The order is total (higher score, then nearer to the start
// element, then earlier in the list), so the elements may be offered in any order and more
// than once.
class BestCandidate {
 public:
  explicit BestCandidate(int32_t start) : start_(start) {}

  void Offer(int32_t j, int32_t score) {
    if (index_ < 0 || score > score_ || (score == score_ && Before(j))) {
      index_ = j;
      score_ = score;
    }
  }
  int32_t Index() const { return index_; }

 private:
  bool Before(int32_t j) const {
    const int32_t dj = std::abs(start_ - j);
    const int32_t dBest = std::abs(start_ - index_);
    return dj < dBest || (dj == dBest && j < index_);
  }

  int32_t start_;
  int32_t index_ = -1;
  int32_t score_ = -1;
};

class EndPointSearch final : public CandidateSearch {
 public:
  EndPointSearch(const std::vector<TRenEntity>& wre, const std::vector<TJwwEntAttr>& sourceAttrs)
      : wre_(wre), sourceAttrs_(sourceAttrs), index_(wre) {}

  int32_t FindBest(int32_t start, double ex, double ey, double theta) override {
    const TRenEntity& s = wre_[static_cast<size_t>(start)];
    const TJwwEntAttr& ref = sourceAttrs_[static_cast<size_t>(start)];
    BestCandidate best(start);
    index_.ForEachNear(ex, ey, [&](int32_t j) {
      const TRenEntity& c = wre_[static_cast<size_t>(j)];
      if (j == start || !IsFree(c)) return;
      double farX = 0;
      double farY = 0;
      if (!FarEndFrom(c, ex, ey, farX, farY)) return;
      if (s.tp == kRenLine && c.tp == kRenLine && FoldsBack(ex, ey, farX, farY, theta)) return;
      if (s.tp > kRenLine && c.tp > kRenLine && SameEllipseOverlap(s, c)) return;
      best.Offer(j, SharedAttributeScore(sourceAttrs_[static_cast<size_t>(j)], ref));
    });
    return best.Index();
  }

 private:
  const std::vector<TRenEntity>& wre_;
  const std::vector<TJwwEntAttr>& sourceAttrs_;
  EndPointIndex index_;
};

}  // namespace

std::unique_ptr<CandidateSearch> MakeEndPointSearch(const std::vector<TRenEntity>& wre,
                                                    const std::vector<TJwwEntAttr>& sourceAttrs) {
  return std::make_unique<EndPointSearch>(wre, sourceAttrs);
}

bool ChainElements(std::vector<TRenEntity>& wre, const std::vector<TJwwEntAttr>& sourceAttrs,
                   std::vector<TRenEntities>& res, const CandidateSearchMaker& makeSearch) {
  const std::unique_ptr<CandidateSearch> search =
      makeSearch ? makeSearch(wre, sourceAttrs) : MakeEndPointSearch(wre, sourceAttrs);

  // The elements the current attempt has taken (their wk is the attempt number), to give back
  // if it does not close.
  std::vector<int32_t> taken;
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
    taken.clear();
    while (true) {
      if (EscPressed()) return false;
      const int32_t best = search->FindBest(i, ex, ey, theta);
      if (best < 0) break;
      TRenEntity& next = wre[static_cast<size_t>(best)];

      // The copy runs along the figure: it starts where the element before it ends.
      TRenEntity copy = next;
      const TRenEntity& prev = figure.re.back();
      if (EndsAgree(copy.x1, copy.y1, prev.x1, prev.y1) ||
          EndsAgree(copy.x2, copy.y2, prev.x2, prev.y2)) {
        ExchangeDouble(copy.x1, copy.x2);
        ExchangeDouble(copy.y1, copy.y2);
      }
      figure.re.push_back(copy);

      Complement(next);
      next.wk = attempt;
      taken.push_back(best);

      const double oldX = ex;
      const double oldY = ey;
      if (EndsAgree(ex, ey, next.x1, next.y1)) {
        ex = next.x2;
        ey = next.y2;
      } else if (EndsAgree(ex, ey, next.x2, next.y2)) {
        ex = next.x1;
        ey = next.y1;
      }
      theta = VecAngleDeg(ex - oldX, ey - oldY);
      if (EndsAgree(ex, ey, startX, startY)) break;
    }
    if (EscPressed()) return false;

    figure.n = static_cast<int32_t>(figure.re.size());
    // Two lines never enclose anything; a line and an arc, or two arcs, may.
    const bool closed =
        EndsAgree(ex, ey, startX, startY) &&
        (figure.n > 2 ||
         (figure.n == 2 && (figure.re[0].tp > kRenLine || figure.re[1].tp > kRenLine)));
    if (closed) {
      Complement(wre[static_cast<size_t>(i)]);
      res.push_back(std::move(figure));
    } else {
      for (const int32_t j : taken) {
        TRenEntity& e = wre[static_cast<size_t>(j)];
        Complement(e);
        e.wk = 0;
      }
    }
  }
  return true;
}

void SplitChainsAtRevisitedPoints(std::vector<TRenEntities>& res, int32_t first) {
  struct End {
    double x;
    double y;
  };
  std::vector<TRenEntities> out;
  for (size_t j = static_cast<size_t>(std::max(first, 0)); j < res.size(); ++j) {
    TRenEntities& figure = res[j];
    const std::vector<TRenEntity> walk(figure.re.begin(),
                                       figure.re.begin() + std::max(figure.n, 0));
    const auto loops = SplitAtRevisitedPoints<TRenEntity, End>(
        walk, [](const TRenEntity& e) { return End{e.x1, e.y1}; },
        [](const TRenEntity& e) { return End{e.x2, e.y2}; },
        [](End a, End b) { return EndsAgree(a.x, a.y, b.x, b.y); });
    if (loops.size() <= 1) {
      out.push_back(std::move(figure));
      continue;
    }
    for (const std::vector<size_t>& loop : loops) {
      TRenEntities part;
      part.io = figure.io;
      for (size_t k : loop) part.re.push_back(walk[k]);
      part.n = static_cast<int32_t>(part.re.size());
      out.push_back(std::move(part));
    }
  }
  res.resize(static_cast<size_t>(std::max(first, 0)));
  for (TRenEntities& f : out) res.push_back(std::move(f));
}

}  // namespace qz58

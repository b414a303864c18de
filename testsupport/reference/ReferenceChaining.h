// The chaining's candidate search as a scan of the whole element list in every growing step.
// Quadratic over a drawing; the indexed search must pick the same element in every step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/figures/Chaining.h"
#include "app/figures/RenEntity.h"
#include "exchange/JwwRecords.h"

namespace qz58 {

// Among the free elements j ≠ start, the one with an end at (ex, ey) that ranks best, found by
// examining every j in list order; -1 when none continues the chain.
int32_t ReferenceFindBestCandidate(const std::vector<TRenEntity>& wre,
                                   const std::vector<TJwwEntAttr>& sourceAttrs, int32_t start,
                                   double ex, double ey, double theta);

// The scan behind the chaining's search interface, to run whole chainings (or whole runs of the
// figure mode) the straight way.
class ReferenceCandidateSearch final : public CandidateSearch {
 public:
  ReferenceCandidateSearch(const std::vector<TRenEntity>& wre,
                           const std::vector<TJwwEntAttr>& sourceAttrs)
      : wre_(wre), sourceAttrs_(sourceAttrs) {}

  int32_t FindBest(int32_t start, double ex, double ey, double theta) override {
    return ReferenceFindBestCandidate(wre_, sourceAttrs_, start, ex, ey, theta);
  }

  static std::unique_ptr<CandidateSearch> Make(const std::vector<TRenEntity>& wre,
                                               const std::vector<TJwwEntAttr>& sourceAttrs) {
    return std::make_unique<ReferenceCandidateSearch>(wre, sourceAttrs);
  }

 private:
  const std::vector<TRenEntity>& wre_;
  const std::vector<TJwwEntAttr>& sourceAttrs_;
};

}  // namespace qz58

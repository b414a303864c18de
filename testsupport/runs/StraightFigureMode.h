// The figure mode's straight forms as run options: the chaining scans the whole element list
// in every step and the nesting tries all pairs of figures. Tests and benchmarks compare whole
// runs so.
#pragma once

#include <vector>

#include "app/figures/RenEntity.h"
#include "app/run/RunOptions.h"
#include "testsupport/reference/ReferenceChaining.h"
#include "testsupport/reference/ReferenceNesting.h"

namespace qz58::testing {

inline RunOptions StraightFigureMode() {
  RunOptions options;
  options.candidateSearch = ReferenceCandidateSearch::Make;
  options.nesting = [](std::vector<TRenEntities>& res) {
    ReferenceNestFigures(res);
    return true;
  };
  return options;
}

}  // namespace qz58::testing

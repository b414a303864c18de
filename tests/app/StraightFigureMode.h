// While an object of this type lives, the figure mode runs its straight forms: the chaining
// scans the whole element list in every step and the nesting tries all pairs of figures. Tests
// and benchmarks compare whole runs so.
#pragma once

#include "app/Chaining.h"
#include "app/FigureBoxes.h"
#include "reference/ReferenceChaining.h"
#include "reference/ReferenceNesting.h"

namespace qz58::testing {

struct StraightFigureMode {
  ScopedCandidateSearch chaining{ReferenceCandidateSearch::Make};
  ScopedNestingRoutine nesting{ReferenceNestFigures};
};

}  // namespace qz58::testing

// While an object of this type lives, the figure mode runs its straight forms: the chaining
// scans the whole element list in every step, the nesting tries all pairs of figures and every
// arc's inward test sums the whole figure twice. Tests and benchmarks compare whole runs so.
#pragma once

#include "app/Chaining.h"
#include "app/FigureBoxes.h"
#include "app/FigurePolygonArea.h"
#include "reference/ReferenceChaining.h"
#include "reference/ReferenceNesting.h"

namespace qz58::testing {

struct StraightFigureMode {
  ScopedCandidateSearch chaining{ReferenceCandidateSearch::Make};
  ScopedNestingRoutine nesting{ReferenceNestFigures};
  ScopedStraightInwardArcs inwardArcs{true};
};

}  // namespace qz58::testing

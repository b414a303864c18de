// The forms a run gives its steps that can be done in more than one way. The defaults are the
// program's own; tests and benchmarks pass other forms to compare whole runs against them.
#pragma once

#include "app/figures/Chaining.h"
#include "app/figures/FigureBoxes.h"

namespace qz58 {

struct RunOptions {
  // The search for the element that continues a chain (the end points in a grid).
  CandidateSearchMaker candidateSearch = MakeEndPointSearch;
  // The nesting of the figures (the boxes in a tree); false when Esc stopped it.
  NestingRoutine nesting = NestFigures;
};

}  // namespace qz58

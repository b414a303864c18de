// What the chaining left over: the elements that joined no closed figure, grouped into the
// open chains they form, and the open ends where a chain stops short of another end.
//
// Two leftover elements belong to one chain when an end of one agrees with an end of the other
// (EndsAgree). An end is open when it agrees with no end of another leftover element. A gap is
// the distance from an open end to the nearest other open end, when that lies within `reach`:
// such ends are where a figure was meant to close and did not. A line's own two ends never
// make a gap (a single line encloses nothing); an arc's may (an arc that nearly comes round).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/figures/RenEntity.h"

namespace qz58 {

struct GapEnd {
  double x = 0;  // the open end, in element coordinates
  double y = 0;
  double gap = 0;  // distance to the nearest other open end
};

struct OpenChains {
  int32_t chains = 0;           // groups of leftover elements joined end to end
  std::vector<GapEnd> gapEnds;  // open ends with another open end within reach, in list order
  double smallestGap = 0;       // the smallest gap of gapEnds (0 when there is none)
  int32_t openEnds = 0;         // ends that agree with no other leftover end
};

// How the leftover elements are looked at.
struct OpenEndRules {
  // An end that lies on another element (a wall stopping against the middle of another, as
  // the faces see it) is joined, not open.
  bool endOnElementJoins = false;
};

// Examines the elements of `wre` that are still free (id not negative) after the chaining.
// Esc is polled for every element and every end; false when it stopped the work.
bool FindOpenChains(const std::vector<TRenEntity>& wre, double reach, OpenChains& out,
                    const OpenEndRules& rules = {});

// When nothing closed: the open ends nearest to each other, whatever their distance. The reach
// grows tenfold from `reach` until some open end has another within it; then the ends of the
// `maxGaps` smallest gaps are kept (two ends a gap), smallest first. False when Esc stopped it.
bool FindNearestOpenEnds(const std::vector<TRenEntity>& wre, double reach, size_t maxGaps,
                         OpenChains& out, const OpenEndRules& rules = {});

}  // namespace qz58

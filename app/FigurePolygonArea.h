// The area of a figure with its arcs divided into 36 pieces (RenArea), and which arcs bulge
// into their figure: those whose tangent corners do not make the figure's area larger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/FigurePolygonRunningSums.h"
#include "app/RenEntity.h"
#include "app/ScopedSeam.h"

namespace qz58 {

// Appends the shoelace terms that the area sums for element e, in their order: a line's one
// term; any other element's 36 terms between points on it, or with `tangentCorners` its 36
// terms through the corners of its piece tangents and the closing term to its far end.
void AppendAreaTerms(const TRenEntity& e, bool tangentCorners, std::vector<double>& terms);

// The area of the first `count` elements of `re` as one closed figure, every arc by points on
// it except the one at `arcIndex` (-1 for none), which goes by its tangent corners. The terms
// are summed one after the other in figure order; the result is half the sum's magnitude.
double FigureArea(int32_t arcIndex, int32_t count, const std::vector<TRenEntity>& re);

// For every arc k of a figure: FigureArea(-1) >= FigureArea(k), with the very values those two
// sums give, but without summing the whole figure once per arc.
//
// The two sums differ only in arc k's terms. So the terms and running sums of FigureArea(-1)
// are kept, and for arc k the exact difference of the two areas is estimated from accurate
// sums. Where it is larger than the rounding the straight sums can make (a bound of the
// error of summing that many terms one after the other), it decides. Otherwise (an arc too
// small to change the area beyond the rounding, or coordinates that are not finite) the
// straight sum for arc k is replayed from the kept terms: the running sum before arc k, its
// tangent terms, then the kept terms after it, in the same order and so with the same rounding
// (RunningSums passes over the stretches where the rounding is bound to repeat itself).
class InwardArcs {
 public:
  // `figure` must outlive the object and stay unchanged.
  InwardArcs(int32_t count, const std::vector<TRenEntity>& re);

  bool IsInward(int32_t k);

  // How many decisions needed the replay.
  int32_t Replays() const { return replays_; }

 private:
  const std::vector<TRenEntity>& re_;
  RunningSums sums_;             // FigureArea(-1)'s terms in its order, with its running sums
  std::vector<size_t> first_;    // first_[m]: element m's first term; one more at the end
  double accurateSum_ = 0;       // the sum of the terms, nearly without rounding
  double magnitudeSum_ = 0;      // the sum of the terms' magnitudes
  std::vector<double> corners_;  // scratch: arc k's tangent terms
  int32_t replays_ = 0;
};

// When set, InwardArcs sums the whole figure twice for every arc, as the comparison of the two
// areas states it; tests and benchmarks set it for a while (ScopedStraightInwardArcs) to
// compare whole runs.
bool& StraightInwardArcs();
using ScopedStraightInwardArcs = ScopedSeam<bool, StraightInwardArcs>;

}  // namespace qz58

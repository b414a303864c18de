// The area of a figure with its arcs divided into 36 pieces (RenArea), and which arcs bulge
// into their figure: those whose tangent corners do not make the figure's area larger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/measure/FigurePolygonArcs.h"
#include "app/figures/RenEntity.h"
#include "geometry/Expansion.h"

namespace qz58 {

// Appends the shoelace terms that the area sums for element e, in their order: a line's one
// term; any other element's 36 terms between points on it, or with `tangentCorners` its 36
// terms through the corners of its piece tangents and the closing term to its far end.
void AppendAreaTerms(const TRenEntity& e, bool tangentCorners, std::vector<double>& terms);

// The area of the first `count` elements of `re` as one closed figure, every arc by points on
// it except the one at `arcIndex` (-1 for none), which goes by its tangent corners. The terms
// are summed one after the other in figure order; the result is half the sum's magnitude.
double FigureArea(int32_t arcIndex, int32_t count, const std::vector<TRenEntity>& re);

// For every arc k of a figure: whether it bulges into the figure, that is whether its tangent
// corners do not make the figure larger (FigureArea(-1) >= FigureArea(k)), decided on the
// figure's geometry without summing the whole figure once per arc.
//
// The two areas differ only in arc k's terms, so the decision is the sign of the difference of
// arc k's chord terms and corner terms, compared with the orientation of the whole figure. All
// points are taken relative to a point of the figure (the first element's start): there the
// products keep the digits of the figure's size, whereas far from the origin the plain sums
// round far above the difference they decide. Where the floating-point estimate lies within its
// error bound, the decision is made exactly on the same points.
class InwardArcs {
 public:
  // `re` must outlive the object and stay unchanged.
  InwardArcs(int32_t count, const std::vector<TRenEntity>& re);
  // No figure yet: Reset gives it one.
  InwardArcs() = default;

  // Takes another figure, keeping the arrays' room from the figures before: a run that looks
  // at one figure after another allocates only for the largest. `re` as for the constructor.
  void Reset(int32_t count, const std::vector<TRenEntity>& re);

  bool IsInward(int32_t k);

  // How many decisions needed exact arithmetic.
  int32_t ExactDecisions() const { return exactDecisions_; }

 private:
  // One step of the figure's outline, relative to the local origin.
  struct Step {
    ArcPoint from;
    ArcPoint to;
  };
  // A floating-point sum of shoelace terms and a bound on its error.
  struct Estimate {
    double sum = 0;
    double bound = 0;
  };

  void AppendSteps(const TRenEntity& e, bool tangentCorners, std::vector<Step>& steps) const;
  static Estimate SumOf(const Step* first, const Step* last);
  static void AddExact(Expansion& sum, const Step* first, const Step* last, bool subtract);
  bool Straight(int32_t k) const;

  const std::vector<TRenEntity>* re_ = nullptr;
  int32_t count_ = 0;
  ArcPoint origin_;
  std::vector<Step> steps_;    // the whole figure, every arc by points on it
  std::vector<size_t> first_;  // first_[m]: element m's first step; one more at the end
  Estimate whole_;
  Expansion exactWhole_;  // summed when a decision first needs it
  bool exactWholeReady_ = false;
  std::vector<Step> corners_;  // scratch: arc k's tangent corners
  int32_t exactDecisions_ = 0;
};

}  // namespace qz58

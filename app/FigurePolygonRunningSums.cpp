#include "app/FigurePolygonRunningSums.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qz58 {

namespace {

constexpr int kMantissaBits = std::numeric_limits<double>::digits - 1;  // 52

// The spacing of the doubles in the binade [2^e, 2^(e + 1)).
double Spacing(int e) {
  return std::ldexp(1.0, e - kMantissaBits);
}

// The exact rounding error of a + b (two-sum): a + b = fl(a + b) + error.
double AdditionError(double a, double b, double sum) {
  const double bPart = sum - a;
  const double aPart = sum - bPart;
  return (a - aPart) + (b - bPart);
}

// Whether the addition to `sum` may have been a tie between two neighbours: its error is half
// the spacing at the sum, or half the finer spacing just below a power of two.
bool MayBeTie(double sum, double error) {
  if (error == 0) return false;
  const double spacing = Spacing(std::ilogb(sum));
  return std::fabs(error) == 0.5 * spacing || std::fabs(error) == 0.25 * spacing;
}

}  // namespace

RunningSums::RunningSums(std::vector<double> terms) : terms_(std::move(terms)) {
  const size_t n = terms_.size();
  running_.resize(n + 1);
  runOf_.resize(n);
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    running_[i] = sum;
    const double next = sum + terms_[i];
    const bool shiftable = std::isnormal(next);
    if (shiftable && MayBeTie(next, AdditionError(sum, terms_[i], next))) ties_.push_back(i);
    const int exponent = shiftable ? std::ilogb(next) : 0;
    const bool negative = std::signbit(next);
    const bool sameRun =
        !runs_.empty() && runs_.back().shiftable == shiftable &&
        (!shiftable || (runs_.back().exponent == exponent && runs_.back().negative == negative));
    if (!sameRun) {
      Run run;
      run.exponent = exponent;
      run.negative = negative;
      run.shiftable = shiftable;
      run.minAbs = run.maxAbs = std::fabs(next);
      runs_.push_back(run);
    }
    Run& run = runs_.back();
    run.end = i + 1;
    run.minAbs = std::fmin(run.minAbs, std::fabs(next));
    run.maxAbs = std::fmax(run.maxAbs, std::fabs(next));
    runOf_[i] = static_cast<uint32_t>(runs_.size() - 1);
    sum = next;
  }
  running_[n] = sum;
}

size_t RunningSums::ShiftedStretchEnd(size_t i, double difference) const {
  const Run& run = runs_[runOf_[i]];
  if (!run.shiftable) return i;
  const double spacing = Spacing(run.exponent);
  const double steps = difference / spacing;  // exact: a power of two
  if (steps != std::trunc(steps)) return i;
  // Shifted, every sum of the run, and every exact sum it was rounded from, stays in the
  // binade, with room to spare.
  const double reach = std::fabs(difference) + 4 * spacing;
  if (run.minAbs - reach < std::ldexp(1.0, run.exponent) ||
      run.maxAbs + reach >= std::ldexp(1.0, run.exponent + 1)) {
    return i;
  }
  if (std::fmod(steps, 2.0) == 0) return run.end;
  const auto tie = std::lower_bound(ties_.begin(), ties_.end(), i);
  return tie == ties_.end() ? run.end : std::min(run.end, *tie);
}

double RunningSums::Continue(size_t i, double start) const {
  double sum = start;
  const size_t n = terms_.size();
  while (i < n) {
    const double straight = running_[i];
    if (sum == straight) return Total();  // the same sum from here on
    const double difference = sum - straight;
    if (AdditionError(sum, -straight, difference) == 0) {
      const size_t stretchEnd = ShiftedStretchEnd(i, difference);
      if (stretchEnd > i) {
        sum = running_[stretchEnd] + difference;
        i = stretchEnd;
        continue;
      }
    }
    sum += terms_[i];
    ++i;
  }
  return sum;
}

}  // namespace qz58

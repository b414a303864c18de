#include "app/FigurePolygonArea.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/FigurePolygonArcs.h"

namespace qz58 {

namespace {

// Every arc is divided into this many pieces: enough to tell an inward arc from an outward
// one, whatever sep2 is.
constexpr int32_t kAreaPieces = 36;

constexpr double kUnitRoundoff = std::numeric_limits<double>::epsilon() / 2;

// Below this the halving of a sum can lose bits: a decision that close is always replayed.
constexpr double kTinySum = 1e-290;

// The shoelace term of the step from `prev` to `p`.
double Term(const ArcPoint& prev, const ArcPoint& p) {
  return p.x * prev.y - prev.x * p.y;
}

// The bound γ(n) = n·u / (1 − n·u) of the relative error of summing n + 1 numbers one after
// the other (relative to the sum of their magnitudes).
double SummationErrorFactor(size_t n) {
  const double nu = static_cast<double>(n) * kUnitRoundoff;
  return nu / (1 - nu);
}

// A sum with a running compensation (Neumaier): its error is a few rounding units of the
// result, whatever the order and the cancellation of the terms.
class AccurateSum {
 public:
  void Add(double x) {
    const double t = sum_ + x;
    compensation_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
    magnitude_ += std::fabs(x);
  }
  double Value() const { return sum_ + compensation_; }
  double Magnitude() const { return magnitude_; }

 private:
  double sum_ = 0;
  double compensation_ = 0;
  double magnitude_ = 0;
};

template <typename It>
AccurateSum SumOf(It first, It last) {
  AccurateSum s;
  for (; first != last; ++first) s.Add(*first);
  return s;
}

size_t ElementCount(int32_t count, const std::vector<TRenEntity>& re) {
  return std::min(static_cast<size_t>(std::max(count, 0)), re.size());
}

}  // namespace

void AppendAreaTerms(const TRenEntity& e, bool tangentCorners, std::vector<double>& terms) {
  if (e.tp == kRenLine) {
    terms.push_back(e.x2 * e.y1 - e.x1 * e.y2);
    return;
  }
  double t = 0;
  double step = 0;
  ArcTraversal(e, kAreaPieces, false, t, step);
  ArcPoint prev = OnEllipse(e, t);
  for (int32_t k = 0; k < kAreaPieces; ++k) {
    t += step;
    const ArcPoint p = tangentCorners ? TangentCorner(e, t - step, step) : OnEllipse(e, t);
    terms.push_back(Term(prev, p));
    prev = p;
  }
  if (tangentCorners) terms.push_back(Term(prev, OnEllipse(e, t)));
}

double FigureArea(int32_t arcIndex, int32_t count, const std::vector<TRenEntity>& re) {
  double sum = 0;
  std::vector<double> terms;
  const size_t n = ElementCount(count, re);
  for (size_t m = 0; m < n; ++m) {
    terms.clear();
    AppendAreaTerms(re[m], static_cast<int32_t>(m) == arcIndex, terms);
    for (const double term : terms) sum += term;
  }
  return std::fabs(sum) * 0.5;
}

InwardArcs::InwardArcs(int32_t count, const std::vector<TRenEntity>& re) : re_(re) {
  const size_t n = ElementCount(count, re);
  std::vector<double> terms;
  first_.reserve(n + 1);
  for (size_t m = 0; m < n; ++m) {
    first_.push_back(terms.size());
    AppendAreaTerms(re[m], false, terms);
  }
  first_.push_back(terms.size());
  const AccurateSum accurate = SumOf(terms.begin(), terms.end());
  accurateSum_ = accurate.Value();
  magnitudeSum_ = accurate.Magnitude();
  sums_ = RunningSums(std::move(terms));
}

bool& StraightInwardArcs() {
  static bool straight = false;
  return straight;
}

bool InwardArcs::IsInward(int32_t k) {
  if (StraightInwardArcs()) {
    const int32_t count = static_cast<int32_t>(first_.size()) - 1;
    return FigureArea(-1, count, re_) >= FigureArea(k, count, re_);
  }
  const double wholeArea = std::fabs(sums_.Total()) * 0.5;
  if (k < 0 || static_cast<size_t>(k) + 1 >= first_.size()) return wholeArea >= wholeArea;
  const size_t begin = first_[static_cast<size_t>(k)];
  const size_t end = first_[static_cast<size_t>(k) + 1];
  corners_.clear();
  AppendAreaTerms(re_[static_cast<size_t>(k)], true, corners_);

  // Accurate sums: the whole figure by chords, and arc k by chords and by corners.
  const std::vector<double>& terms = sums_.Terms();
  const AccurateSum chords = SumOf(terms.begin() + static_cast<ptrdiff_t>(begin),
                                   terms.begin() + static_cast<ptrdiff_t>(end));
  const AccurateSum corners = SumOf(corners_.begin(), corners_.end());
  const double sumWithCorners = accurateSum_ - chords.Value() + corners.Value();
  const double difference = std::fabs(accurateSum_) - std::fabs(sumWithCorners);

  // How far the straight sums may lie from the exact ones, and this estimate from the exact
  // difference; doubled for the rounding of the bounds themselves.
  const size_t countWithCorners = terms.size() - (end - begin) + corners_.size();
  const double magnitudeWithCorners = magnitudeSum_ - chords.Magnitude() + corners.Magnitude();
  const double straightError = SummationErrorFactor(terms.size()) * magnitudeSum_ +
                               SummationErrorFactor(countWithCorners) * magnitudeWithCorners;
  const double estimateError =
      8 * kUnitRoundoff *
          (std::fabs(accurateSum_) + std::fabs(chords.Value()) + std::fabs(corners.Value())) +
      8 * kUnitRoundoff * SummationErrorFactor(terms.size()) *
          (magnitudeSum_ + magnitudeWithCorners);
  const double margin = 2 * (straightError + estimateError) + kTinySum;
  if (difference > margin) return true;
  if (difference < -margin) return false;

  ++replays_;
  double sum = sums_.Before(begin);
  for (const double term : corners_) sum += term;
  return wholeArea >= std::fabs(sums_.Continue(end, sum)) * 0.5;
}

}  // namespace qz58

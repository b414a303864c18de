#include "app/measure/FigurePolygonArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qz58 {

namespace {

// Every arc is divided into this many pieces: enough to tell an inward arc from an outward
// one, whatever sep2 is.
constexpr int32_t kAreaPieces = 36;

constexpr double kUnitRoundoff = std::numeric_limits<double>::epsilon() / 2;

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

InwardArcs::InwardArcs(int32_t count, const std::vector<TRenEntity>& re) {
  Reset(count, re);
}

void InwardArcs::Reset(int32_t count, const std::vector<TRenEntity>& re) {
  re_ = &re;
  const size_t n = ElementCount(count, re);
  count_ = static_cast<int32_t>(n);
  origin_ = n > 0 ? ArcPoint{re[0].x1, re[0].y1} : ArcPoint{};
  steps_.clear();
  first_.clear();
  first_.reserve(n + 1);
  for (size_t m = 0; m < n; ++m) {
    first_.push_back(steps_.size());
    AppendSteps(re[m], false, steps_);
  }
  first_.push_back(steps_.size());
  whole_ = SumOf(steps_.data(), steps_.data() + steps_.size());
  exactWhole_.Clear();
  exactWholeReady_ = false;
  exactDecisions_ = 0;
}

void InwardArcs::AppendSteps(const TRenEntity& e, bool tangentCorners,
                             std::vector<Step>& steps) const {
  if (e.tp == kRenLine) {
    steps.push_back({{e.x1 - origin_.x, e.y1 - origin_.y}, {e.x2 - origin_.x, e.y2 - origin_.y}});
    return;
  }
  // The points of the ellipse about its own centre, then shifted by the centre's offset from
  // the local origin: both parts are of the figure's size.
  TRenEntity centred = e;
  centred.cx = 0;
  centred.cy = 0;
  const double dx = e.cx - origin_.x;
  const double dy = e.cy - origin_.y;
  auto shifted = [&](const ArcPoint& p) { return ArcPoint{p.x + dx, p.y + dy}; };
  const EllipseTilt tilt = EllipseTiltDeg(e.ka);
  double t = 0;
  double step = 0;
  ArcTraversal(e, tilt, kAreaPieces, false, t, step);
  ArcPoint prev = shifted(OnEllipse(centred, tilt, t));
  for (int32_t k = 0; k < kAreaPieces; ++k) {
    t += step;
    const ArcPoint p = shifted(tangentCorners ? TangentCorner(centred, tilt, t - step, step)
                                              : OnEllipse(centred, tilt, t));
    steps.push_back({prev, p});
    prev = p;
  }
  if (tangentCorners) steps.push_back({prev, shifted(OnEllipse(centred, tilt, t))});
}

InwardArcs::Estimate InwardArcs::SumOf(const Step* first, const Step* last) {
  // Each term is rounded within one unit of its two products' magnitudes, and summing n terms
  // one after the other errs by at most γ(n) times the sum of their magnitudes (γ(n) = n·u /
  // (1 − n·u)); the bound takes twice both, and the products' magnitudes for the terms'.
  Estimate e;
  double magnitude = 0;
  size_t n = 0;
  for (; first != last; ++first, ++n) {
    const double a = first->to.x * first->from.y;
    const double b = first->from.x * first->to.y;
    e.sum += a - b;
    magnitude += std::fabs(a) + std::fabs(b);
  }
  const double gamma = SummationErrorFactor(n + 2);
  e.bound = 2 * (2 * kUnitRoundoff + gamma + 2 * kUnitRoundoff * gamma) * magnitude;
  return e;
}

void InwardArcs::AddExact(Expansion& sum, const Step* first, const Step* last, bool subtract) {
  const double sign = subtract ? -1.0 : 1.0;
  for (; first != last; ++first) {
    sum.AddProduct(sign * first->to.x, first->from.y);
    sum.AddProduct(-sign * first->from.x, first->to.y);
  }
}

bool InwardArcs::Straight(int32_t k) const {
  return FigureArea(-1, count_, *re_) >= FigureArea(k, count_, *re_);
}

bool InwardArcs::IsInward(int32_t k) {
  // An index that is no arc changes nothing: the two areas are equal.
  if (k < 0 || k >= count_) return true;
  const size_t begin = first_[static_cast<size_t>(k)];
  const size_t end = first_[static_cast<size_t>(k) + 1];
  corners_.clear();
  AppendSteps((*re_)[static_cast<size_t>(k)], true, corners_);

  // With corners the whole sum becomes whole − difference.
  const Estimate chords = SumOf(steps_.data() + begin, steps_.data() + end);
  const Estimate corners = SumOf(corners_.data(), corners_.data() + corners_.size());
  const double difference = chords.sum - corners.sum;
  const double differenceBound =
      (chords.bound + corners.bound + 2 * kUnitRoundoff * std::fabs(difference)) * 2;
  const double wholeBound = whole_.bound;
  if (!std::isfinite(whole_.sum) || !std::isfinite(difference) || !std::isfinite(wholeBound) ||
      !std::isfinite(differenceBound)) {
    // Coordinates too large for the products: the areas as the plain sums give them.
    return Straight(k);
  }
  // |whole| >= |whole − difference|. While whole and whole − difference surely have one sign s,
  // that is s · difference >= 0.
  if (std::fabs(whole_.sum) > 2 * (wholeBound + std::fabs(difference) + differenceBound)) {
    const double signedDifference = whole_.sum > 0 ? difference : -difference;
    if (signedDifference > differenceBound) return true;
    if (signedDifference < -differenceBound) return false;
  }

  ++exactDecisions_;
  if (!exactWholeReady_) {
    AddExact(exactWhole_, steps_.data(), steps_.data() + steps_.size(), false);
    exactWholeReady_ = true;
  }
  Expansion withCorners = exactWhole_;
  AddExact(withCorners, steps_.data() + begin, steps_.data() + end, true);
  AddExact(withCorners, corners_.data(), corners_.data() + corners_.size(), false);
  Expansion margin = exactWhole_;
  if (margin.Sign() < 0) margin.Negate();
  if (withCorners.Sign() < 0) withCorners.Negate();
  margin.Subtract(withCorners);
  return margin.Sign() >= 0;
}

}  // namespace qz58

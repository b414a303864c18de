#include "geometry/Expansion.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The error-free sums and products below need every operation rounded on its own: a multiply
// fused into an add (floating-point contraction, done by some compilers when FMA instructions
// are enabled) would change the values they rely on.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace qz58 {

namespace {

// a + b = s + err exactly, with s = fl(a + b).
void TwoSum(double a, double b, double& s, double& err) {
  s = a + b;
  const double bVirtual = s - a;
  const double aVirtual = s - bVirtual;
  err = (a - aVirtual) + (b - bVirtual);
}

// a · b = p + err exactly, with p = fl(a · b), by Dekker's splitting (no fused multiply-add,
// which some runtimes emulate incorrectly).
void TwoProduct(double a, double b, double& p, double& err) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  p = a * b;
  double c = kSplitter * a;
  const double aHi = c - (c - a);
  const double aLo = a - aHi;
  c = kSplitter * b;
  const double bHi = c - (c - b);
  const double bLo = b - bHi;
  err = ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo;
}
// Long sums are compressed every so many additions so that they stay a few components long.
constexpr int kCompressEvery = 32;
}  // namespace

void Expansion::Add(double a) {
  // Grow-expansion with zero elimination: the carried sum walks up through the components.
  double q = a;
  size_t out = 0;
  for (size_t i = 0; i < parts_.size(); ++i) {
    double s = 0;
    double err = 0;
    TwoSum(q, parts_[i], s, err);
    q = s;
    if (err != 0) parts_[out++] = err;
  }
  parts_.resize(out);
  if (q != 0) parts_.push_back(q);
  if (++sinceCompress_ >= kCompressEvery) Compress();
}

void Expansion::AddProduct(double a, double b) {
  double p = 0;
  double err = 0;
  TwoProduct(a, b, p, err);
  Add(err);
  Add(p);
}

void Expansion::Add(const Expansion& other) {
  for (double part : other.parts_) Add(part);
}

void Expansion::Subtract(const Expansion& other) {
  for (double part : other.parts_) Add(-part);
}

int Expansion::Sign() const {
  if (parts_.empty()) return 0;
  return parts_.back() > 0 ? 1 : -1;
}

double Expansion::Estimate() const {
  double sum = 0;
  for (double part : parts_) sum += part;
  return sum;
}

double Expansion::Rounded() const {
  Expansion exact = *this;
  exact.Compress();
  double nearest = exact.Estimate();
  if (!std::isfinite(nearest)) return nearest;
  // The estimate is within a unit in the last place; step to a neighbour while it lies closer.
  for (int step = 0; step < 4; ++step) {
    Expansion rest = exact;
    rest.Add(-nearest);
    const int side = rest.Sign();
    if (side == 0) return nearest;
    const double neighbour = std::nextafter(nearest, side > 0 ? INFINITY : -INFINITY);
    if (!std::isfinite(neighbour)) return nearest;
    // Halfway between the two: the rest compared with half the gap (exact, the gap is a power
    // of two well above the smallest doubles, or the doubles there are exact sums anyway).
    rest.Add(-(neighbour - nearest) * 0.5);
    const int beyondHalf = rest.Sign() * side;
    if (beyondHalf < 0) return nearest;
    if (beyondHalf == 0) {
      // A tie: the neighbour with the even last bit.
      const bool nearestEven = (std::bit_cast<uint64_t>(nearest) & 1u) == 0;
      return nearestEven ? nearest : neighbour;
    }
    nearest = neighbour;
  }
  return nearest;
}

void Expansion::Negate() {
  for (double& part : parts_) part = -part;
}

void Expansion::Compress() {
  sinceCompress_ = 0;
  if (parts_.size() < 2) return;
  // Top-down pass: gather from the largest component down, keeping the rounding errors.
  std::vector<double> g(parts_.size());
  size_t bottom = parts_.size() - 1;
  double q = parts_.back();
  for (size_t k = parts_.size() - 1; k-- > 0;) {
    double s = 0;
    double err = 0;
    TwoSum(q, parts_[k], s, err);
    if (err != 0) {
      g[bottom--] = s;
      q = err;
    } else {
      q = s;
    }
  }
  g[bottom] = q;
  // Bottom-up pass: sum back up into non-overlapping, increasing components.
  std::vector<double> h;
  h.reserve(parts_.size());
  q = g[bottom];
  for (size_t k = bottom + 1; k < g.size(); ++k) {
    double s = 0;
    double err = 0;
    TwoSum(g[k], q, s, err);
    q = s;
    if (err != 0) h.push_back(err);
  }
  if (q != 0) h.push_back(q);
  parts_ = std::move(h);
}

}  // namespace qz58

#include "geometry/Expansion.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "geometry/ErrorFree.h"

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

// Long sums are compressed every so many additions so that they stay a few components long.
constexpr int kCompressEvery = 32;
}  // namespace

void Expansion::Add(double a) {
  // Grow-expansion with zero elimination: the carried sum walks up through the components.
  double q = a;
  size_t out = 0;
  for (size_t i = 0; i < parts_.size(); ++i) {
    const DoublePair sum = TwoSum(q, parts_[i]);
    q = sum.hi;
    if (sum.lo != 0) parts_[out++] = sum.lo;
  }
  parts_.resize(out);
  if (q != 0) parts_.push_back(q);
  if (++sinceCompress_ >= kCompressEvery) Compress();
}

void Expansion::AddProduct(double a, double b) {
  const DoublePair product = TwoProduct(a, b);
  Add(product.lo);
  Add(product.hi);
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
    const DoublePair sum = TwoSum(q, parts_[k]);
    if (sum.lo != 0) {
      g[bottom--] = sum.hi;
      q = sum.lo;
    } else {
      q = sum.hi;
    }
  }
  g[bottom] = q;
  // Bottom-up pass: sum back up into non-overlapping, increasing components.
  std::vector<double> h;
  h.reserve(parts_.size());
  q = g[bottom];
  for (size_t k = bottom + 1; k < g.size(); ++k) {
    const DoublePair sum = TwoSum(g[k], q);
    q = sum.hi;
    if (sum.lo != 0) h.push_back(sum.lo);
  }
  if (q != 0) h.push_back(q);
  parts_ = std::move(h);
}

}  // namespace qz58

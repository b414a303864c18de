#include "geometry/Expansion.h"

#include <cmath>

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

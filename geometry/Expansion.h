// Exact sums of products of doubles, kept as non-overlapping expansions: a value is the exact
// sum of a few doubles of increasing magnitude (Shewchuk's representation). Used where a sign
// or a comparison must not depend on rounding: the orientation fallback and the signed area
// of an outline.
#pragma once

#include <vector>

namespace qz58 {

class Expansion {
 public:
  Expansion() = default;

  // Adds a exactly; adds the exact product a·b; subtracts another expansion exactly.
  void Add(double a);
  void AddProduct(double a, double b);
  void Add(const Expansion& other);
  void Subtract(const Expansion& other);

  // -1, 0 or +1: the sign of the exact value.
  int Sign() const;
  // The exact value rounded to a double (within a few units in the last place).
  double Estimate() const;
  // Fewer, larger components for the same value; keeps long sums short.
  void Compress();
  void Clear() { parts_.clear(); }

 private:
  std::vector<double> parts_;  // non-overlapping, increasing magnitude, no zeros
  int sinceCompress_ = 0;
};

// a + b = s + err exactly, with s = fl(a + b).
inline void TwoSum(double a, double b, double& s, double& err) {
  s = a + b;
  const double bVirtual = s - a;
  const double aVirtual = s - bVirtual;
  err = (a - aVirtual) + (b - bVirtual);
}

// a · b = p + err exactly, with p = fl(a · b), by Dekker's splitting (no fused multiply-add,
// which some runtimes emulate incorrectly).
inline void TwoProduct(double a, double b, double& p, double& err) {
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

}  // namespace qz58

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
  // The exact value rounded to the nearest double (ties to even): a sum of many terms comes out
  // as if it had been rounded once.
  double Rounded() const;
  void Negate();
  // Fewer, larger components for the same value; keeps long sums short.
  void Compress();
  void Clear() { parts_.clear(); }

 private:
  std::vector<double> parts_;  // non-overlapping, increasing magnitude, no zeros
  int sinceCompress_ = 0;
};

}  // namespace qz58

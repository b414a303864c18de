// Error-free transformations: a sum or a product of two doubles together with its exact rounding
// error, itself a double. The exact expansions, the orientation fallback and the double-length
// arithmetic of the portable sine and arc tangent are all built from these few operations.
//
// Each relies on every operation being rounded on its own: a product fused into a following add
// (floating-point contraction into FMA instructions) would change the values they depend on, so
// the build compiles every file with contraction off. The product uses Dekker's splitting rather
// than a fused multiply-add, which some runtimes emulate incorrectly and which would make the
// Linux and the Windows program round differently.
//
// They run inside every numeric kernel; a call costs more than the work, hence the forced
// inlining.
#pragma once

namespace qz58 {

// A value carried as the unevaluated sum hi + lo, with |lo| at most half a unit in the last
// place of hi.
struct DoublePair {
  double hi;
  double lo;
};

// a + b = hi + lo exactly, hi = fl(a + b), whatever the magnitudes (Knuth).
[[gnu::always_inline]] inline DoublePair TwoSum(double a, double b) {
  const double s = a + b;
  const double bVirtual = s - a;
  const double aVirtual = s - bVirtual;
  return {s, (a - aVirtual) + (b - bVirtual)};
}

// a − b = hi + lo exactly, hi = fl(a − b), whatever the magnitudes.
[[gnu::always_inline]] inline DoublePair TwoDifference(double a, double b) {
  const double d = a - b;
  const double bVirtual = a - d;
  const double aVirtual = d + bVirtual;
  return {d, (a - aVirtual) + (bVirtual - b)};
}

// a + b = hi + lo exactly for |a| ≥ |b| (or a = 0), in three operations instead of six (Dekker).
[[gnu::always_inline]] inline DoublePair FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, (a - s) + b};
}

// a = hi + lo with hi and lo of 26 bits each, so that products of halves are exact.
[[gnu::always_inline]] inline DoublePair Split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double t = kSplitter * a;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// The largest magnitude Split handles: beyond it kSplitter · a overflows.
constexpr double kSplitLimit = 0x1p995;

// a · b = hi + lo exactly, hi = fl(a · b), for |a|, |b| below kSplitLimit and a product whose
// error does not underflow.
[[gnu::always_inline]] inline DoublePair TwoProduct(double a, double b) {
  const double p = a * b;
  const DoublePair as = Split(a);
  const DoublePair bs = Split(b);
  return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

}  // namespace qz58

#include "geometry/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

// The sums and products below are written in the order they must be evaluated: this file is
// compiled without contraction into fused multiply-adds (see CMakeLists.txt), which would
// round differently on machines that have them.

namespace qz58::math {

namespace {

// --- Exact sums and products (error-free transformations) ---------------------------------

// These few operations run inside every kernel; they are inlined by force, since a call costs
// more than the work.

// A value carried as an unevaluated sum hi + lo, with |lo| far below the last bit of hi.
struct Pair {
  double hi;
  double lo;
};

// a + b = s + e exactly, whatever the magnitudes.
[[gnu::always_inline]] inline Pair TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// Splits a into two halves of 26 bits each, so that products of halves are exact.
[[gnu::always_inline]] inline Pair Split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double t = kSplitter * a;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// The largest magnitude Split handles without overflowing.
constexpr double kSplitLimit = 0x1p995;

// a · b = p + e exactly (for |a|, |b| below kSplitLimit and no underflow).
[[gnu::always_inline]] inline Pair TwoProduct(double a, double b) {
  const double p = a * b;
  const Pair as = Split(a);
  const Pair bs = Split(b);
  const double e = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, e};
}

// c − (hi + lo), as a pair; c is a constant given as a pair itself.
[[gnu::always_inline]] inline Pair SubtractFrom(Pair c, Pair v) {
  const Pair s = TwoSum(c.hi, -v.hi);
  return {s.hi, s.lo + (c.lo - v.lo)};
}

// --- Constants, each the nearest double (or pair of doubles) to the true value ------------

constexpr Pair kPi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr Pair kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;

// π/2 in three parts: the first two hold 33 bits each, so that n times them is exact for
// every quadrant count n below 2^20, and the subtraction loses nothing where x is close to a
// multiple of π/2.
constexpr double kHalfPiPart1 = 0x1.921fb54400000p+0;
constexpr double kHalfPiPart2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPiPart3 = 0x1.3198a2e037073p-69;

// Beyond this the quadrant count no longer fits the exact products above.
constexpr double kReductionLimit = 0x1p19;

// atan(k/8) for k = 0 … 8, as pairs.
constexpr Pair kAtanOfEighths[9] = {
    {0.0, 0.0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// --- Sine and cosine ------------------------------------------------------------------------

// x = n · π/2 + (hi + lo), with |hi + lo| ≤ π/4 (a little more from rounding); quadrant is
// n mod 4.
struct QuarterTurns {
  int quadrant;
  Pair rest;
};

QuarterTurns ReduceToQuarterTurn(double x) {
  if (std::fabs(x) <= kQuarterPi) return {0, {x, 0.0}};
  if (std::fabs(x) >= kReductionLimit) x = std::fmod(x, kTwoPi);
  const double n = std::floor(x * kTwoOverPi + 0.5);
  const double r1 = x - n * kHalfPiPart1;  // exact: n · part 1 is exact and close to x
  const Pair r2 = TwoSum(r1, -(n * kHalfPiPart2));
  const double tail = r2.lo - n * kHalfPiPart3;
  const double hi = r2.hi + tail;
  const double lo = (r2.hi - hi) + tail;
  const int quadrant = static_cast<int>(static_cast<int64_t>(n) & 3);
  return {quadrant, {hi, lo}};
}

// −1/6 as a pair: the cubic term is the largest correction of the sine and is formed to
// twice the precision.
constexpr Pair kMinusSixth{-0x1.5555555555555p-3, -0x1.5555555555555p-57};

// Taylor series to the first term below 2^-60 of the value over |y| ≤ π/4.
double SinOfQuarter(Pair y) {
  const Pair z = TwoProduct(y.hi, y.hi);
  Pair cube = TwoProduct(y.hi, z.hi);
  cube.lo += y.hi * z.lo;
  Pair cubic = TwoProduct(cube.hi, kMinusSixth.hi);
  cubic.lo += cube.hi * kMinusSixth.lo + cube.lo * kMinusSixth.hi;
  const double zz = z.hi;
  const double higher =
      cube.hi * zz *
      (1.0 / 120 + zz * (-1.0 / 5040 +
                         zz * (1.0 / 362880 + zz * (-1.0 / 39916800 +
                                                    zz * (1.0 / 6227020800 +
                                                          zz * (-1.0 / 1307674368000 +
                                                                zz * (1.0 / 355687428096000)))))));
  // sin(hi + lo) ≈ sin(hi) + lo · cos(hi); the small terms are summed before the leading ones.
  const Pair head = TwoSum(y.hi, cubic.hi);
  return head.hi + (head.lo + (cubic.lo + higher + y.lo * (1 - 0.5 * zz)));
}

double CosOfQuarter(Pair y) {
  const Pair z = TwoProduct(y.hi, y.hi);
  const double zz = z.hi;
  const double q =
      1.0 / 24 +
      zz * (-1.0 / 720 +
            zz * (1.0 / 40320 + zz * (-1.0 / 3628800 + zz * (1.0 / 479001600 +
                                                             zz * (-1.0 / 87178291200 +
                                                                   zz * (1.0 / 20922789888000))))));
  // 1 − z/2 loses the low bits of z/2; w carries the rounded value and the exact error of
  // that subtraction is added back with the small terms.
  const double halfZ = 0.5 * z.hi;
  const double w = 1 - halfZ;
  const double quartic = zz * zz * q;
  return w + ((((1 - w) - halfZ) - 0.5 * z.lo) + (quartic - y.hi * y.lo));
}

// --- Arc tangent ----------------------------------------------------------------------------

// atan(t + tlo) for 0 ≤ t ≤ 1, as a pair. atan(t) = atan(c) + atan(u) with c = k/8 the nearest
// eighth and u = (t − c) / (1 + t·c), |u| ≤ 1/16, where the series converges fast.
Pair AtanOfUnit(double t, double tlo) {
  const int k = static_cast<int>(t * 8 + 0.5);
  const double c = k / 8.0;
  const double numerator = t - c;  // exact: t is within 1/16 of c
  // u = numerator / (1 + t·c) to twice the precision, from the exact product and sum.
  const Pair product = TwoProduct(t, c);
  const Pair denominator0 = TwoSum(1, product.hi);
  const Pair denominator = TwoSum(denominator0.hi, denominator0.lo + product.lo);
  const double u = numerator / denominator.hi;
  const Pair back = TwoProduct(u, denominator.hi);
  const double ulo = ((numerator - back.hi) - back.lo - u * denominator.lo) / denominator.hi;

  const double z = u * u;
  const double series =
      u * z *
      (-1.0 / 3 +
       z * (1.0 / 5 +
            z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13 + z * (-1.0 / 15)))))));
  // d atan(t)/dt = 1 / (1 + t²) carries the low part of the argument.
  const double small = ulo + tlo / (1 + t * t) + series;
  const Pair head = TwoSum(kAtanOfEighths[k].hi, u);
  return {head.hi, head.lo + (kAtanOfEighths[k].lo + small)};
}

// num/den (both positive, num ≤ den) to twice the precision; the low parts of the inputs are
// carried along.
Pair Ratio(double num, double numLo, double den, double denLo) {
  const double t = num / den;
  if (den >= kSplitLimit) return {t, (numLo - t * denLo) / den};
  const Pair back = TwoProduct(t, den);
  return {t, (((num - back.hi) - back.lo) + numLo - t * denLo) / den};
}

// The angle of (x, y) for y ≥ 0 given as y + ylo, both coordinates finite and not both zero.
double AngleOfUpperHalf(double y, double ylo, double x) {
  const double ax = std::fabs(x);
  Pair angle;
  if (y <= ax) {
    const Pair t = Ratio(y, ylo, ax, 0);
    angle = AtanOfUnit(t.hi, t.lo);
  } else {
    const Pair t = Ratio(ax, 0, y, ylo);
    angle = SubtractFrom(kHalfPi, AtanOfUnit(t.hi, t.lo));
  }
  if (x < 0) angle = SubtractFrom(kPi, angle);
  return angle.hi + angle.lo;
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0) return x;  // keeps the sign of −0
  const QuarterTurns r = ReduceToQuarterTurn(x);
  switch (r.quadrant) {
    case 0:
      return SinOfQuarter(r.rest);
    case 1:
      return CosOfQuarter(r.rest);
    case 2:
      return -SinOfQuarter(r.rest);
    default:
      return -CosOfQuarter(r.rest);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  const QuarterTurns r = ReduceToQuarterTurn(x);
  switch (r.quadrant) {
    case 0:
      return CosOfQuarter(r.rest);
    case 1:
      return -SinOfQuarter(r.rest);
    case 2:
      return -CosOfQuarter(r.rest);
    default:
      return SinOfQuarter(r.rest);
  }
}

void SinCos(double x, double& sine, double& cosine) {
  if (!std::isfinite(x)) {
    sine = cosine = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  // The same reduction and kernels as Sin and Cos, so the results are theirs bit for bit.
  const QuarterTurns r = ReduceToQuarterTurn(x);
  const double s = SinOfQuarter(r.rest);
  const double c = CosOfQuarter(r.rest);
  switch (r.quadrant) {
    case 0:
      sine = s, cosine = c;
      break;
    case 1:
      sine = c, cosine = -s;
      break;
    case 2:
      sine = -s, cosine = -c;
      break;
    default:
      sine = -c, cosine = s;
      break;
  }
  if (x == 0) sine = x;  // keeps the sign of −0
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool below = std::signbit(y);
  const double ay = std::fabs(y);
  double angle = 0;
  if (std::isinf(ay)) {
    angle = std::isinf(x) ? (x > 0 ? kQuarterPi : 3 * kQuarterPi) : kHalfPi.hi;
  } else if (std::isinf(x)) {
    angle = x > 0 ? 0 : kPi.hi;
  } else if (ay == 0) {
    angle = std::signbit(x) ? kPi.hi : 0;  // atan2(±0, −0) = ±π
  } else if (x == 0) {
    angle = kHalfPi.hi;
  } else {
    angle = AngleOfUpperHalf(ay, 0, x);
  }
  return below ? -angle : angle;
}

double Acos(double x) {
  if (!(std::fabs(x) <= 1)) return std::numeric_limits<double>::quiet_NaN();
  // acos(x) is the angle of (x, √(1 − x²)); 1 − x² is formed exactly from x² as a pair, so
  // that the root keeps its precision where x is close to ±1.
  const Pair square = TwoProduct(x, x);
  const Pair rest0 = TwoSum(1, -square.hi);
  const Pair rest = TwoSum(rest0.hi, rest0.lo - square.lo);
  if (rest.hi <= 0) return x > 0 ? 0 : kPi.hi;
  const double root = std::sqrt(rest.hi);
  const Pair rootSquared = TwoProduct(root, root);
  const double rootLo = (((rest.hi - rootSquared.hi) - rootSquared.lo) + rest.lo) / (2 * root);
  if (x == 0) return kHalfPi.hi;
  return AngleOfUpperHalf(root, rootLo, x);
}

}  // namespace qz58::math

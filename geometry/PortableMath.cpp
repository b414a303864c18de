#include "geometry/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry/ErrorFree.h"

// The sums and products below are written in the order they must be evaluated: this file is
// compiled without contraction into fused multiply-adds (see CMakeLists.txt), which would
// round differently on machines that have them.

namespace qz58::math {

namespace {

// A value carried as an unevaluated sum hi + lo, with |lo| far below the last bit of hi.
using Pair = DoublePair;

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

// π/2 in four parts, the first three of 33 bits each: n times each of them is exact for every
// quadrant count n below 2^20, and together they hold π/2 to 150 bits, enough for the doubles
// below kReductionLimit that lie closest to a multiple of π/2 (about 2^-61 away).
constexpr double kHalfPiPart1 = 0x1.921fb544p+0;
constexpr double kHalfPiPart2 = 0x1.0b4611a6p-34;
constexpr double kHalfPiPart3 = 0x1.3198a2ep-69;
constexpr double kHalfPiPart4 = 0x1.b839a252049c1p-104;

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

// 2/π to 1280 bits, 32 at a time, the most significant first: enough for the largest double,
// whose reduction needs the bits from about its exponent on.
constexpr uint32_t kTwoOverPiWords[] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d,
};

// --- Sine and cosine ------------------------------------------------------------------------

// x = n · π/2 + (hi + lo), with |hi + lo| ≤ π/4 (a little more from rounding); quadrant is
// n mod 4.
struct QuarterTurns {
  int quadrant;
  Pair rest;
};

// The reduction of a large argument (Payne and Hanek) in integer arithmetic, exact on every
// platform: |x| = m · 2^e with an integer m of 53 bits, and |x| · 2/π is formed from only those
// words of 2/π that reach below the bit of weight 4 (the words before them add whole turns).
// Nine words leave at least 255 bits after the binary point, so that even the doubles closest
// to a multiple of π/2 keep more than 190 significant bits of their remainder.
class LargeReduction {
 public:
  explicit LargeReduction(double x) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);
    const auto m = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int e = exponent - 53;
    const int first = std::max(0, (e - 2) / 32);
    MultiplyByWindow(m, first);
    point_ = 32 * (first + kWindowWords) - e;
  }

  QuarterTurns Result(bool negative) const {
    int quadrant = static_cast<int>(BitsBelow(point_ + 2) >> 62);
    uint64_t f[4];
    for (int k = 0; k < 4; ++k) f[k] = BitsBelow(point_ - 64 * k);
    // A fraction of a half or more belongs to the next quarter turn, as a negative rest.
    const bool fromNext = (f[0] >> 63) != 0;
    if (fromNext) {
      ++quadrant;
      // 1 − fraction, as the two's complement of the 256 bits.
      bool borrow = true;
      for (int k = 3; k >= 0; --k) {
        f[k] = ~f[k] + (borrow ? 1 : 0);
        borrow = borrow && f[k] == 0;
      }
    }
    // The fraction as a pair: its 32-bit pieces are exact doubles, summed from the top.
    double hi = 0;
    double lo = 0;
    for (int k = 0; k < 8; ++k) {
      const auto piece = static_cast<uint32_t>(f[k / 2] >> (k % 2 == 0 ? 32 : 0));
      const Pair sum = TwoSum(hi, std::ldexp(static_cast<double>(piece), -32 * (k + 1)));
      hi = sum.hi;
      lo += sum.lo;
    }
    const Pair turns = FastTwoSum(hi, lo);
    // The rest in radians: the fraction of a quarter turn times π/2.
    const Pair product = TwoProduct(turns.hi, kHalfPi.hi);
    Pair rest =
        FastTwoSum(product.hi, product.lo + (turns.hi * kHalfPi.lo + turns.lo * kHalfPi.hi));
    if (fromNext) rest = {-rest.hi, -rest.lo};
    if (negative) {
      quadrant = -quadrant;
      rest = {-rest.hi, -rest.lo};
    }
    return {quadrant & 3, rest};
  }

 private:
  static constexpr int kWindowWords = 9;
  static constexpr int kProductWords = kWindowWords + 2;

  // product_ = m times the window of 2/π starting at word `first`, least significant word first.
  void MultiplyByWindow(uint64_t m, int first) {
    const uint64_t mLow = m & 0xffffffffu;
    const uint64_t mHigh = m >> 32;
    uint64_t columns[kProductWords + 1] = {};
    for (int k = 0; k < kWindowWords; ++k) {
      const uint64_t word = kTwoOverPiWords[first + kWindowWords - 1 - k];
      const uint64_t low = mLow * word;
      const uint64_t high = mHigh * word;
      columns[k] += low & 0xffffffffu;
      columns[k + 1] += (low >> 32) + (high & 0xffffffffu);
      columns[k + 2] += high >> 32;
    }
    uint64_t carry = 0;
    for (int k = 0; k < kProductWords; ++k) {
      const uint64_t column = columns[k] + carry;
      product_[k] = static_cast<uint32_t>(column);
      carry = column >> 32;
    }
  }

  // The 64 bits of the product just below bit `top` (bits outside it read as zero).
  uint64_t BitsBelow(int top) const {
    const int low = top - 64;
    const int word = low >= 0 ? low / 32 : -((31 - low) / 32);  // rounded down
    const int shift = low - 32 * word;                          // 0 … 31
    const uint64_t above = Word(word + 1) | (Word(word + 2) << 32);
    return (above << (32 - shift)) | (Word(word) >> shift);
  }

  uint64_t Word(int k) const { return k >= 0 && k < kProductWords ? product_[k] : 0; }

  uint32_t product_[kProductWords] = {};
  int point_ = 0;  // the bit of weight 1/2 is point_ − 1
};

[[gnu::always_inline]] inline QuarterTurns ReduceToQuarterTurn(double x) {
  if (std::fabs(x) <= kQuarterPi) return {0, {x, 0.0}};
  if (std::fabs(x) >= kReductionLimit) return LargeReduction(x).Result(x < 0);
  const double n = std::floor(x * kTwoOverPi + 0.5);
  const double r1 = x - n * kHalfPiPart1;  // exact: n · part 1 is exact and close to x
  const Pair r2 = TwoSum(r1, -(n * kHalfPiPart2));
  const Pair r3 = TwoSum(r2.hi, -(n * kHalfPiPart3));
  const double tail = (r2.lo + r3.lo) - n * kHalfPiPart4;
  const int quadrant = static_cast<int>(static_cast<int64_t>(n) & 3);
  return {quadrant, TwoSum(r3.hi, tail)};
}

// −1/6 as a pair: the cubic term is the largest correction of the sine and is formed to
// twice the precision.
constexpr Pair kMinusSixth{-0x1.5555555555555p-3, -0x1.5555555555555p-57};

// Taylor series to the first term below 2^-60 of the value over |y| ≤ π/4.
[[gnu::always_inline]] inline double SinOfQuarter(Pair y) {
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

[[gnu::always_inline]] inline double CosOfQuarter(Pair y) {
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

// The portable sine, cosine, arc tangent and arc cosine against MPFR's correctly rounded
// results: never more than one unit in the last place away, over the arguments where the
// argument reduction is hardest and over a large random sweep of every magnitude; and at the
// reduction's hardest arguments the correctly rounded result itself.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/PortableMath.h"

namespace qz58::math {
namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// MPFR numbers of double precision that round exactly as a double would, subnormals included.
class DoubleRange {
 public:
  DoubleRange() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
  }
  ~DoubleRange() {
    mpfr_set_emin(savedMin_);
    mpfr_set_emax(savedMax_);
  }
  DoubleRange(const DoubleRange&) = delete;
  DoubleRange& operator=(const DoubleRange&) = delete;

 private:
  mpfr_exp_t savedMin_;
  mpfr_exp_t savedMax_;
};

// The double nearest the true value of f(x).
double CorrectlyRounded(MpfrFunction f, double x) {
  const DoubleRange range;
  mpfr_t argument;
  mpfr_t result;
  mpfr_init2(argument, 53);
  mpfr_init2(result, 53);
  mpfr_set_d(argument, x, MPFR_RNDN);
  const int inexact = f(result, argument, MPFR_RNDN);
  mpfr_subnormalize(result, inexact, MPFR_RNDN);
  const double value = mpfr_get_d(result, MPFR_RNDN);
  mpfr_clear(argument);
  mpfr_clear(result);
  return value;
}

// The double nearest the true angle of (x, y).
double CorrectlyRoundedAtan2(double y, double x) {
  const DoubleRange range;
  mpfr_t my;
  mpfr_t mx;
  mpfr_t result;
  mpfr_inits2(53, my, mx, result, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(my, y, MPFR_RNDN);
  mpfr_set_d(mx, x, MPFR_RNDN);
  const int inexact = mpfr_atan2(result, my, mx, MPFR_RNDN);
  mpfr_subnormalize(result, inexact, MPFR_RNDN);
  const double value = mpfr_get_d(result, MPFR_RNDN);
  mpfr_clears(my, mx, result, static_cast<mpfr_ptr>(nullptr));
  return value;
}

// The number of doubles from a to b; zeros of either sign count as one value.
int64_t UlpDistance(double a, double b) {
  auto ordered = [](double v) {
    const auto bits = std::bit_cast<int64_t>(v);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// For every binade [2^k, 2^(k+1)) from 1 up to the largest double, the doubles that lie closest
// to a multiple of π/2 there: x = p · 2^(k−52) with p/q a best approximation of
// (π/2) · 2^(52−k) and p of 53 bits, found from the continued fraction of that number
// (convergents, and the intermediate fraction with the largest p that still fits). There the
// reduction cancels the most bits.
std::vector<double> HardArgumentsOfTheReduction() {
  constexpr uint64_t kLimit = uint64_t{1} << 53;
  std::vector<double> hard;
  mpfr_t alpha;
  mpfr_t term;
  mpfr_t rest;
  mpfr_inits2(4200, alpha, term, rest, static_cast<mpfr_ptr>(nullptr));
  for (int k = 0; k <= 1023; ++k) {
    mpfr_const_pi(alpha, MPFR_RNDN);
    mpfr_mul_2si(alpha, alpha, 51 - k, MPFR_RNDN);
    auto keep = [&](uint64_t p) {
      if (p >= kLimit / 2 && p < kLimit) hard.push_back(std::ldexp(static_cast<double>(p), k - 52));
    };
    // Numerators of the convergents: p(−2) = 0, p(−1) = 1, p(i) = a(i) · p(i−1) + p(i−2).
    uint64_t before = 0;
    uint64_t last = 1;
    for (int i = 0; i < 4000; ++i) {
      mpfr_floor(term, alpha);
      uint64_t next = before;  // the term times a zero numerator
      if (last != 0) {
        const uint64_t room = (kLimit - 1 - before) / last;  // the largest term that fits
        if (mpfr_cmp_ui(term, room) > 0) {
          if (room > 0) keep(before + room * last);
          break;
        }
        next = mpfr_get_ui(term, MPFR_RNDN) * last + before;
      }
      keep(next);
      before = last;
      last = next;
      mpfr_sub(rest, alpha, term, MPFR_RNDN);
      if (mpfr_zero_p(rest)) break;
      mpfr_ui_div(alpha, 1, rest, MPFR_RNDN);
    }
  }
  mpfr_clears(alpha, term, rest, static_cast<mpfr_ptr>(nullptr));
  return hard;
}

const std::vector<double>& HardArguments() {
  static const std::vector<double> hard = HardArgumentsOfTheReduction();
  return hard;
}

TEST(PortableMathAccuracy, FindsTheKnownHardestArguments) {
  // The generator must find what it is meant to: the double closest to a multiple of π/2 of
  // all (6381956970095103 · 2^797) and the closest below 2^19; a binade holds a few each.
  const std::vector<double>& hard = HardArguments();
  EXPECT_GT(hard.size(), 1024u);
  EXPECT_NE(std::find(hard.begin(), hard.end(), std::ldexp(6381956970095103.0, 797)), hard.end());
  EXPECT_NE(std::find(hard.begin(), hard.end(), 0x1.6c6cbc45dc8dep+5), hard.end());
}

TEST(PortableMathAccuracy, HardArgumentsOfTheReductionGiveTheCorrectlyRoundedResult) {
  int checked = 0;
  for (const double magnitude : HardArguments()) {
    for (const double x : {magnitude, -magnitude}) {
      const double sine = CorrectlyRounded(mpfr_sin, x);
      const double cosine = CorrectlyRounded(mpfr_cos, x);
      ASSERT_EQ(Sin(x), sine) << std::hexfloat << "sin " << x;
      ASSERT_EQ(Cos(x), cosine) << std::hexfloat << "cos " << x;
      double s = 0;
      double c = 0;
      SinCos(x, s, c);
      ASSERT_EQ(s, sine) << std::hexfloat << x;
      ASSERT_EQ(c, cosine) << std::hexfloat << x;
      ++checked;
    }
  }
  EXPECT_GT(checked, 2000);
}

TEST(PortableMathAccuracy, NeighboursOfTheHardArgumentsWithinOneUnit) {
  for (const double magnitude : HardArguments()) {
    for (const double x : {std::nextafter(magnitude, 0.0), std::nextafter(magnitude, INFINITY)}) {
      ASSERT_LE(UlpDistance(Sin(x), CorrectlyRounded(mpfr_sin, x)), 1) << std::hexfloat << x;
      ASSERT_LE(UlpDistance(Cos(x), CorrectlyRounded(mpfr_cos, x)), 1) << std::hexfloat << x;
    }
  }
}

// Random arguments of one kind, and how far our results may lie from the correctly rounded.
struct Sweep {
  const char* name;
  double (*argument)(std::mt19937_64&);
};

double DrawingAngle(std::mt19937_64& random) {
  return std::uniform_real_distribution<double>(-8 * std::numbers::pi,
                                                8 * std::numbers::pi)(random);
}

double BelowTheLongReduction(std::mt19937_64& random) {
  return std::uniform_real_distribution<double>(-0x1p19, 0x1p19)(random);
}

// Every magnitude from 2^-30 to the largest double, equally often.
double AnyMagnitude(std::mt19937_64& random) {
  const double exponent = std::uniform_real_distribution<double>(-30, 1024)(random);
  const double sign = random() % 2 == 0 ? 1.0 : -1.0;
  return sign * std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random),
                           static_cast<int>(exponent));
}

class PortableMathSweep : public ::testing::TestWithParam<Sweep> {};

TEST_P(PortableMathSweep, SineAndCosineWithinOneUnit) {
  std::mt19937_64 random(20261216);
  constexpr int kSamples = 60000;
  int notNearest = 0;
  for (int k = 0; k < kSamples; ++k) {
    const double x = GetParam().argument(random);
    const int64_t sine = UlpDistance(Sin(x), CorrectlyRounded(mpfr_sin, x));
    const int64_t cosine = UlpDistance(Cos(x), CorrectlyRounded(mpfr_cos, x));
    ASSERT_LE(sine, 1) << std::hexfloat << "sin " << x;
    ASSERT_LE(cosine, 1) << std::hexfloat << "cos " << x;
    notNearest += static_cast<int>(sine + cosine);
  }
  // The kernels carry about ten bits beyond the double: a miss by one unit is the rare case of a
  // value very close to halfway between two doubles.
  EXPECT_LT(notNearest, 2 * kSamples / 100) << notNearest << " of " << 2 * kSamples;
}

const Sweep kSweeps[] = {
    {"drawing_angles", DrawingAngle},
    {"below_the_long_reduction", BelowTheLongReduction},
    {"any_magnitude", AnyMagnitude},
};

INSTANTIATE_TEST_SUITE_P(Arguments, PortableMathSweep, ::testing::ValuesIn(kSweeps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortableMathAccuracy, ArcTangentWithinOneUnit) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_real_distribution<double> exponent(-300, 300);
  for (int k = 0; k < 100000; ++k) {
    // Ratios of every size, and coordinates of a drawing's size far from the origin.
    const double y = unit(random) * std::pow(10.0, exponent(random));
    const double x = unit(random) * std::pow(10.0, k % 2 == 0 ? exponent(random) / 10 : 6.0);
    ASSERT_LE(UlpDistance(Atan2(y, x), CorrectlyRoundedAtan2(y, x)), 1)
        << std::hexfloat << "atan2(" << y << ", " << x << ")";
  }
}

TEST(PortableMathAccuracy, ArcCosineWithinOneUnit) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int k = 0; k < 100000; ++k) {
    const double c = unit(random);
    // Also next to ±1, where 1 − x² cancels.
    const double nearOne = std::copysign(1 - std::ldexp(std::fabs(c), -40), c);
    for (const double x : {c, nearOne}) {
      ASSERT_LE(UlpDistance(Acos(x), CorrectlyRounded(mpfr_acos, x)), 1)
          << std::hexfloat << "acos " << x;
    }
  }
}

}  // namespace
}  // namespace qz58::math

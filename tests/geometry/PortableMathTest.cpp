// The platform-independent sine, cosine, arc tangent and arc cosine: the special values of
// IEEE 754, the hard arguments of the reduction, and agreement with the C library to within one
// unit in the last place.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include "geometry/PortableMath.h"

namespace qz58::math {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// Distance in representable doubles between two finite values of the same sign.
int64_t UlpDistance(double a, double b) {
  auto ordered = [](double v) {
    const auto bits = std::bit_cast<int64_t>(v);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// Expected results that are exact, or the double nearest the true value (from a
// multiple-precision computation). The hard ones sit next to multiples of π/2, where a naive
// reduction loses every digit.
struct ExactCase {
  const char* name;
  double (*function)(double);
  double argument;
  double expected;
};

const ExactCase kExactCases[] = {
    {"sin_zero", Sin, 0.0, 0.0},
    {"sin_negative_zero", Sin, -0.0, -0.0},
    {"cos_zero", Cos, 0.0, 1.0},
    {"sin_of_half_pi", Sin, kPi / 2, 1.0},
    {"cos_of_half_pi", Cos, kPi / 2, 6.123233995736766e-17},
    {"sin_of_pi", Sin, kPi, 1.2246467991473532e-16},
    {"cos_of_pi", Cos, kPi, -1.0},
    {"cos_of_355", Cos, 355.0, -0.999999999545659},
    {"sin_of_1e5", Sin, 1e5, 0.03574879797201651},
    {"acos_one", Acos, 1.0, 0.0},
    {"acos_minus_one", Acos, -1.0, kPi},
    {"acos_zero", Acos, 0.0, kPi / 2},
    {"acos_next_below_one", Acos, 1 - 0x1p-52, 2.1073424255447017e-08},
};

class PortableMathExact : public ::testing::TestWithParam<ExactCase> {};

TEST_P(PortableMathExact, GivesTheNearestDouble) {
  const ExactCase& c = GetParam();
  const double result = c.function(c.argument);
  EXPECT_EQ(result, c.expected) << std::hexfloat << result;
  EXPECT_EQ(std::signbit(result), std::signbit(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Values, PortableMathExact, ::testing::ValuesIn(kExactCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortableMathTest, Atan2FollowsIeeeForZerosAndInfinities) {
  struct Case {
    double y, x, expected;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0},         {-0.0, 0.0, -0.0},          {0.0, -0.0, kPi},
      {-0.0, -0.0, -kPi},      {0.0, -5.0, kPi},           {-0.0, -5.0, -kPi},
      {3.0, 0.0, kPi / 2},     {-3.0, -0.0, -kPi / 2},     {kInf, 1.0, kPi / 2},
      {1.0, kInf, 0.0},        {1.0, -kInf, kPi},          {-1.0, -kInf, -kPi},
      {kInf, kInf, kPi / 4},   {kInf, -kInf, 3 * kPi / 4}, {-kInf, -kInf, -3 * kPi / 4},
      {1.0, -1e-300, kPi / 2}, {1e-300, 1e300, 0.0},
  };
  for (const Case& c : cases) {
    const double result = Atan2(c.y, c.x);
    EXPECT_EQ(result, c.expected) << "atan2(" << c.y << ", " << c.x << ")";
    EXPECT_EQ(std::signbit(result), std::signbit(c.expected)) << c.y << ", " << c.x;
  }
}

TEST(PortableMathTest, NotANumberInNotANumberOut) {
  EXPECT_TRUE(std::isnan(Sin(kNaN)));
  EXPECT_TRUE(std::isnan(Sin(kInf)));
  EXPECT_TRUE(std::isnan(Cos(-kInf)));
  double s = 0;
  double c = 0;
  SinCos(kNaN, s, c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
  EXPECT_TRUE(std::isnan(Atan2(kNaN, 1.0)));
  EXPECT_TRUE(std::isnan(Atan2(1.0, kNaN)));
  EXPECT_TRUE(std::isnan(Acos(1.0000000000000002)));
  EXPECT_TRUE(std::isnan(Acos(-2.0)));
  EXPECT_TRUE(std::isnan(Acos(kNaN)));
}

// Over the ranges a drawing uses (angles of a few turns, tangent ratios of every size, cosines
// of every angle), every result is within one unit in the last place of the C library's,
// which on Linux is correctly rounded or close to it; most are the same double.
TEST(PortableMathTest, AgreesWithTheCLibraryToOneUnitInTheLastPlace) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> angle(-8 * kPi, 8 * kPi);
  std::uniform_real_distribution<double> far(-4e5, 4e5);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_real_distribution<double> exponent(-300, 300);
  constexpr int kSamples = 200000;
  int64_t worst = 0;
  int differing = 0;
  auto check = [&](double ours, double library) {
    const int64_t d = UlpDistance(ours, library);
    worst = std::max(worst, d);
    if (d != 0) ++differing;
  };
  for (int k = 0; k < kSamples; ++k) {
    const double a = k % 2 == 0 ? angle(random) : far(random);
    check(Sin(a), std::sin(a));
    check(Cos(a), std::cos(a));
    const double y = unit(random) * std::pow(10.0, exponent(random));
    const double x = unit(random) * std::pow(10.0, exponent(random) / 10);
    check(Atan2(y, x), std::atan2(y, x));
    const double c = unit(random);
    check(Acos(c), std::acos(c));
    const double nearOne = 1 - std::ldexp(std::fabs(c), -40);
    check(Acos(nearOne), std::acos(nearOne));
  }
  EXPECT_LE(worst, 1);
  // The C library rounds nearly every result correctly; so must these.
  EXPECT_LT(differing, kSamples * 5 / 100) << differing << " of " << 5 * kSamples;
}

// Sine and cosine of the same angle lie on the unit circle, also where the reduction has to
// count many quarter turns; SinCos gives both at once.
TEST(PortableMathTest, SineAndCosineStayOnTheUnitCircle) {
  for (double a = -1e5; a <= 1e5; a += 12.345) {
    double s = 0;
    double c = 0;
    SinCos(a, s, c);
    EXPECT_NEAR(s * s + c * c, 1.0, 4e-16) << a;
    // The pair is Sin and Cos to the bit: the rotations take either.
    EXPECT_EQ(std::bit_cast<uint64_t>(s), std::bit_cast<uint64_t>(Sin(a))) << a;
    EXPECT_EQ(std::bit_cast<uint64_t>(c), std::bit_cast<uint64_t>(Cos(a))) << a;
  }
}

}  // namespace
}  // namespace qz58::math

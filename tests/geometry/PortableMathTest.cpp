// The platform-independent sine, cosine, arc tangent and arc cosine: the special values of
// IEEE 754 and the exactly known values. Their accuracy against a correctly rounded reference is
// checked in PortableMathAccuracyTest.cpp.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "geometry/PortableMath.h"

namespace qz58::math {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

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
    // The double below 2^19 closest to a multiple of π/2 (29 quarter turns, 2^-61 away).
    {"cos_of_45_55", Cos, 0x1.6c6cbc45dc8dep+5, -0x1.6d61b58c99c43p-61},
    {"sin_of_45_55", Sin, 0x1.6c6cbc45dc8dep+5, 1.0},
    // The first argument reduced by the long multiplication with 2/π, and the last before it.
    {"sin_of_2_pow_19", Sin, 0x1p19, 0x1.57481ec90fde3p-3},
    {"cos_of_2_pow_19", Cos, 0x1p19, 0x1.f8c1986ca67fap-1},
    {"sin_below_2_pow_19", Sin, 0x1.fffffffffffffp+18, 0x1.57481ec7171cap-3},
    {"cos_below_2_pow_19", Cos, 0x1.fffffffffffffp+18, 0x1.f8c1986cbbf43p-1},
    {"sin_of_1e22", Sin, 1e22, -0.8522008497671888},
    {"cos_of_1e22", Cos, 1e22, 0.523214785395139},
    // The double closest to a multiple of π/2 of all: 6381956970095103 · 2^797.
    {"cos_of_the_closest_double", Cos, 0x1.6ac5b262ca1ffp+849, -0x1.14ae72e6ba22fp-61},
    {"sin_of_the_closest_double", Sin, 0x1.6ac5b262ca1ffp+849, 1.0},
    {"sin_of_the_largest_double", Sin, 0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8},
    {"cos_of_the_largest_double", Cos, 0x1.fffffffffffffp+1023, -0x1.fffe62ecfab75p-1},
    {"sin_of_minus_the_largest_double", Sin, -0x1.fffffffffffffp+1023, -0x1.452fc98b34e97p-8},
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

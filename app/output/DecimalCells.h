// Printed decimals kept as whole numbers of their last digit, so that the products, sums and
// halves a checker works out from the printed values come out exactly the same here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qz58 {

// 128 bits hold the product of two printed lengths of up to 15 digits each and the sum of
// millions of such products.
__extension__ using DecimalUnits = __int128;

// units × 10^−decimals.
struct FixedDecimal {
  DecimalUnits units = 0;
  int32_t decimals = 0;
};

// The largest magnitude RoundToUnits accepts: 15 digits, what a double still holds exactly.
inline constexpr double kLargestRoundedUnits = 1e15;

// `value` measured in units of the last printed digit (millimetres for metres with three
// decimals), rounded half away from zero on its exact binary value. Nothing for a value that is
// not finite or whose magnitude reaches kLargestRoundedUnits.
std::optional<FixedDecimal> RoundToUnits(double value, int32_t decimals);

FixedDecimal Multiply(const FixedDecimal& a, const FixedDecimal& b);

// Adds x to sum (both with the same decimals); false, leaving sum as it was, when the result
// would leave the range where products and halves stay exact.
bool AddTo(FixedDecimal& sum, const FixedDecimal& x);

// Exactly half: one decimal more.
FixedDecimal Half(const FixedDecimal& a);

// Cut (not rounded) towards zero to `decimals` decimals; a value with fewer decimals is given
// back unchanged.
FixedDecimal CutTo(const FixedDecimal& a, int32_t decimals);

// The nearest double, for comparing with a value computed in doubles.
double ToDouble(const FixedDecimal& a);

// All digits of the value with its decimals, the given decimal separator and, when `thousands`
// is not 0, that separator between groups of three digits before it.
std::u16string DecimalText(const FixedDecimal& a, char16_t decimal, char16_t thousands);

}  // namespace qz58

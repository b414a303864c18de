#include "app/output/DecimalCells.h"

#include <cmath>

namespace qz58 {

namespace {

// Sums stay below this bound, so that the halving's factor 5 cannot overflow 128 bits
// (whose largest value is about 1.7e38).
constexpr DecimalUnits kLargestSum = static_cast<DecimalUnits>(1e37);

DecimalUnits PowerOfTen(int32_t n) {
  DecimalUnits p = 1;
  for (int32_t k = 0; k < n; ++k) p *= 10;
  return p;
}

DecimalUnits Magnitude(DecimalUnits v) {
  return v < 0 ? -v : v;
}

}  // namespace

std::optional<FixedDecimal> RoundToUnits(double value, int32_t decimals) {
  if (!std::isfinite(value) || std::fabs(value) >= kLargestRoundedUnits) return std::nullopt;
  // std::round rounds half away from zero and is exact for every double in this range.
  return FixedDecimal{static_cast<DecimalUnits>(std::round(value)), decimals};
}

FixedDecimal Multiply(const FixedDecimal& a, const FixedDecimal& b) {
  return FixedDecimal{a.units * b.units, a.decimals + b.decimals};
}

bool AddTo(FixedDecimal& sum, const FixedDecimal& x) {
  if (Magnitude(sum.units) > kLargestSum || Magnitude(x.units) > kLargestSum) return false;
  const DecimalUnits total = sum.units + x.units;
  if (Magnitude(total) > kLargestSum) return false;
  sum.units = total;
  return true;
}

FixedDecimal Half(const FixedDecimal& a) {
  return FixedDecimal{a.units * 5, a.decimals + 1};
}

FixedDecimal CutTo(const FixedDecimal& a, int32_t decimals) {
  if (a.decimals <= decimals) return a;
  // Integer division truncates towards zero.
  return FixedDecimal{a.units / PowerOfTen(a.decimals - decimals), decimals};
}

double ToDouble(const FixedDecimal& a) {
  const DecimalUnits scale = PowerOfTen(a.decimals);
  const DecimalUnits whole = a.units / scale;
  const DecimalUnits fraction = a.units % scale;
  return static_cast<double>(whole) + static_cast<double>(fraction) / static_cast<double>(scale);
}

std::u16string DecimalText(const FixedDecimal& a, char16_t decimal, char16_t thousands) {
  DecimalUnits rest = Magnitude(a.units);
  // Digits from the last one backwards.
  std::u16string reversed;
  for (int32_t k = 0; k < a.decimals; ++k) {
    reversed += static_cast<char16_t>(u'0' + static_cast<int>(rest % 10));
    rest /= 10;
  }
  if (a.decimals > 0) reversed += decimal;
  int32_t wholeDigits = 0;
  do {
    if (wholeDigits > 0 && wholeDigits % 3 == 0 && thousands != 0) reversed += thousands;
    reversed += static_cast<char16_t>(u'0' + static_cast<int>(rest % 10));
    rest /= 10;
    ++wholeDigits;
  } while (rest > 0);
  if (a.units < 0) reversed += u'-';
  return std::u16string(reversed.rbegin(), reversed.rend());
}

}  // namespace qz58

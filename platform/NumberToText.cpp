// Writing numbers as texts. The digits come from std::to_chars, which is exact and ignores
// the C library's locale (a dialog toolkit may switch LC_NUMERIC to the user's locale).
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/RegionalFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// A value rounded to 15 significant digits: the digits without trailing zeros (at least one)
// and the decimal exponent of the first one. The digits live in the object: no allocation.
struct Significant {
  std::array<char, 16> digits{};
  int count = 0;
  int exponent = 0;
};

// The exact product a·b as hi + lo (Dekker): hi is the rounded product, lo what it missed.
// Exact as long as nothing overflows or underflows.
void ExactProduct(double a, double b, double& hi, double& lo) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  auto split = [](double v, double& high, double& low) {
    const double c = kSplitter * v;
    high = c - (c - v);
    low = v - high;
  };
  double ah = 0;
  double al = 0;
  double bh = 0;
  double bl = 0;
  split(a, ah, al);
  split(b, bh, bl);
  hi = a * b;
  lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
}

// The powers of ten that are doubles exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Where hi + lo (an exact product) lies against 1e14 and 1e15: -1 below 1e14, +1 at 1e15 or
// above, 0 between. Both bounds are doubles, and rounding keeps the order with them.
int AgainstFifteenDigits(double hi, double lo) {
  if (hi < 1e14 || (hi == 1e14 && lo < 0)) return -1;
  if (hi > 1e15 || (hi == 1e15 && lo >= 0)) return 1;
  return 0;
}

// The binary exponent e of a normal double with 2^e <= v < 2^(e+1), read off its bits.
int BinaryExponentOf(double v) {
  return static_cast<int>((std::bit_cast<uint64_t>(v) >> 52) & 0x7FF) - 1023;
}

// "00" … "99": whole numbers are written two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int k = 0; k < 100; ++k) {
    pairs[static_cast<size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    pairs[static_cast<size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

// Writes `value` (below 10^count, count even) as exactly `count` digits, leading zeros kept.
void WriteDigitPairs(uint32_t value, int count, char* out) {
  for (int k = count - 2; k >= 0; k -= 2) {
    const uint32_t pair = value % 100;
    value /= 100;
    std::copy_n(kDigitPairs.data() + 2 * pair, 2, out + k);
  }
}

// The value rounded to 15 significant digits in integer arithmetic on its exact scaled
// product, for magnitudes from 1e-8 to below 1e15, where the scaling power of ten is a double
// exactly (the coordinates of every drawing); false outside, where the decimal conversion of
// the library does it. The same digits as that conversion: the exact value rounded, halves to
// even.
bool RoundTo15DigitsExactly(double magnitude, Significant& s) {
  if (!(magnitude >= 1e-8 && magnitude < 1e15)) return false;
  // The decimal exponent estimated from the binary one (log10(2) ≈ 78913 / 2^18, at most one
  // too small), then corrected on the exact product.
  int exponent = (BinaryExponentOf(magnitude) * 78913) >> 18;
  double hi = 0;
  double lo = 0;
  for (int attempt = 0;; ++attempt) {
    const int scale = 14 - exponent;
    if (scale < 0 || scale > 22 || attempt == 3) return false;
    ExactProduct(magnitude, kExactPowersOfTen[static_cast<size_t>(scale)], hi, lo);
    const int side = AgainstFifteenDigits(hi, lo);
    if (side == 0) break;
    exponent += side;
  }
  // hi lies in [1e14, 1e15]: its unit in the last place is between 2^-6 and 2^-3, so the whole
  // part n (hi cut towards zero) and the fraction d = hi - n are exact, and |lo| <= 2^-4.
  auto whole = static_cast<uint64_t>(hi);
  const double beyondHalf = (hi - static_cast<double>(whole) - 0.5) + lo;  // the sign is exact
  if (beyondHalf > 0 || (beyondHalf == 0 && whole % 2 == 1)) ++whole;
  if (whole == 1000000000000000ULL) {
    whole = 100000000000000ULL;
    ++exponent;
  }
  // 15 digits: one, six and eight, each part small enough for 32-bit arithmetic.
  const auto high = static_cast<uint32_t>(whole / 100000000);  // below 10^7
  const auto low = static_cast<uint32_t>(whole % 100000000);
  char* const digits = s.digits.data();
  digits[0] = static_cast<char>('0' + high / 1000000);
  WriteDigitPairs(high % 1000000, 6, digits + 1);
  WriteDigitPairs(low, 8, digits + 7);
  s.count = 15;
  s.exponent = exponent;
  while (s.count > 1 && s.digits[static_cast<size_t>(s.count - 1)] == '0') --s.count;
  return true;
}

Significant RoundTo15Digits(double magnitude) {
  if (Significant exact; RoundTo15DigitsExactly(magnitude, exact)) return exact;
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, 14);
  // "d.dddddddddddddde+XX"
  const char* e = std::find(buffer.data(), result.ptr, 'e');
  Significant s;
  s.digits[0] = buffer[0];
  s.count = 1;
  for (const char* p = buffer.data() + 2; p < e; ++p) s.digits[static_cast<size_t>(s.count++)] = *p;
  s.exponent = std::atoi(e + 1);
  while (s.count > 1 && s.digits[static_cast<size_t>(s.count - 1)] == '0') --s.count;
  return s;
}

// Writes the text of DoubleToText into `out` (room for 32 characters) and returns its end.
char* FormatDouble(double value, char* out) {
  // NaN and infinities have no form the host reads as a number; a 0 keeps the command line
  // well formed. Negative zero is plain 0.
  if (!std::isfinite(value) || value == 0) {
    *out++ = '0';
    return out;
  }
  const Significant s = RoundTo15Digits(std::fabs(value));
  const char* digits = s.digits.data();
  const int digitCount = s.count;
  if (value < 0) *out++ = '-';
  if (s.exponent >= -4 && s.exponent < 15) {
    if (s.exponent < 0) {
      *out++ = '0';
      *out++ = '.';
      out = std::fill_n(out, -s.exponent - 1, '0');
      out = std::copy_n(digits, digitCount, out);
    } else if (digitCount <= s.exponent + 1) {
      out = std::copy_n(digits, digitCount, out);
      out = std::fill_n(out, s.exponent + 1 - digitCount, '0');
    } else {
      const int point = s.exponent + 1;
      out = std::copy_n(digits, point, out);
      *out++ = '.';
      out = std::copy_n(digits + point, digitCount - point, out);
    }
  } else {
    *out++ = digits[0];
    if (digitCount > 1) {
      *out++ = '.';
      out = std::copy_n(digits + 1, digitCount - 1, out);
    }
    *out++ = 'E';
    out = std::to_chars(out, out + 8, s.exponent).ptr;
  }
  return out;
}

}  // namespace

std::u16string IntToText(int32_t value) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return Widen(std::string(buffer.data(), result.ptr));
}

std::u16string DoubleToText(double value) {
  std::u16string text;
  AppendDoubleText(text, value);
  return text;
}

void AppendDoubleText(std::u16string& out, double value) {
  std::array<char, kDoubleTextRoom> buffer{};
  const char* begin = buffer.data();
  const char* end = FormatDouble(value, buffer.data());
  out.append(begin, end);
}

char* WriteDoubleText(double value, char* out) {
  return FormatDouble(value, out);
}

namespace {

// A double has at most 1074 fraction digits, so this precision prints its exact value.
constexpr int kExactFractionDigits = 1074;
// More decimals than any caller needs; beyond the exact digits they would all be zeros.
constexpr int32_t kMaxFixedDecimals = 1000;

// Adds one unit in the last place of a string of decimal digits; true when it carried out.
bool IncrementDigits(std::string& digits) {
  for (size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return false;
    }
    digits[k] = '0';
  }
  return true;
}

std::u16string GroupThousands(const std::string& integerDigits, char16_t separator) {
  std::u16string grouped;
  const size_t n = integerDigits.size();
  for (size_t k = 0; k < n; ++k) {
    if (separator != 0 && k > 0 && (n - k) % 3 == 0) grouped.push_back(separator);
    grouped.push_back(static_cast<char16_t>(integerDigits[k]));
  }
  return grouped;
}

}  // namespace

std::u16string DoubleToFixedText(int32_t decimals, double value) {
  return DoubleToFixedText(decimals, value, UserNumberSeparators());
}

std::u16string DoubleToFixedText(int32_t decimals, double value,
                                 const NumberSeparators& separators) {
  const size_t d = static_cast<size_t>(std::clamp(decimals, 0, kMaxFixedDecimals));
  if (!std::isfinite(value)) value = 0;  // nothing sensible to show; keep the label numeric
  // The exact decimal expansion, so that the digit after the last kept one decides the
  // rounding: 5 or more rounds away from zero, including exact halves such as 0.125.
  std::array<char, 1500> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                    std::chars_format::fixed, kExactFractionDigits);
  const std::string exact(buffer.data(), result.ptr);
  const size_t point = exact.find('.');
  std::string integerDigits = exact.substr(0, point);
  std::string kept = integerDigits + exact.substr(point + 1, d);
  if (exact[point + 1 + d] >= '5' && IncrementDigits(kept)) kept.insert(kept.begin(), '1');
  integerDigits = kept.substr(0, kept.size() - d);
  const std::string fraction = kept.substr(kept.size() - d);

  const bool isZero = kept.find_first_not_of('0') == std::string::npos;
  std::u16string text = value < 0 && !isZero ? u"-" : u"";
  text += GroupThousands(integerDigits, separators.thousands);
  if (d > 0) text += separators.decimal + Widen(fraction);
  return text;
}

}  // namespace qz58

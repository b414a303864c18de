// Writing numbers as texts. The digits come from std::to_chars, which is exact and ignores
// the C library's locale (a dialog toolkit may switch LC_NUMERIC to the user's locale).
#include <algorithm>
#include <array>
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
// and the decimal exponent of the first one.
struct Significant {
  std::string digits;
  int exponent = 0;
};

Significant RoundTo15Digits(double magnitude) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, 14);
  const std::string text(buffer.data(), result.ptr);  // "d.dddddddddddddde+XX"
  const size_t e = text.find('e');
  Significant s;
  s.digits = text.substr(0, 1) + text.substr(2, e - 2);
  s.exponent = std::atoi(text.c_str() + e + 1);
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  return s;
}

}  // namespace

std::u16string IntToText(int32_t value) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return Widen(std::string(buffer.data(), result.ptr));
}

std::u16string DoubleToText(double value) {
  // NaN and infinities have no form the host reads as a number; a 0 keeps the command line
  // well formed. Negative zero is plain 0.
  if (!std::isfinite(value) || value == 0) return u"0";
  const Significant s = RoundTo15Digits(std::fabs(value));
  // Built by appending to one string: the same text through temporaries of operator+ makes
  // GCC 12 at -O3 report a false overlap (-Wrestrict) inside the standard library.
  std::string text = value < 0 ? "-" : "";
  const int digitCount = static_cast<int>(s.digits.size());
  if (s.exponent >= -4 && s.exponent < 15) {
    if (s.exponent < 0) {
      text.append("0.");
      text.append(static_cast<size_t>(-s.exponent - 1), '0');
      text.append(s.digits);
    } else if (digitCount <= s.exponent + 1) {
      text.append(s.digits);
      text.append(static_cast<size_t>(s.exponent + 1 - digitCount), '0');
    } else {
      const size_t point = static_cast<size_t>(s.exponent + 1);
      text.append(s.digits, 0, point);
      text.push_back('.');
      text.append(s.digits, point);
    }
  } else {
    text.push_back(s.digits[0]);
    if (digitCount > 1) {
      text.push_back('.');
      text.append(s.digits, 1);
    }
    text.push_back('E');
    text.append(std::to_string(s.exponent));
  }
  return Widen(text);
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

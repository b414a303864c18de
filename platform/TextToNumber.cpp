// Reading truth words and numbers from texts. The grammars are strict and ASCII only; any
// deviation gives the fallback (false or 0), so a damaged settings or exchange line never
// turns into a surprising value.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

bool IsDigit(char16_t u) {
  return u >= u'0' && u <= u'9';
}

int HexValue(char16_t u) {
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

size_t SkipBlanks(std::u16string_view text, size_t i) {
  while (i < text.size() && text[i] == u' ') ++i;
  return i;
}

// Length of the hexadecimal prefix at i ("$", "x", "X", "0x", "0X"), or 0.
size_t HexPrefixLength(std::u16string_view text, size_t i) {
  if (i >= text.size()) return 0;
  if (text[i] == u'$' || text[i] == u'x' || text[i] == u'X') return 1;
  if (text[i] == u'0' && i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    return 2;
  }
  return 0;
}

}  // namespace

bool TextToBool(const std::u16string& text) {
  // Upper-casing matters only for ASCII letters here: no other character upper-cases into
  // one of the letter words, and full-width letters stay full-width.
  std::u16string upper = text;
  for (char16_t& u : upper) {
    if (u >= u'a' && u <= u'z') u = static_cast<char16_t>(u - u'a' + u'A');
  }
  static const std::array<std::u16string, 10> kTrueWords = {
      u"T", u"TR", u"TRU", u"TRUE", u"1", u"\uFF11", u"\u25CB", u"ON", u"\u771F", u"\u6B63"};
  for (const std::u16string& word : kTrueWords) {
    if (upper == word) return true;
  }
  return false;
}

std::u16string BoolToText(bool value) {
  return value ? u"1" : u"0";
}

int32_t TextToInt(std::u16string_view text) {
  size_t i = SkipBlanks(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (const size_t prefix = HexPrefixLength(text, i); prefix > 0) {
    // Up to eight hexadecimal digits, taken as a 32-bit pattern: "$FFFFFFFF" is -1.
    i += prefix;
    const size_t digits = text.size() - i;
    if (digits == 0 || digits > 8) return 0;
    uint32_t pattern = 0;
    for (; i < text.size(); ++i) {
      const int v = HexValue(text[i]);
      if (v < 0) return 0;
      pattern = (pattern << 4) | static_cast<uint32_t>(v);
    }
    if (negative) pattern = 0u - pattern;
    return static_cast<int32_t>(pattern);
  }
  if (i >= text.size()) return 0;
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return 0;
    magnitude = magnitude * 10 + (text[i] - u'0');
    if (magnitude > limit) return 0;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

double TextToDouble(std::u16string_view text) {
  // The grammar is checked here and the checked ASCII copy is handed to from_chars, which
  // rounds correctly and, unlike strtod, ignores the C library's locale. The copy is at most
  // three characters longer than the text (a leading and a trailing 0, no blanks): an
  // ordinary number is copied on the stack, only a very long one into a string.
  constexpr size_t kStackRoom = 64;
  char stack[kStackRoom];
  std::string heap;
  char* ascii = stack;
  if (text.size() + 3 > kStackRoom) {
    heap.resize(text.size() + 3);
    ascii = heap.data();
  }
  size_t length = 0;
  const auto put = [&](char c) { ascii[length++] = c; };
  size_t i = SkipBlanks(text, 0);
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') put('-');
    ++i;
  }
  size_t mantissaDigits = 0;
  const auto copyDigits = [&] {
    while (i < text.size() && IsDigit(text[i])) {
      put(static_cast<char>(text[i]));
      ++i;
      ++mantissaDigits;
    }
  };
  put('0');  // gives ".5" an integer digit
  copyDigits();
  if (i < text.size() && text[i] == u'.') {
    put('.');
    ++i;
    copyDigits();
    if (ascii[length - 1] == '.') put('0');  // "1." reads as 1
  }
  if (mantissaDigits == 0) return 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    put('e');
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
      put(static_cast<char>(text[i]));
      ++i;
    }
    const size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) {
      put(static_cast<char>(text[i]));
      ++i;
    }
    if (i == exponentStart) return 0;
  }
  if (i != text.size()) return 0;
  double value = 0;
  const auto [end, error] =
      std::from_chars(ascii, ascii + length, value, std::chars_format::general);
  // Overflow and underflow both give 0: a number the double cannot hold reads as invalid.
  if (error != std::errc() || end != ascii + length) return 0;
  return value;
}

}  // namespace qz58

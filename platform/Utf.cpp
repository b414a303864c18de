// UTF-8 <-> UTF-16 conversions. Malformed input never fails: each broken piece becomes one
// U+FFFD, so a damaged name or line still reads as text.
#include <cstdint>
#include <string>

#include "platform/TextHelpers.h"
#include "platform/Utf8Escape.h"

namespace qz58 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The shape of a well-formed sequence by its lead byte: the number of continuation bytes and
// the allowed range of the first one, which rules out overlong forms, encoded surrogates and
// values above U+10FFFF.
struct Utf8Lead {
  int continuation = -1;  // -1: not a lead byte
  uint8_t firstLow = 0x80;
  uint8_t firstHigh = 0xBF;
  char32_t bits = 0;
};

Utf8Lead ClassifyLead(uint8_t b) {
  if (b < 0x80) return {0, 0x80, 0xBF, b};
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF, static_cast<char32_t>(b & 0x1F)};
  if (b == 0xE0) return {2, 0xA0, 0xBF, 0};
  if (b == 0xED) return {2, 0x80, 0x9F, 0x0D};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF, static_cast<char32_t>(b & 0x0F)};
  if (b == 0xF0) return {3, 0x90, 0xBF, 0};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF, static_cast<char32_t>(b & 0x07)};
  if (b == 0xF4) return {3, 0x80, 0x8F, 4};
  return {};
}

}  // namespace

namespace {

// Undecodable bytes become U+FFFD, or with `escapeBytes` the lone low surrogate U+DC00 plus
// the byte, which Utf16ToUtf8Impl turns back into that byte.
std::u16string Utf8ToUtf16Impl(const std::string& utf8, bool escapeBytes) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    const size_t start = i;
    const Utf8Lead lead = ClassifyLead(static_cast<uint8_t>(utf8[i]));
    ++i;
    char32_t cp = lead.bits;
    bool ok = lead.continuation >= 0;
    for (int k = 0; ok && k < lead.continuation; ++k) {
      const uint8_t low = k == 0 ? lead.firstLow : 0x80;
      const uint8_t high = k == 0 ? lead.firstHigh : 0xBF;
      if (i >= n || static_cast<uint8_t>(utf8[i]) < low || static_cast<uint8_t>(utf8[i]) > high) {
        // A truncated sequence is one replacement; the byte that broke it is read afresh.
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<uint8_t>(utf8[i]) & 0x3F);
      ++i;
    }
    if (ok) {
      AppendUtf16(out, cp);
    } else if (escapeBytes) {
      for (size_t b = start; b < i; ++b) {
        out.push_back(static_cast<char16_t>(0xDC00 + static_cast<uint8_t>(utf8[b])));
      }
    } else {
      AppendUtf16(out, kReplacement);
    }
  }
  return out;
}

bool IsHigh(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

std::string Utf16ToUtf8Impl(const std::u16string& text, bool escapeBytes) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    if (IsHigh(u) && i + 1 < n && IsLow(text[i + 1])) {
      AppendUtf8(out,
                 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (escapeBytes && u >= 0xDC80 && u <= 0xDCFF) {
      out.push_back(static_cast<char>(u - 0xDC00));
    } else if (IsHigh(u) || IsLow(u)) {
      AppendUtf8(out, kReplacement);  // a lone surrogate has no UTF-8 form
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& utf8) {
  return Utf8ToUtf16Impl(utf8, false);
}

std::string Utf16ToUtf8(const std::u16string& text) {
  return Utf16ToUtf8Impl(text, false);
}

std::u16string Utf8ToUtf16EscapingBytes(const std::string& utf8) {
  return Utf8ToUtf16Impl(utf8, true);
}

std::string Utf16ToUtf8EscapingBytes(const std::u16string& text) {
  return Utf16ToUtf8Impl(text, true);
}

}  // namespace qz58

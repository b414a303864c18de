// Cutting texts apart and classifying code units. Every index and length counts UTF-16 code
// units; out-of-range arguments are clamped, never trusted.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextHelpers.h"

namespace qz58 {

int32_t TextLength(std::u16string_view text) {
  return static_cast<int32_t>(text.size());
}

std::u16string CharAt(const std::u16string& text, int32_t i) {
  // Outside the text there is no code unit to return; an empty text is the safe answer.
  if (i < 0 || static_cast<size_t>(i) >= text.size()) return {};
  return std::u16string(1, text[static_cast<size_t>(i)]);
}

int32_t IndexOfText(std::u16string_view sub, std::u16string_view text) {
  if (sub.empty() || text.empty()) return -1;
  const size_t at = text.find(sub);
  return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

std::u16string TextFrom(std::u16string_view text, int32_t i) {
  if (i <= 0) return std::u16string(text);
  if (static_cast<size_t>(i) >= text.size()) return {};
  return std::u16string(text.substr(static_cast<size_t>(i)));
}

std::u16string TextMid(std::u16string_view text, int32_t i, int32_t n) {
  // A negative start moves to 0 without shortening n: TextMid("abc", -1, 2) is "ab".
  if (i < 0) i = 0;
  if (n < 0 || static_cast<size_t>(i) >= text.size()) return {};
  return std::u16string(text.substr(static_cast<size_t>(i), static_cast<size_t>(n)));
}

std::u16string RemoveBlanks(const std::u16string& text) {
  std::u16string kept;
  kept.reserve(text.size());
  for (const char16_t u : text) {
    if (u > u' ' && u != u'\u3000') kept.push_back(u);
  }
  return kept;
}

bool IsHalfWidth(const std::u16string& ch) {
  if (ch.size() != 1) return false;
  const char16_t u = ch[0];
  return (u >= 0x0020 && u <= 0x007E) || (u >= 0xFF61 && u <= 0xFF9F);
}

int32_t SurrogateKind(const std::u16string& text) {
  if (text.empty()) return 0;
  const char16_t u = text[0];
  if (u >= 0xD800 && u <= 0xDBFF) return 1;
  if (u >= 0xDC00 && u <= 0xDFFF) return 2;
  return 0;
}

}  // namespace qz58

#include "tools/host/ExchangeFields.h"

#include <charconv>
#include <cmath>

namespace qz58 {

std::vector<std::u16string> SplitExchangeLine(const std::u16string& line) {
  std::vector<std::u16string> fields(1);
  bool textMode = false;
  for (char16_t c : line) {
    if (!textMode && (c == u' ' || c == u'\t')) {
      // Runs of blanks make no empty fields; only a non-empty field is closed.
      if (!fields.back().empty()) fields.emplace_back();
      continue;
    }
    if (c < 0x20) continue;
    if (!textMode && c == u'"') {
      textMode = true;
      continue;
    }
    if (!textMode && c == u'=') textMode = true;
    fields.back() += c;
  }
  return fields;
}

namespace {

// Fields are numbers in ASCII; anything else makes the field malformed.
bool ToAscii(const std::u16string& field, std::string& out) {
  out.clear();
  for (char16_t c : field) {
    if (c >= 0x80) return false;
    out += static_cast<char>(c);
  }
  // from_chars takes no leading plus; the host's numbers may carry one.
  if (!out.empty() && out[0] == '+') out.erase(0, 1);
  return !out.empty();
}

}  // namespace

double FieldNumber(const std::u16string& field) {
  std::string ascii;
  if (!ToAscii(field, ascii)) return 0.0;
  double value = 0.0;
  const char* end = ascii.data() + ascii.size();
  auto [stop, error] = std::from_chars(ascii.data(), end, value, std::chars_format::general);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return 0.0;
  return value;
}

int32_t FieldInteger(const std::u16string& field) {
  std::string ascii;
  if (!ToAscii(field, ascii)) return 0;
  int32_t value = 0;
  const char* end = ascii.data() + ascii.size();
  auto [stop, error] = std::from_chars(ascii.data(), end, value, 10);
  if (error != std::errc() || stop != end) return 0;
  return value;
}

bool StartsWith(const std::u16string& text, std::u16string_view prefix) {
  return std::u16string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace qz58

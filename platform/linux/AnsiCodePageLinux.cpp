// The ANSI code page on Linux: the Japanese Windows code page 932, which the host writes
// when its exchange file has no signature.
#include <string>
#include <string_view>

#include "platform/TextFile.h"
#include "platform/linux/Iconv.h"

namespace qz58 {

namespace {

constexpr const char* kAnsiCodePage = "CP932";

// Code page 932 holds ASCII as it is, both ways. Most exchange files and answers are ASCII
// only; they need no converter, whose loading alone costs more than a small run.
bool IsAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool IsAscii(const std::u16string& text) {
  for (const char16_t u : text) {
    if (u >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
  if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  std::u16string text;
  if (linux_iconv::DecodeToUtf16(kAnsiCodePage, bytes, text)) return text;
  // Without the code page converter only ASCII can be read with certainty.
  text.clear();
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text.push_back(byte < 0x80 ? static_cast<char16_t>(byte) : u'\uFFFD');
  }
  return text;
}

std::string EncodeAnsi(const std::u16string& text) {
  if (IsAscii(text)) return std::string(text.begin(), text.end());
  std::string bytes;
  if (linux_iconv::EncodeFromUtf16(kAnsiCodePage, text, '?', bytes)) return bytes;
  bytes.clear();
  for (const char16_t u : text) bytes.push_back(u < 0x80 ? static_cast<char>(u) : '?');
  return bytes;
}

}  // namespace qz58

// The ANSI code page on Windows: whatever the system uses (932 on a Japanese Windows), through
// MultiByteToWideChar and WideCharToMultiByte with CP_ACP. Broken input is replaced one piece
// at a time, as on Linux: a byte that starts no valid character reads as U+FFFD, and a
// character the code page cannot hold is written as '?'.
#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace qz58 {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Converts all of `bytes`, or fails on the first invalid sequence without output.
bool DecodeStrict(std::string_view bytes, std::u16string& out) {
  if (bytes.empty()) return true;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
  const int inLength = static_cast<int>(bytes.size());
  const int length =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), inLength, nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), inLength, wide.data(),
                          length) != length) {
    return false;
  }
  out.append(wide.begin(), wide.end());
  return true;
}

// Converts all of `text`; false when a character had to be replaced (nothing is appended
// then). WC_NO_BEST_FIT_CHARS keeps Windows from writing a look-alike, such as "e" for "é".
bool EncodeStrict(std::u16string_view text, std::string& out) {
  if (text.empty()) return true;
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int inLength = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, inLength, nullptr, 0,
                                         "?", &usedDefault);
  if (length <= 0 || usedDefault) return false;
  std::string bytes(static_cast<size_t>(length), '\0');
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, inLength, bytes.data(), length, "?",
                          &usedDefault) != length ||
      usedDefault) {
    return false;
  }
  out += bytes;
  return true;
}

bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
  std::u16string text;
  if (DecodeStrict(bytes, text)) return text;
  // Character by character: a lead byte takes its trail byte with it when the pair is valid.
  text.clear();
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<BYTE>(bytes[i]);
    const size_t width = IsDBCSLeadByteEx(CP_ACP, lead) && i + 1 < bytes.size() ? 2 : 1;
    if (DecodeStrict(bytes.substr(i, width), text)) {
      i += width;
    } else {
      text.push_back(kReplacement);
      ++i;
    }
  }
  return text;
}

std::string EncodeAnsi(const std::u16string& text) {
  std::string bytes;
  if (EncodeStrict(text, bytes)) return bytes;
  bytes.clear();
  const std::u16string_view all = text;
  size_t i = 0;
  while (i < all.size()) {
    const size_t width =
        IsHighSurrogate(all[i]) && i + 1 < all.size() && IsLowSurrogate(all[i + 1]) ? 2 : 1;
    if (!EncodeStrict(all.substr(i, width), bytes)) bytes.push_back('?');
    i += width;
  }
  return bytes;
}

}  // namespace qz58

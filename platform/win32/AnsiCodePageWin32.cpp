// The ANSI code page on Windows: whatever the system uses (932 on a Japanese Windows), through
// MultiByteToWideChar and WideCharToMultiByte with CP_ACP. Broken input is replaced one piece
// at a time, as on Linux: a byte that starts no valid character reads as U+FFFD, and a
// character the code page cannot hold is written as '?'.
//
// Windows gives the unassigned single bytes of a code page a stand-in instead of an error: a
// C1 control (0x80 in code page 932, 0x81 in 1252) or a private-use character (0xA0 and
// 0xFD to 0xFF in 932). Those are no characters of the text either, so they read as U+FFFD
// too, and a file decodes the same on Windows and on Linux.
#include <windows.h>

#include <array>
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

// What each byte is in the ANSI code page, worked out once: the lead byte of a two-byte
// character, or a character of its own that decodes to a real character.
struct ByteClasses {
  std::array<bool, 256> lead{};
  std::array<bool, 256> usableAlone{};
};

bool IsStandIn(char16_t u) {
  return (u >= 0x80 && u <= 0x9F) || (u >= 0xE000 && u <= 0xF8FF);
}

const ByteClasses& AnsiByteClasses() {
  static const ByteClasses classes = [] {
    ByteClasses c;
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<BYTE>(b);
      c.lead[byte] = IsDBCSLeadByteEx(CP_ACP, byte) != 0;
      if (b < 0x80) {
        c.usableAlone[byte] = true;
        continue;
      }
      if (c.lead[byte]) continue;
      const char single = static_cast<char>(byte);
      std::u16string decoded;
      c.usableAlone[byte] = DecodeStrict(std::string_view(&single, 1), decoded) &&
                            decoded.size() == 1 && !IsStandIn(decoded[0]);
    }
    return c;
  }();
  return classes;
}

// Decodes a piece that holds no unusable single byte; a two-byte character with an invalid
// second byte still fails it, and then the piece is taken apart character by character.
void DecodePiece(std::string_view piece, std::u16string& text) {
  if (DecodeStrict(piece, text)) return;
  const ByteClasses& classes = AnsiByteClasses();
  size_t i = 0;
  while (i < piece.size()) {
    const auto byte = static_cast<BYTE>(piece[i]);
    const size_t width = classes.lead[byte] && i + 1 < piece.size() ? 2 : 1;
    // The second byte of a broken pair may be a byte that stands for no character.
    const bool usable = width == 2 || classes.usableAlone[byte];
    if (usable && DecodeStrict(piece.substr(i, width), text)) {
      i += width;
    } else {
      text.push_back(kReplacement);
      ++i;
    }
  }
}

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
  // The bytes go to Windows in long pieces between the bytes that stand for no character.
  const ByteClasses& classes = AnsiByteClasses();
  std::u16string text;
  text.reserve(bytes.size());
  size_t pieceStart = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<BYTE>(bytes[i]);
    if (classes.lead[byte] && i + 1 < bytes.size()) {
      i += 2;
    } else if (classes.lead[byte] || !classes.usableAlone[byte]) {
      DecodePiece(bytes.substr(pieceStart, i - pieceStart), text);
      text.push_back(kReplacement);
      pieceStart = ++i;
    } else {
      ++i;
    }
  }
  DecodePiece(bytes.substr(pieceStart), text);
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

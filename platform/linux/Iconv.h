// iconv conversions between a named character set and UTF-16, for the ANSI code page and
// the locale's separators. Broken input is replaced, never fatal.
#pragma once

#include <string>
#include <string_view>

namespace qz58::linux_iconv {

// Bytes in `fromCode` to UTF-16; every byte that starts no valid character becomes U+FFFD
// and decoding goes on with the next byte. False when iconv does not know `fromCode`.
bool DecodeToUtf16(const char* fromCode, std::string_view bytes, std::u16string& text);

// UTF-16 to `toCode`; a character the target cannot hold, or a lone surrogate, becomes
// `replacement`. False when iconv does not know `toCode`.
bool EncodeFromUtf16(const char* toCode, const std::u16string& text, char replacement,
                     std::string& bytes);

}  // namespace qz58::linux_iconv

// Private to the platform layer: UTF-8 <-> UTF-16 for file names on systems whose names are
// bytes. A name that is not valid UTF-8 (say a Shift-JIS folder unpacked from an archive)
// must still lead back to the same file, so each undecodable byte b becomes the lone
// surrogate U+DC00 + b instead of U+FFFD, and turns back into b on the way out.
#pragma once

#include <string>

namespace qz58 {

std::u16string Utf8ToUtf16EscapingBytes(const std::string& utf8);
std::string Utf16ToUtf8EscapingBytes(const std::u16string& text);

}  // namespace qz58

// The encodings of the program's text files.
#pragma once

namespace qz58 {

enum class TextEncoding {
  Ansi,     // no signature: the system's ANSI code page (932 on Linux)
  Utf8,     // EF BB BF
  Utf16LE,  // FF FE
  Utf16BE,  // FE FF
};

}  // namespace qz58

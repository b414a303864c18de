// Text and number helpers on UTF-16 texts. Indices and lengths count UTF-16 code units.
// None of them throws: invalid input gives the documented fallback value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/RegionalFormat.h"

namespace qz58 {

bool TextToBool(const std::u16string& text);
std::u16string BoolToText(bool value);
int32_t TextToInt(std::u16string_view text);
std::u16string IntToText(int32_t value);
double TextToDouble(std::u16string_view text);
// Shortest text of at most 15 significant digits. Always writes a point as decimal
// separator: the text goes into command lines that are read back with a point.
// Fixed notation for 1E-4 <= |value| < 1E15 after rounding, else scientific ("1.5E-5").
// NaN and infinities, which the host cannot read as numbers, give "0".
std::u16string DoubleToText(double value);
// The text of DoubleToText appended to `out`, with no text made in between: command lines
// of many numbers are built this way.
void AppendDoubleText(std::u16string& out, double value);
// The size of room WriteDoubleText needs: the longest text of DoubleToText, with room to spare.
inline constexpr int kDoubleTextRoom = 32;
// The text of DoubleToText as ASCII characters written from `out` (room for kDoubleTextRoom
// characters); returns the end of what was written.
char* WriteDoubleText(double value, char* out);
// Exactly `decimals` decimals with the user's regional decimal and thousands separators
// (point and comma where the locale defines none). For texts read by people. Rounds half
// away from zero on the exact binary value; `decimals` is taken within 0..1000; NaN and
// infinities show as 0; a value that rounds to zero has no minus sign.
std::u16string DoubleToFixedText(int32_t decimals, double value);
// The same with the separators given.
std::u16string DoubleToFixedText(int32_t decimals, double value,
                                 const NumberSeparators& separators);

int32_t TextLength(std::u16string_view text);
// An empty text outside 0 <= i < length.
std::u16string CharAt(const std::u16string& text, int32_t i);
int32_t IndexOfText(std::u16string_view sub, std::u16string_view text);
std::u16string TextFrom(std::u16string_view text, int32_t i);
std::u16string TextMid(std::u16string_view text, int32_t i, int32_t n);
std::u16string RemoveBlanks(const std::u16string& text);
// False unless `ch` is exactly one code unit.
bool IsHalfWidth(const std::u16string& ch);
// 0 for an empty text.
int32_t SurrogateKind(const std::u16string& text);

// A regular file of that name exists (symbolic links followed). False for an empty name or
// one holding a NUL character.
bool IsFile(const std::u16string& name);
// Deletes a file (a symbolic link itself, never a folder). False when nothing was deleted.
bool EraseFile(const std::u16string& name);

// UTF-8 <-> UTF-16 for literals and paths (not the ANSI code page; see TextFile.h).
std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace qz58

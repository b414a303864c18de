// Text and number helpers on UTF-16 texts. Indices and lengths count UTF-16 code units.
// None of them throws: invalid input gives the documented fallback value.
#pragma once

#include <cstdint>
#include <string>

namespace qz58 {

bool TextToBool(const std::u16string& text);
std::u16string BoolToText(bool value);
int32_t TextToInt(const std::u16string& text);
std::u16string IntToText(int32_t value);
double TextToDouble(const std::u16string& text);
// Shortest text of at most 15 significant digits. Always writes a point as decimal
// separator: the text goes into command lines that are read back with a point.
std::u16string DoubleToText(double value);
// Exactly `decimals` decimals with the user's regional decimal and thousands separators
// (point and comma where the locale defines none). For texts read by people.
std::u16string DoubleToFixedText(int32_t decimals, double value);

int32_t TextLength(const std::u16string& text);
std::u16string CharAt(const std::u16string& text, int32_t i);
int32_t IndexOfText(const std::u16string& sub, const std::u16string& text);
std::u16string TextFrom(const std::u16string& text, int32_t i);
std::u16string TextMid(const std::u16string& text, int32_t i, int32_t n);
std::u16string RemoveBlanks(const std::u16string& text);
bool IsHalfWidth(const std::u16string& ch);
int32_t SurrogateKind(const std::u16string& text);

bool IsFile(const std::u16string& name);
bool EraseFile(const std::u16string& name);

// UTF-8 <-> UTF-16 for literals and paths (not the ANSI code page; see TextFile.h).
std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace qz58

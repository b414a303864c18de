// The fields of one exchange-file line as the host reads them, and the numbers in them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz58 {

// Splits a line into its keyword (element 0) and fields. Blanks and TABs separate fields;
// a double quote is dropped and an equals sign kept, and either turns the rest of the line
// into the current field (texts and file names keep their blanks). A blank after the last
// field opens one more, empty field, so "ci 0 0 5 " has five fields. Control characters
// are dropped. The result always holds at least one (possibly empty) element.
std::vector<std::u16string> SplitExchangeLine(const std::u16string& line);

// A decimal number with a point ("12", "-3.5", "1e5"); 0 for an empty or malformed field.
// Infinities and NaN are not numbers here either.
double FieldNumber(const std::u16string& field);

// A decimal integer ("12", "-3"); 0 for an empty or malformed field or one out of range.
int32_t FieldInteger(const std::u16string& field);

// True when `text` begins with `prefix`.
bool StartsWith(const std::u16string& text, std::u16string_view prefix);

}  // namespace qz58

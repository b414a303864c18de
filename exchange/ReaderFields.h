// Splitting one exchange-file line into its fields: the keyword and the values after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz58 {

// A line holds at most this many fields; the rest of a longer line is dropped.
inline constexpr int32_t kMaxLineFields = 400;

// The fields of one line; element 0 is the keyword. Never empty: a line without any field
// gives one empty keyword.
std::vector<std::u16string> SplitReaderFields(const std::u16string& line);

}  // namespace qz58

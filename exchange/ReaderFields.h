// Splitting one exchange-file line into its fields: the keyword and the values after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz58 {

// A line holds at most this many fields; the rest of a longer line is dropped.
inline constexpr int32_t kMaxLineFields = 400;

// The fields of one line; element 0 is the keyword. Never empty: a line without any field
// gives one empty keyword. The fields' characters are kept end to end in storage that the
// next line's split reuses, so a file of many lines makes no text per field; a field read
// stays valid until the next split.
class ReaderFields {
 public:
  ReaderFields() { Split({}); }

  void Split(std::u16string_view line);

  size_t size() const { return starts_.size(); }
  std::u16string_view operator[](size_t k) const {
    const size_t end = k + 1 < starts_.size() ? starts_[k + 1] : used_;
    return std::u16string_view(chars_).substr(starts_[k], end - starts_[k]);
  }

 private:
  std::u16string chars_;        // the fields' characters, end to end
  size_t used_ = 0;             // how many of chars_ hold fields
  std::vector<size_t> starts_;  // where each field starts in chars_
};

}  // namespace qz58

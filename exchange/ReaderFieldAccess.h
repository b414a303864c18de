// Field access for the reader's rules: a missing field reads as an empty text, and numbers
// read as 0 when empty or malformed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "exchange/ReaderFields.h"
#include "platform/TextHelpers.h"

namespace qz58 {

inline std::u16string_view FieldAt(const ReaderFields& f, int32_t k) {
  return k >= 0 && k < static_cast<int32_t>(f.size()) ? f[static_cast<size_t>(k)]
                                                      : std::u16string_view();
}

inline double FieldDouble(const ReaderFields& f, int32_t k) {
  return TextToDouble(FieldAt(f, k));
}

inline int32_t FieldInt(const ReaderFields& f, int32_t k) {
  return TextToInt(FieldAt(f, k));
}

// True when `i` indexes an entry of `table`. The reader's tables have fixed lengths, but they
// are public and the add family can set any layer group: every index is checked.
template <typename T>
bool InTable(const std::vector<T>& table, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(table.size());
}

inline int32_t FieldCount(const ReaderFields& f) {
  return static_cast<int32_t>(f.size());
}

}  // namespace qz58

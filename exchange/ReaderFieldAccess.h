// Field access for the reader's rules: a missing field reads as an empty text, and numbers
// read as 0 when empty or malformed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextHelpers.h"

namespace qz58 {

inline const std::u16string& FieldAt(const std::vector<std::u16string>& f, int32_t k) {
  static const std::u16string empty;
  return k >= 0 && k < static_cast<int32_t>(f.size()) ? f[static_cast<size_t>(k)] : empty;
}

inline double FieldDouble(const std::vector<std::u16string>& f, int32_t k) {
  return TextToDouble(FieldAt(f, k));
}

inline int32_t FieldInt(const std::vector<std::u16string>& f, int32_t k) {
  return TextToInt(FieldAt(f, k));
}

// True when `i` indexes an entry of `table`. The reader's tables have fixed lengths, but they
// are public and the add family can set any layer group: every index is checked.
template <typename T>
bool InTable(const std::vector<T>& table, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(table.size());
}

inline int32_t FieldCount(const std::vector<std::u16string>& f) {
  return static_cast<int32_t>(f.size());
}

}  // namespace qz58

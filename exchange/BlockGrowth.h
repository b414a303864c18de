// Growth of the record arrays and the output buffer: the count carries the number of valid
// entries, the vector's length runs ahead of it in blocks of 1000 entries.
#pragma once

#include <cstdint>
#include <vector>

namespace qz58 {

inline constexpr int32_t kGrowthBlock = 1000;

// Raises `count` by one and gives `entries` (anything with size() and resize()) the length the
// block growth asks for: when the new count is one past a multiple of the block size, the
// length becomes count + 999 (1000, 2000, …), keeping the entries it holds. Returns the index
// of the new last entry, count - 1.
template <typename Entries>
size_t GrowByBlock(Entries& entries, int32_t& count) {
  ++count;
  if (count % kGrowthBlock == 1 || static_cast<int64_t>(entries.size()) < count) {
    entries.resize(static_cast<size_t>(count) + kGrowthBlock - 1);
  }
  return static_cast<size_t>(count) - 1;
}

// The same for a vector of records; returns the new last entry, reset to a fresh value.
template <typename T>
T& AppendByBlock(std::vector<T>& entries, int32_t& count) {
  T& entry = entries[GrowByBlock(entries, count)];
  entry = T{};
  return entry;
}

}  // namespace qz58

// A growing block of bytes kept with realloc instead of new and copy: a large block (tens of
// megabytes for an answer of a million lines) is then grown by the C library remapping its
// pages where the system allows, not by copying it into fresh pages at every doubling.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace qz58 {

class ByteBlock {
 public:
  ByteBlock() = default;
  ByteBlock(const ByteBlock& other) { Append(other.View()); }
  ByteBlock(ByteBlock&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  ByteBlock& operator=(ByteBlock other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~ByteBlock() { std::free(data_); }

  const char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view View() const { return {data_, size_}; }

  // Room for `count` more bytes at the end, not yet counted; Commit counts them.
  char* Extend(size_t count) {
    if (count > capacity_ - size_) Grow(count);
    return data_ + size_;
  }
  void Commit(size_t count) { size_ += count; }

  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(Extend(bytes.size()), bytes.data(), bytes.size());
    Commit(bytes.size());
  }
  // Keeps the first `size` bytes (no more than there are).
  void Truncate(size_t size) {
    if (size < size_) size_ = size;
  }
  void clear() { size_ = 0; }
  void Release() { *this = ByteBlock(); }

 private:
  void Grow(size_t count) {
    if (count > SIZE_MAX / 2 - size_) throw std::bad_alloc();
    size_t capacity = capacity_ < 256 ? 256 : capacity_;
    while (capacity - size_ < count) capacity *= 2;
    void* grown = std::realloc(data_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
  }

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace qz58

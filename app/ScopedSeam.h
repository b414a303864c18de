// A process-wide choice that tests and benchmarks can change for a while: the object puts its
// value in the slot and gives the slot its previous value back when it goes.
#pragma once

#include <utility>

namespace qz58 {

template <typename T, T& (*Slot)()>
class ScopedSeam {
 public:
  explicit ScopedSeam(T value) : previous_(std::exchange(Slot(), std::move(value))) {}
  ~ScopedSeam() { Slot() = std::move(previous_); }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;

 private:
  T previous_;
};

}  // namespace qz58

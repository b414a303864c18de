// The Esc-key poll of the long computations.
//
// Geometry does no I/O, so the key state comes from a reader that the program installs at
// start (the platform's keyboard query). Without one the key never reads as pressed. Tests
// install a reader of their own, for example one that reports the key held down from the
// k-th poll on (ScopedEscReader).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace qz58 {

// True while the Esc key is held down at the moment of the call.
bool EscPressed();

using EscKeyReader = std::function<bool()>;

// Installs the reader EscPressed asks; an empty reader means "never pressed".
void SetEscKeyReader(EscKeyReader reader);

// The reader EscPressed asks now (empty when none is installed).
EscKeyReader CurrentEscKeyReader();

// A test seam: while the object lives, EscPressed reports the key held down from the
// `pressedFromPoll`-th poll on (1 = already at the first poll) and counts the polls. The
// reader that was installed before is restored on destruction.
class ScopedEscReader {
 public:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  explicit ScopedEscReader(int64_t pressedFromPoll = kNever);
  ~ScopedEscReader();
  ScopedEscReader(const ScopedEscReader&) = delete;
  ScopedEscReader& operator=(const ScopedEscReader&) = delete;

  // How many times EscPressed has been called since the object was made.
  int64_t Polls() const { return *polls_; }

 private:
  std::shared_ptr<int64_t> polls_;
  EscKeyReader previous_;
};

}  // namespace qz58

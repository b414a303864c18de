// A scripted Esc key for tests: while the object lives, EscPressed reports the key held down
// from the `pressedFromPoll`-th poll on (1 = already at the first poll) and counts the polls.
// The reader that was installed before is restored on destruction.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "base/EscPressed.h"

namespace qz58 {

class ScopedEscReader {
 public:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  explicit ScopedEscReader(int64_t pressedFromPoll = kNever)
      : polls_(std::make_shared<int64_t>(0)), previous_(CurrentEscKeyReader()) {
    std::shared_ptr<int64_t> polls = polls_;
    SetEscKeyReader([polls, pressedFromPoll]() {
      ++*polls;
      return *polls >= pressedFromPoll;
    });
  }
  ~ScopedEscReader() { SetEscKeyReader(std::move(previous_)); }
  ScopedEscReader(const ScopedEscReader&) = delete;
  ScopedEscReader& operator=(const ScopedEscReader&) = delete;

  // How many times EscPressed has been called since the object was made.
  int64_t Polls() const { return *polls_; }

 private:
  std::shared_ptr<int64_t> polls_;
  EscKeyReader previous_;
};

}  // namespace qz58

// Esc polling for the long geometry loops: the key is asked for once every few elementary
// steps, so that a stop is seen within milliseconds at any polygon size while the keyboard
// query stays off the hot path.
#pragma once

#include <cstdint>

#include "geometry/EscPressed.h"

namespace qz58 {

class EscPoll {
 public:
  // With `enabled` false the key is never asked for and Stopped() stays false.
  explicit EscPoll(bool enabled, int32_t interval = 256) : enabled_(enabled), interval_(interval) {}

  // Counts one step; asks for the key at the first step and then every `interval` steps.
  // True once the key has been seen down (and from then on).
  bool Step() {
    if (!enabled_ || stopped_) return stopped_;
    if (--left_ > 0) return false;
    left_ = interval_;
    stopped_ = EscPressed();
    return stopped_;
  }

  bool Stopped() const { return stopped_; }

 private:
  bool enabled_;
  int32_t interval_;
  int32_t left_ = 1;
  bool stopped_ = false;
};

}  // namespace qz58

// The Esc key's state at this moment, wherever the keyboard focus is: the most significant
// bit of GetAsyncKeyState is set while the key is held down.
#include <windows.h>

#include <atomic>
#include <chrono>

#include "platform/EscKey.h"

namespace qz58 {

namespace {

// The computing loops poll far more often than a key press can change, and every query is a
// call into the window system (under Wine a request to the wine server), so an answer younger
// than this is reused, as on Linux.
constexpr std::chrono::milliseconds kQueryInterval{10};

std::atomic<long long> lastQueryTicks{0};  // steady_clock ticks; 0: never asked
std::atomic<bool> lastDown{false};

}  // namespace

bool PlatformEscKeyDown() {
  const long long now = std::chrono::steady_clock::now().time_since_epoch().count();
  const long long last = lastQueryTicks.load(std::memory_order_relaxed);
  const long long interval =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(kQueryInterval).count();
  if (last != 0 && now - last < interval) return lastDown.load(std::memory_order_relaxed);
  const bool down = (static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)) & 0x8000u) != 0;
  lastDown.store(down, std::memory_order_relaxed);
  lastQueryTicks.store(now, std::memory_order_relaxed);
  return down;
}

}  // namespace qz58

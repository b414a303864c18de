// The Esc key on Linux: the X server's key map, when the program can reach a display. The
// display is opened once, on first use; without one the key is never down.
#include "platform/EscKey.h"

#ifdef QZ58_HAVE_X11

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace qz58 {

namespace {

// Asking the server is a round trip; the computing loops poll far more often than a key
// press can change, so an answer younger than this is reused.
constexpr std::chrono::milliseconds kQueryInterval{10};

struct KeyboardProbe {
  std::mutex mutex;
  bool tried = false;  // an open that failed is not retried
  Display* display = nullptr;
  KeyCode escape = 0;
  std::chrono::steady_clock::time_point lastQuery;
  bool lastDown = false;

  bool Open() {
    tried = true;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    escape = XKeysymToKeycode(display, XK_Escape);
    if (escape == 0) {
      XCloseDisplay(display);
      display = nullptr;
      return false;
    }
    return true;
  }
};

KeyboardProbe& Probe() {
  static KeyboardProbe* probe = new KeyboardProbe();  // lives to the end; no exit-time teardown
  return *probe;
}

}  // namespace

bool PlatformEscKeyDown() {
  KeyboardProbe& probe = Probe();
  const std::lock_guard<std::mutex> lock(probe.mutex);
  if (!probe.tried) probe.Open();
  if (probe.display == nullptr) return false;
  const auto now = std::chrono::steady_clock::now();
  if (probe.lastQuery.time_since_epoch().count() != 0 && now - probe.lastQuery < kQueryInterval) {
    return probe.lastDown;
  }
  std::array<char, 32> keys{};
  XQueryKeymap(probe.display, keys.data());
  probe.lastQuery = now;
  probe.lastDown = (static_cast<unsigned char>(keys[probe.escape / 8]) >> (probe.escape % 8)) & 1;
  return probe.lastDown;
}

}  // namespace qz58

#else

namespace qz58 {

bool PlatformEscKeyDown() {
  return false;
}

}  // namespace qz58

#endif

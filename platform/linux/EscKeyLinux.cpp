// The Esc key on Linux: the X server's key map, when the program can reach a display. The
// display is opened once, on first use; without one the key is never down. The X library is
// loaded then too, not at start-up: most runs end before anyone could press a key, and a
// program linked to it would load it and its five dependencies on every run.
#include "platform/EscKey.h"

#ifdef QZ58_HAVE_X11

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace qz58 {

namespace {

// The four calls the probe makes, found in the X library loaded on first use.
struct XCalls {
  decltype(&XOpenDisplay) openDisplay = nullptr;
  decltype(&XCloseDisplay) closeDisplay = nullptr;
  decltype(&XKeysymToKeycode) keysymToKeycode = nullptr;
  decltype(&XQueryKeymap) queryKeymap = nullptr;

  // False when the library or one of the calls is missing; the library stays loaded for the
  // rest of the run (the display it opened lives that long).
  bool Load() {
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    openDisplay = reinterpret_cast<decltype(openDisplay)>(::dlsym(library, "XOpenDisplay"));
    closeDisplay = reinterpret_cast<decltype(closeDisplay)>(::dlsym(library, "XCloseDisplay"));
    keysymToKeycode =
        reinterpret_cast<decltype(keysymToKeycode)>(::dlsym(library, "XKeysymToKeycode"));
    queryKeymap = reinterpret_cast<decltype(queryKeymap)>(::dlsym(library, "XQueryKeymap"));
    return openDisplay && closeDisplay && keysymToKeycode && queryKeymap;
  }
};

// Asking the server is a round trip; the computing loops poll far more often than a key
// press can change, so an answer younger than this is reused.
constexpr std::chrono::milliseconds kQueryInterval{10};

struct KeyboardProbe {
  std::mutex mutex;
  bool tried = false;  // an open that failed is not retried
  XCalls x;
  Display* display = nullptr;
  KeyCode escape = 0;
  std::chrono::steady_clock::time_point lastQuery;
  bool lastDown = false;

  bool Open() {
    tried = true;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    if (!x.Load()) return false;
    display = x.openDisplay(nullptr);
    if (display == nullptr) return false;
    escape = x.keysymToKeycode(display, XK_Escape);
    if (escape == 0) {
      x.closeDisplay(display);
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
  probe.x.queryKeymap(probe.display, keys.data());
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

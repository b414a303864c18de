#include "platform/ui/qt/QtDisplayChoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define QZ58_PROBE_X11 1
#endif

namespace qz58::ui {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool XServerAnswers() {
#ifdef QZ58_PROBE_X11
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XCloseDisplay(display);
  return true;
#else
  return false;
#endif
}

// A Wayland compositor listens on a socket named by WAYLAND_DISPLAY, relative to
// XDG_RUNTIME_DIR unless the name is a full path.
bool WaylandAnswers(const std::string& name) {
  std::string path = name;
  if (!StartsWith(name, "/")) {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = runtime + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketFd < 0) return false;
  const bool connected =
      ::connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socketFd);
  return connected;
}

}  // namespace

std::optional<std::string> ChooseQtPlatform(const DisplayState& state) {
  const bool wayland = state.waylandNamed && state.waylandAnswers;
  const bool x = state.xNamed && state.xAnswers;
  if (!state.qpaPlatform.empty()) {
    // A list such as "wayland;xcb" is Qt's own fallback order; the first that can work wins.
    std::string rest = state.qpaPlatform;
    while (!rest.empty()) {
      const size_t end = rest.find(';');
      const std::string name = rest.substr(0, end);
      rest = end == std::string::npos ? "" : rest.substr(end + 1);
      if (name.empty()) continue;
      if (StartsWith(name, "xcb")) {
        if (x) return name;
      } else if (StartsWith(name, "wayland")) {
        if (wayland) return name;
      } else {
        return name;
      }
    }
    return std::nullopt;
  }
  // X first: the xcb plugin comes with Qt's base package, and a Wayland desktop runs X
  // programs too.
  if (x) return "xcb";
  if (wayland) return "wayland";
  return std::nullopt;
}

DisplayState CurrentDisplayState() {
  DisplayState state;
  state.qpaPlatform = Environment("QT_QPA_PLATFORM");
  const std::string waylandName = Environment("WAYLAND_DISPLAY");
  state.waylandNamed = !waylandName.empty();
  state.xNamed = !Environment("DISPLAY").empty();
  // A server is asked only when it may be used: the probes cost a connection each.
  const bool needsServer = state.qpaPlatform.empty() ||
                           state.qpaPlatform.find("xcb") != std::string::npos ||
                           state.qpaPlatform.find("wayland") != std::string::npos;
  if (needsServer) {
    state.waylandAnswers = state.waylandNamed && WaylandAnswers(waylandName);
    state.xAnswers = state.xNamed && XServerAnswers();
  }
  return state;
}

}  // namespace qz58::ui

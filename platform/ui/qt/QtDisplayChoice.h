// Which Qt platform the dialog opens on. Qt ends the process when the platform it is asked
// for cannot connect (a DISPLAY naming an X server that is gone), so the program looks
// first and opens no window when nothing answers.
#pragma once

#include <optional>
#include <string>

namespace qz58::ui {

// What the environment asks for and what answers.
struct DisplayState {
  std::string qpaPlatform;      // QT_QPA_PLATFORM, empty when unset
  bool waylandNamed = false;    // WAYLAND_DISPLAY is set
  bool waylandAnswers = false;  // its compositor accepts a connection
  bool xNamed = false;          // DISPLAY is set
  bool xAnswers = false;        // its X server accepts a connection
};

// The platform to ask Qt for: the one the user named when it can work (platforms that need
// no server, such as offscreen, always can), else an X server or a Wayland compositor that
// answers, X first. Nothing when no window can be shown.
std::optional<std::string> ChooseQtPlatform(const DisplayState& state);

// The state of this process's environment, probing the named servers.
DisplayState CurrentDisplayState();

}  // namespace qz58::ui

// What the dialog logic needs from a window system: show a form modally and ask the system's
// colour dialog. Each backend library (Qt, Win32) defines CreateUiBackend.
#pragma once

#include <memory>

#include "platform/ui/Form.h"

namespace qz58::ui {

class UiBackend {
 public:
  virtual ~UiBackend() = default;

  // Shows the form as a modal window at its left and top until a click hook sets its
  // modalResult, or the user closes it (the close box, the system menu), which gives Cancel.
  // The user's edits are in the controls' state when the hooks run and when this returns;
  // the form's left and top hold the window's last place.
  virtual ModalResult ShowModal(Form& form) = 0;

  // The system's colour dialog with `color` preselected. True with the chosen colour in
  // `color` when the user confirms; false with `color` unchanged when the user cancels.
  virtual bool ChooseColor(Color& color) = 0;
};

// The backend of the program's window system; nullptr when no window can be shown (no
// display). Only the settings dialog calls it, so the computing modes never start the window
// system. The backend library linked into the program defines it; a program linked without
// one gets the fallback in this library, which returns nullptr.
std::unique_ptr<UiBackend> CreateUiBackend();

}  // namespace qz58::ui

// Where the Win32 backend puts each control and what lies behind it. The native controls are
// all children of the form's window, so panels and group boxes are only frames and offsets:
// a control's place on the window is the sum of its parents' places.
#pragma once

#include <vector>

#include "platform/ui/Form.h"

namespace qz58::ui::win32 {

// The control's bounds in the form's client area.
Bounds ClientBounds(const Control& control);

// The colour behind a control: that of the nearest panel around it, else the form's.
Color BackgroundColor(const Form& form, const Control& control);

// The bounds of radio button `index` within its group's box: the items fill the box below
// its caption column by column across, then row by row down.
Bounds RadioButtonBounds(const RadioGroup& group, int32_t index);

// One place in the z-order: a control's window, or the frame of a group box or radio group
// (a radio group has both: its buttons take its place in the tab order, its frame lies at
// the bottom).
struct WindowSlot {
  const Control* control;
  bool frame;
};

// The order of the native windows from the top of the z-order down, which is also the order
// the dialog manager tabs through: the tab stops in their tab order, then the other controls,
// then the frames, so that a frame lies beneath everything it encloses. Panels have no window
// of their own.
std::vector<WindowSlot> WindowOrder(const Form& form);

}  // namespace qz58::ui::win32

/*
 * Places the Win32 backend's controls, which all live flat on the form's window. It gives each
 * control's client-area bounds, the colour behind it, the cell of each radio button in its group,
 * and the z-order of native windows. Every function reads only the form and control model.
 */
#include "platform/ui/win32/Win32Layout.h"

namespace qz58::ui::win32 {

namespace {

// The height of a radio group's caption line and the margin around its buttons.
constexpr int32_t kRadioCaptionHeight = 15;
constexpr int32_t kRadioMargin = 5;

// Controls drawn as a frame around others.
bool IsFrame(const Control& control) {
  return control.Kind() == ControlKind::GroupBox || control.Kind() == ControlKind::RadioGroup;
}

}  // namespace

Bounds ClientBounds(const Control& control) {
  Bounds bounds = control.bounds;
  // Only left and top add up through every ancestor; width and height stay the control's own.
  for (const Control* parent = control.parent; parent; parent = parent->parent) {
    bounds.left += parent->bounds.left;
    bounds.top += parent->bounds.top;
  }
  return bounds;
}

Color BackgroundColor(const Form& form, const Control& control) {
  for (const Control* parent = control.parent; parent; parent = parent->parent) {
    // The nearest panel wins; group boxes and radio groups in between are passed over.
    if (parent->Kind() == ControlKind::Panel) return static_cast<const Panel*>(parent)->color;
  }
  return form.color;
}

Bounds RadioButtonBounds(const RadioGroup& group, int32_t index) {
  const int32_t count = group.list.Count();
  const int32_t columns = group.columns > 0 ? group.columns : 1;
  // Rounds up, e.g. 5 items in 2 columns give 3 rows; no items still gives 1 row, so the division
  // below never divides by zero.
  const int32_t rows = count > 0 ? (count + columns - 1) / columns : 1;
  const int32_t columnWidth = (group.bounds.width - 2 * kRadioMargin) / columns;
  const int32_t rowHeight = (group.bounds.height - kRadioCaptionHeight - kRadioMargin) / rows;
  // With a box 210 wide, each column is (210 − 10) / 2 = 100, so item 3 of 2 columns sits at
  // column 1, row 1, with left 5 + 100 = 105.
  return {kRadioMargin + (index % columns) * columnWidth,
          kRadioCaptionHeight + (index / columns) * rowHeight, columnWidth, rowHeight};
}

std::vector<WindowSlot> WindowOrder(const Form& form) {
  std::vector<WindowSlot> order;
  for (const Control* stop : form.TabOrder()) {
    if (stop->Kind() != ControlKind::Panel && stop->Kind() != ControlKind::GroupBox) {
      order.push_back({stop, false});
    }
  }
  for (const std::unique_ptr<Control>& control : form.Controls()) {
    if (control->tabOrder < 0 && control->Kind() != ControlKind::Panel &&
        control->Kind() != ControlKind::GroupBox) {
      order.push_back({control.get(), false});
    }
  }
  // A radio group gets a second slot here, below its buttons' place in the tab order.
  for (const std::unique_ptr<Control>& control : form.Controls()) {
    if (IsFrame(*control)) order.push_back({control.get(), true});
  }
  return order;
}

}  // namespace qz58::ui::win32

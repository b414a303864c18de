/*
 * Each lookup walks the controls in the order they were added, so that order breaks ties.
 */
#include "platform/ui/Form.h"

#include <algorithm>

namespace qz58::ui {

Control* Form::Find(const std::u16string& name) const {
  for (const std::unique_ptr<Control>& control : controls_) {
    // With duplicate names, the control added first is returned.
    if (control->Name() == name) return control.get();
  }
  return nullptr;
}

std::vector<Control*> Form::TabOrder() const {
  std::vector<Control*> stops;
  for (const std::unique_ptr<Control>& control : controls_) {
    if (control->tabOrder >= 0) stops.push_back(control.get());
  }
  // The sort is stable, so two controls with the same tabOrder, say both 2, keep the order they
  // were added in.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const Control* a, const Control* b) { return a->tabOrder < b->tabOrder; });
  return stops;
}

namespace {

// `role` points to one bool member of Button, so one loop serves both the default and the cancel
// flag.
Button* FirstButton(const std::vector<std::unique_ptr<Control>>& controls, bool Button::*role) {
  for (const std::unique_ptr<Control>& control : controls) {
    if (control->Kind() != ControlKind::Button) continue;
    auto* button = static_cast<Button*>(control.get());
    // When several buttons carry the flag, the one added first wins.
    if (button->*role) return button;
  }
  return nullptr;
}

}  // namespace

Button* Form::DefaultButton() const {
  return FirstButton(controls_, &Button::isDefault);
}

Button* Form::CancelButton() const {
  return FirstButton(controls_, &Button::isCancel);
}

}  // namespace qz58::ui

// A dialog window: its own properties and the controls it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Controls.h"

namespace qz58::ui {

enum class ModalResult { None, Ok, Cancel };

// One cell of a caption flow's column: controls side by side (a caption and its edit box), or
// one control.
using FlowCell = std::vector<Control*>;
// Cells stacked top to bottom.
using FlowColumn = std::vector<FlowCell>;

// Controls placed from their captions' measured widths (see CaptionFlow.h): a backend arranges
// them before it makes the windows.
struct CaptionFlow {
  Control* parent = nullptr;  // the controls' parent; nullptr: the client area
  // Where the flow lies in its parent: it starts at left, top, may use width, and has height
  // (the window grows when the flow needs more).
  Bounds area;
  std::vector<FlowColumn> columns;  // left to right
  int32_t cellPitch = 22;           // from one cell's top to the next one's
  int32_t columnGap = 10;           // between two columns
  int32_t innerGap = 4;             // between the controls of one cell
  int32_t bandGap = 4;              // between two bands
};

class Form {
 public:
  Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  std::u16string caption;
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  Color color = kMoneyGreen;
  FontSpec font;
  // The window's outer top-left corner on the screen; a backend writes back where the user
  // left it when the window closes.
  int32_t left = 0;
  int32_t top = 0;
  // The window is never resized; it has the system menu and the minimize box only.
  bool resizable = false;
  bool maximizeBox = false;
  // Controls whose widths the backend measures; see CaptionFlow.h.
  std::vector<CaptionFlow> captionFlows;
  // Set by a click hook to end the modal loop.
  ModalResult modalResult = ModalResult::None;

  // Creates a control owned by the form. `parent` is nullptr for the client area.
  template <class T, class... Args>
  T* Add(std::u16string name, Control* parent, Bounds bounds, Args&&... args) {
    auto control =
        std::make_unique<T>(std::move(name), parent, bounds, std::forward<Args>(args)...);
    T* raw = control.get();
    controls_.push_back(std::move(control));
    return raw;
  }

  // Every control, parents before their children.
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  // The control of that name, nullptr if there is none.
  Control* Find(const std::u16string& name) const;
  // The tab stops in tab order.
  std::vector<Control*> TabOrder() const;
  // The button Enter presses and the one Esc presses; nullptr when there is none.
  Button* DefaultButton() const;
  Button* CancelButton() const;

 private:
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace qz58::ui

// A form shown as a native Win32 window with native controls, kept in step with the control
// model: the user's edits go into the model at once; after every click hook the controls are
// set again from the model, and the modal loop ends as soon as a hook sets the form's
// modalResult. Keyboard handling (Tab, Enter for the default button, Esc for the cancel
// button, access keys) is the dialog manager's, through IsDialogMessageW.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Form.h"

namespace qz58::ui::win32 {

// The window class of forms; tests find the window by it.
inline constexpr wchar_t kFormClassName[] = L"qz58Form";

class Win32FormWindow {
 public:
  explicit Win32FormWindow(Form& form);
  ~Win32FormWindow();
  Win32FormWindow(const Win32FormWindow&) = delete;
  Win32FormWindow& operator=(const Win32FormWindow&) = delete;

  // Shows the window modally; returns how it ended and records its place in the form.
  ModalResult Run();

 private:
  // The native side of one control.
  struct Native {
    Control* control = nullptr;
    HWND window = nullptr;              // the control; for a radio group its frame
    std::vector<HWND> buttons;          // a radio group's buttons
    std::vector<std::u16string> items;  // the list a combo or list box shows now
    Color brushColor = -1;              // colour of `brush`
    HBRUSH brush = nullptr;             // an opaque label's background
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  bool Create();
  void CreateControl(Native& native);
  HFONT FontFor(const Control& control);
  void ApplyWindowOrder();
  void ApplyStacking();
  void DisableInputMethod(const Native& native) const;
  void FitLabel(const Native& native) const;

  // Sets every native control from its model; the notifications this causes are ignored.
  void PushAll();
  void Push(Native& native);
  void OnCommand(int id, int code);
  void RunClick(Control& control);
  // Runs a hook, then sets the native controls from the model.
  void RunAction(const std::function<void()>& action);
  // Keys the dialog manager would take otherwise: Space and Enter on a label that takes the
  // focus, Enter and Delete in a list. True when the key was used.
  bool HandleKey(const MSG& message);
  static void ShowFocusOnLabel(HWND label);
  void UpdateRadioTabStop(const Native& native) const;
  void PaintBackground(HDC dc);
  HBRUSH ColorMessage(HDC dc, HWND from);
  HBRUSH SolidBrush(Color color);
  void ShowDefaultButton() const;
  void RememberPlace();

  Form& form_;
  HWND window_ = nullptr;
  std::vector<std::unique_ptr<Native>> natives_;
  std::map<int, Native*> byId_;                           // control id → control
  std::map<HWND, Native*> byWindow_;                      // native window → control
  std::map<int, std::pair<Native*, int32_t>> radioById_;  // button id → radio group, item
  std::map<Color, HBRUSH> brushes_;                       // background brushes by colour
  std::vector<HFONT> fonts_;                              // fonts created for this window
  HFONT formFont_ = nullptr;
  HWND lastFocus_ = nullptr;  // focus to give back when the window is activated
  bool pushing_ = false;
};

}  // namespace qz58::ui::win32

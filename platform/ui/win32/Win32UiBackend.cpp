// The Win32 backend: native controls and the system's colour dialog. The common controls
// are initialised only when the settings dialog opens, so the computing modes never touch
// the window system.
#include <windows.h>
// windows.h first: commctrl.h and commdlg.h need its types.
#include <commctrl.h>
#include <commdlg.h>
// commdlg.h maps ChooseColor to ChooseColorW; the name here is the backend's method.
#undef ChooseColor

#include <memory>

#include "platform/ui/UiBackend.h"
#include "platform/ui/win32/Win32FormWindow.h"

namespace qz58::ui {

namespace {

class Win32UiBackend : public UiBackend {
 public:
  Win32UiBackend() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
  }

  ModalResult ShowModal(Form& form) override {
    win32::Win32FormWindow window(form);
    return window.Run();
  }

  bool ChooseColor(Color& color) override {
    // The user's custom colours stay for the rest of the run, as in the system dialog.
    static COLORREF customColors[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.rgbResult = static_cast<COLORREF>(color) & 0xFFFFFF;
    dialog.lpCustColors = customColors;
    dialog.Flags = CC_RGBINIT;
    if (!::ChooseColorW(&dialog)) return false;
    color = static_cast<Color>(dialog.rgbResult & 0xFFFFFF);
    return true;
  }
};

}  // namespace

std::unique_ptr<UiBackend> CreateUiBackend() {
  return std::make_unique<Win32UiBackend>();
}

}  // namespace qz58::ui

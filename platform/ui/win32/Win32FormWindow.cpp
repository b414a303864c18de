#include "platform/ui/win32/Win32FormWindow.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>

#include "platform/ui/CaptionFlow.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/win32/Win32Layout.h"

namespace qz58::ui::win32 {

namespace {

// Ids of the other controls start above the dialog manager's IDOK and IDCANCEL.
constexpr int kFirstControlId = 100;
// Room for the drop-down list below a combo box, and the items it shows at once.
constexpr int kDropDownHeight = 200;
constexpr int kDropDownItems = 8;
// The margin left and right of a radio group's buttons (as in RadioButtonBounds).
constexpr int32_t kRadioMargin = 5;

std::wstring Wide(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, buffer.data(), length + 1);
  return std::u16string(buffer.begin(), buffer.begin() + (got > 0 ? got : 0));
}

void SetTextIfChanged(HWND window, const std::u16string& text) {
  if (WindowText(window) != text) SetWindowTextW(window, Wide(text).c_str());
}

bool RegisterFormClass(WNDPROC windowProc) {
  static const bool registered = [windowProc] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kFormClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  return registered;
}

// The font a control is drawn with: its own, else the nearest parent's, else the form's.
const FontSpec& EffectiveFont(const Form& form, const Control& control) {
  for (const Control* c = &control; c; c = c->parent) {
    if (c->font) return *c->font;
  }
  return form.font;
}

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT area, LPARAM list) {
  reinterpret_cast<std::vector<Bounds>*>(list)->push_back(
      {area->left, area->top, area->right - area->left, area->bottom - area->top});
  return TRUE;
}

// Every monitor's area on the virtual screen.
std::vector<Bounds> MonitorBounds() {
  std::vector<Bounds> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// The primary monitor: its top-left corner is the origin of the virtual screen.
Bounds PrimaryMonitorBounds() {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// A font as the form's controls get it.
HFONT CreateSpecFont(const FontSpec& spec) {
  // Negative: the character height without the internal leading, in pixels.
  return CreateFontW(-spec.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     spec.charset == FontCharset::ShiftJis ? SHIFTJIS_CHARSET : DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Wide(spec.name).c_str());
}

// The widths the controls need in the system's fonts, as the button control lays out a check
// box or radio button: the box, half a digit's width, the caption, and room for the focus
// frame around the caption.
class Win32CaptionMeasure : public CaptionMeasure {
 public:
  explicit Win32CaptionMeasure(const Form& form) : form_(form) {}

  int32_t NaturalWidth(const Control& control) const override {
    switch (control.Kind()) {
      case ControlKind::CheckBox:
        return BoxedWidth(control, static_cast<const CheckBox&>(control).caption);
      case ControlKind::Label:
        return TextWidth(control, static_cast<const Label&>(control).caption) + 2;
      case ControlKind::RadioGroup: {
        const auto& group = static_cast<const RadioGroup&>(control);
        int32_t widest = 0;
        for (const std::u16string& item : group.list.Items()) {
          widest = std::max(widest, BoxedWidth(control, item));
        }
        const int32_t columns = group.columns > 0 ? group.columns : 1;
        // The frame's caption starts a little way in and has a blank either side.
        const int32_t caption = TextWidth(control, group.caption) + 24;
        return std::max(widest * columns + 2 * kRadioMargin, caption);
      }
      default:
        return 0;
    }
  }

 private:
  // The text's width and half the width of a digit, in the control's font.
  std::pair<int32_t, int32_t> Extent(const Control& control, const std::u16string& text) const {
    HFONT font = CreateSpecFont(EffectiveFont(form_, control));
    HDC dc = GetDC(nullptr);
    if (!dc) {
      if (font) DeleteObject(font);
      return {0, 0};
    }
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SIZE extent{};
    const std::wstring wide = Wide(text);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SIZE digit{};
    GetTextExtentPoint32W(dc, L"0", 1, &digit);
    if (old) SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (font) DeleteObject(font);
    return {extent.cx, digit.cx / 2};
  }

  int32_t TextWidth(const Control& control, const std::u16string& text) const {
    return Extent(control, text).first;
  }

  int32_t BoxedWidth(const Control& control, const std::u16string& text) const {
    const auto [textWidth, halfDigit] = Extent(control, text);
    const int32_t box = std::max(13, GetSystemMetrics(SM_CXMENUCHECK));
    return box + halfDigit + textWidth + 6;
  }

  const Form& form_;
};

}  // namespace

Win32FormWindow::Win32FormWindow(Form& form) : form_(form) {}

Win32FormWindow::~Win32FormWindow() {
  if (window_) DestroyWindow(window_);
  for (const auto& [color, brush] : brushes_) DeleteObject(brush);
  for (HFONT font : fonts_) DeleteObject(font);
}

LRESULT CALLBACK Win32FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Win32FormWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // No exception may unwind through the system's message dispatch.
  try {
    return self->Handle(message, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT Win32FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
      PaintBackground(reinterpret_cast<HDC>(wParam));
      return message == WM_ERASEBKGND ? 1 : 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(
          ColorMessage(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_SETCURSOR: {
      const auto found = byWindow_.find(reinterpret_cast<HWND>(wParam));
      if (found != byWindow_.end() && found->second->control->Kind() == ControlKind::Label &&
          static_cast<Label*>(found->second->control)->handCursor) {
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case DM_GETDEFID:
      // Enter presses the default button: the dialog manager asks for it here.
      if (form_.DefaultButton()) return MAKELRESULT(IDOK, DC_HASDEFID);
      return 0;
    case WM_ACTIVATE:
      // A plain window forgets its focused control when it is deactivated; give it back.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
      }
      return 0;
    case WM_CLOSE:
      // The close box, Alt+F4 and the system menu end the dialog like Cancel.
      if (form_.modalResult == ModalResult::None) form_.modalResult = ModalResult::Cancel;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

bool Win32FormWindow::Create() {
  if (!RegisterFormClass(&WindowProc)) return false;
  ArrangeCaptions(form_, Win32CaptionMeasure(form_));
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  if (form_.maximizeBox) style |= WS_MAXIMIZEBOX;
  if (form_.resizable) style |= WS_THICKFRAME;
  // The form itself owns the taskbar button: no owner window, and WS_EX_APPWINDOW.
  const DWORD exStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  RECT outer{0, 0, form_.clientWidth, form_.clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  const int outerWidth = outer.right - outer.left;
  // The title bar: the frame above the client area.
  const ScreenPoint place = PlaceOnScreens({form_.left, form_.top}, outerWidth, -outer.top,
                                           MonitorBounds(), PrimaryMonitorBounds());
  CreateWindowExW(exStyle, kFormClassName, Wide(form_.caption).c_str(), style, place.left,
                  place.top, outerWidth, outer.bottom - outer.top, nullptr, nullptr,
                  GetModuleHandleW(nullptr), this);
  if (!window_) return false;

  formFont_ = nullptr;
  int nextId = kFirstControlId;
  for (const std::unique_ptr<Control>& control : form_.Controls()) {
    auto native = std::make_unique<Native>();
    native->control = control.get();
    if (control->Kind() != ControlKind::Panel) {
      CreateControl(*native);
      if (!native->window) return false;
      int id = nextId++;
      if (control->Kind() == ControlKind::Button) {
        const auto& button = static_cast<const Button&>(*control);
        if (button.isDefault) id = IDOK;
        if (button.isCancel) id = IDCANCEL;
      }
      SetWindowLongPtrW(native->window, GWLP_ID, id);
      byId_[id] = native.get();
      byWindow_[native->window] = native.get();
      for (size_t i = 0; i < native->buttons.size(); ++i) {
        const int buttonId = nextId++;
        SetWindowLongPtrW(native->buttons[i], GWLP_ID, buttonId);
        radioById_[buttonId] = {native.get(), static_cast<int32_t>(i)};
        byWindow_[native->buttons[i]] = native.get();
      }
    }
    natives_.push_back(std::move(native));
  }
  return true;
}

HFONT Win32FormWindow::FontFor(const Control& control) {
  HFONT font = CreateSpecFont(EffectiveFont(form_, control));
  if (font) fonts_.push_back(font);
  return font;
}

void Win32FormWindow::CreateControl(Native& native) {
  Control& control = *native.control;
  const Bounds at = ClientBounds(control);
  const wchar_t* windowClass = L"STATIC";
  std::u16string text;
  // A control never paints over a sibling that lies above it.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  int height = at.height;
  // Every tab stop starts a group of its own, so that arrow keys move only within a radio
  // group's buttons.
  const DWORD stop = control.tabOrder >= 0 ? WS_TABSTOP | WS_GROUP : 0;
  switch (control.Kind()) {
    case ControlKind::Panel:
      return;
    case ControlKind::Button: {
      const auto& button = static_cast<const Button&>(control);
      windowClass = L"BUTTON";
      text = button.caption;
      style |= stop | (button.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      break;
    }
    case ControlKind::Label: {
      const auto& label = static_cast<const Label&>(control);
      text = label.caption;
      // One line, as a label without word wrap draws it.
      style |= stop | SS_NOPREFIX | SS_NOTIFY |
               (label.align == TextAlign::Center ? SS_CENTER : SS_LEFTNOWORDWRAP);
      break;
    }
    case ControlKind::GroupBox:
      windowClass = L"BUTTON";
      text = static_cast<const GroupBox&>(control).caption;
      style |= BS_GROUPBOX;
      break;
    case ControlKind::ComboBox: {
      const auto& box = static_cast<const ComboBox&>(control);
      windowClass = L"COMBOBOX";
      style |= stop | WS_VSCROLL |
               (box.Style() == ComboStyle::DropDownList ? CBS_DROPDOWNLIST
                                                        : CBS_DROPDOWN | CBS_AUTOHSCROLL);
      height += kDropDownHeight;
      break;
    }
    case ControlKind::CheckBox:
      windowClass = L"BUTTON";
      text = static_cast<const CheckBox&>(control).caption;
      style |= stop | BS_AUTOCHECKBOX;
      break;
    case ControlKind::Edit:
      windowClass = L"EDIT";
      style |= stop | ES_AUTOHSCROLL;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::ListBox:
      windowClass = L"LISTBOX";
      style |= stop | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::RadioGroup:
      windowClass = L"BUTTON";
      text = static_cast<const RadioGroup&>(control).caption;
      style |= BS_GROUPBOX;
      break;
  }
  HINSTANCE instance = GetModuleHandleW(nullptr);
  native.window = CreateWindowExW(exStyle, windowClass, Wide(text).c_str(), style, at.left, at.top,
                                  at.width, height, window_, nullptr, instance, nullptr);
  if (!native.window) return;
  HFONT font = FontFor(control);
  SendMessageW(native.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  if (control.Kind() == ControlKind::RadioGroup) {
    const auto& group = static_cast<const RadioGroup&>(control);
    for (int32_t i = 0; i < group.list.Count(); ++i) {
      const Bounds b = RadioButtonBounds(group, i);
      const DWORD buttonStyle =
          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_AUTORADIOBUTTON | (i == 0 ? stop : 0);
      HWND button = CreateWindowExW(
          0, L"BUTTON", Wide(group.list.Items()[static_cast<size_t>(i)]).c_str(), buttonStyle,
          at.left + b.left, at.top + b.top, b.width, b.height, window_, nullptr, instance, nullptr);
      if (!button) {
        DestroyWindow(native.window);
        native.window = nullptr;
        return;
      }
      SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      native.buttons.push_back(button);
    }
  }
  if (control.Kind() == ControlKind::ComboBox) {
    SendMessageW(native.window, CB_SETMINVISIBLE, kDropDownItems, 0);
    // The closed box gets the model's height. The selection field's height is what can be
    // set, and the box grows with it one to one; how much the box adds around the field
    // differs between systems, so measure and correct.
    int field = static_cast<int>(SendMessageW(native.window, CB_GETITEMHEIGHT, -1, 0));
    for (int attempt = 0; attempt < 3 && field > 0; ++attempt) {
      SendMessageW(native.window, CB_SETITEMHEIGHT, -1, field);
      RECT closed{};
      GetWindowRect(native.window, &closed);
      const int height = closed.bottom - closed.top;
      if (height == at.height) break;
      field += at.height - height;
    }
  }
  if (control.Kind() == ControlKind::Label) {
    FitLabel(native);
    if (control.tabOrder >= 0) ShowFocusOnLabel(native.window);
  }
  DisableInputMethod(native);
}

namespace {

constexpr wchar_t kLabelProcProperty[] = L"qz58LabelProc";

// A static control has no focus frame of its own; a label that takes the focus draws one
// over its face while it has the focus.
LRESULT CALLBACK FocusableLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(GetPropW(window, kLabelProcProperty));
  if (!original) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_PAINT: {
      const LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
      if (GetFocus() == window) {
        if (HDC dc = GetDC(window)) {
          RECT face{};
          GetClientRect(window, &face);
          DrawFocusRect(dc, &face);
          ReleaseDC(window, dc);
        }
      }
      return result;
    }
    case WM_NCDESTROY: {
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      RemovePropW(window, kLabelProcProperty);
      return CallWindowProcW(original, window, message, wParam, lParam);
    }
    default:
      break;
  }
  return CallWindowProcW(original, window, message, wParam, lParam);
}

}  // namespace

void Win32FormWindow::ShowFocusOnLabel(HWND label) {
  const LONG_PTR original = GetWindowLongPtrW(label, GWLP_WNDPROC);
  if (!original || !SetPropW(label, kLabelProcProperty, reinterpret_cast<HANDLE>(original))) {
    return;
  }
  SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FocusableLabelProc));
}

bool Win32FormWindow::HandleKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const auto found = byWindow_.find(message.hwnd);
  if (found == byWindow_.end()) return false;
  Native& native = *found->second;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0) {
    return false;
  }
  Control& control = *native.control;
  const WPARAM key = message.wParam;
  // Space and Enter on a label that takes the focus press it, as a click does.
  if (control.Kind() == ControlKind::Label && control.tabOrder >= 0 &&
      (key == VK_SPACE || key == VK_RETURN)) {
    RunClick(control);
    return true;
  }
  // Enter in the list belongs to the list, not to the default button; Delete deletes.
  if (control.Kind() == ControlKind::ListBox && (key == VK_RETURN || key == VK_DELETE)) {
    auto& list = static_cast<ListBox&>(control);
    RunAction([&list, key] { key == VK_RETURN ? list.Activate() : list.DeleteKey(); });
    return true;
  }
  return false;
}

void Win32FormWindow::FitLabel(const Native& native) const {
  // A left-aligned label grows to the right until its whole text shows: how wide a text is
  // depends on the fonts the system has, the place it starts at does not.
  const auto& label = static_cast<const Label&>(*native.control);
  if (label.align != TextAlign::Left || label.caption.empty()) return;
  HDC dc = GetDC(native.window);
  if (!dc) return;
  HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(native.window, WM_GETFONT, 0, 0)));
  SIZE extent{};
  const std::wstring text = Wide(label.caption);
  const bool measured =
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent) != 0;
  SelectObject(dc, old);
  ReleaseDC(native.window, dc);
  RECT now{};
  GetWindowRect(native.window, &now);
  if (measured && extent.cx > now.right - now.left) {
    SetWindowPos(native.window, nullptr, 0, 0, extent.cx, now.bottom - now.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32FormWindow::DisableInputMethod(const Native& native) const {
  const Control& control = *native.control;
  bool enabled = true;
  if (control.Kind() == ControlKind::ComboBox) {
    enabled = static_cast<const ComboBox&>(control).imeEnabled;
  } else if (control.Kind() == ControlKind::Edit) {
    enabled = static_cast<const Edit&>(control).imeEnabled;
  }
  if (enabled) return;
  // No input context: the input method stays off while the control has the focus. An
  // editable combo box types into an edit control of its own.
  ImmAssociateContextEx(native.window, nullptr, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (control.Kind() == ControlKind::ComboBox && GetComboBoxInfo(native.window, &info) &&
      info.hwndItem && info.hwndItem != native.window) {
    ImmAssociateContextEx(info.hwndItem, nullptr, 0);
  }
}

void Win32FormWindow::ApplyWindowOrder() {
  HWND previous = HWND_TOP;
  auto place = [&previous](HWND window) {
    SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  };
  for (const WindowSlot& slot : WindowOrder(form_)) {
    for (const auto& native : natives_) {
      if (native->control != slot.control || !native->window) continue;
      if (!slot.frame && !native->buttons.empty()) {
        for (HWND button : native->buttons) place(button);
      } else {
        place(native->window);
      }
    }
  }
}

void Win32FormWindow::ApplyStacking() {
  // The z-order follows the tab order, for the dialog manager; which of two overlapping
  // controls shows is the form's own order: a control created later lies on top. A wide
  // check box must not paint over the button beside it, so each control's window region
  // leaves out the overlapping controls that lie on it. Frames are not cut: they enclose.
  struct Placed {
    HWND window;
    RECT rect;  // in the form's client area
  };
  std::vector<Placed> placed;  // in the form's order
  for (const auto& native : natives_) {
    const ControlKind kind = native->control->Kind();
    if (kind == ControlKind::Panel || kind == ControlKind::GroupBox) continue;
    std::vector<HWND> windows = native->buttons;
    if (kind != ControlKind::RadioGroup) windows.push_back(native->window);
    for (HWND window : windows) {
      RECT rect{};
      GetWindowRect(window, &rect);
      MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
      placed.push_back({window, rect});
    }
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    HRGN region = nullptr;
    for (size_t j = i + 1; j < placed.size(); ++j) {
      RECT overlap{};
      if (!IntersectRect(&overlap, &placed[i].rect, &placed[j].rect)) continue;
      if (!region) {
        region = CreateRectRgn(0, 0, placed[i].rect.right - placed[i].rect.left,
                               placed[i].rect.bottom - placed[i].rect.top);
      }
      OffsetRect(&overlap, -placed[i].rect.left, -placed[i].rect.top);
      HRGN cut = CreateRectRgnIndirect(&overlap);
      CombineRgn(region, region, cut, RGN_DIFF);
      DeleteObject(cut);
    }
    // The window owns the region from here on.
    if (region && !SetWindowRgn(placed[i].window, region, FALSE)) DeleteObject(region);
  }
}

void Win32FormWindow::UpdateRadioTabStop(const Native& native) const {
  // The dialog manager enters a group at its tab stop: that is the chosen button (the first
  // when none is chosen), so that Tab lands on the choice and Space cannot change it.
  if (native.control->tabOrder < 0 || native.buttons.empty()) return;
  const int32_t chosen = static_cast<const RadioGroup&>(*native.control).list.ItemIndex();
  for (size_t i = 0; i < native.buttons.size(); ++i) {
    const bool stop = chosen >= 0 ? static_cast<int32_t>(i) == chosen : i == 0;
    const LONG_PTR style = GetWindowLongPtrW(native.buttons[i], GWL_STYLE);
    const LONG_PTR wanted = stop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
    if (wanted != style) SetWindowLongPtrW(native.buttons[i], GWL_STYLE, wanted);
  }
}

void Win32FormWindow::PushAll() {
  pushing_ = true;
  for (const auto& native : natives_) Push(*native);
  pushing_ = false;
}

void Win32FormWindow::Push(Native& native) {
  Control& control = *native.control;
  HWND window = native.window;
  switch (control.Kind()) {
    case ControlKind::Panel: {
      const Color color = static_cast<Panel&>(control).color;
      if (native.brushColor != color) {
        native.brushColor = color;
        const Bounds at = ClientBounds(control);
        const RECT area{at.left, at.top, at.left + at.width, at.top + at.height};
        InvalidateRect(window_, &area, TRUE);
      }
      break;
    }
    case ControlKind::Button:
      SetTextIfChanged(window, static_cast<Button&>(control).caption);
      break;
    case ControlKind::Label: {
      auto& label = static_cast<Label&>(control);
      if (WindowText(window) != label.caption) {
        SetWindowTextW(window, Wide(label.caption).c_str());
        FitLabel(native);
      }
      const Color color = label.transparent ? -1 : label.color;
      if (native.brushColor != color) {
        native.brushColor = color;
        InvalidateRect(window, nullptr, TRUE);
      }
      break;
    }
    case ControlKind::GroupBox:
      SetTextIfChanged(window, static_cast<GroupBox&>(control).caption);
      break;
    case ControlKind::ComboBox: {
      auto& box = static_cast<ComboBox&>(control);
      if (native.items != box.List().Items()) {
        SendMessageW(window, CB_RESETCONTENT, 0, 0);
        for (const std::u16string& item : box.List().Items()) {
          SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        native.items = box.List().Items();
      }
      SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(box.ItemIndex()), 0);
      if (box.Style() == ComboStyle::DropDown) SetTextIfChanged(window, box.Text());
      break;
    }
    case ControlKind::CheckBox:
      SendMessageW(window, BM_SETCHECK,
                   static_cast<CheckBox&>(control).checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::Edit:
      SetTextIfChanged(window, static_cast<Edit&>(control).text);
      break;
    case ControlKind::ListBox: {
      auto& list = static_cast<ListBox&>(control).list;
      if (native.items != list.Items()) {
        SendMessageW(window, LB_RESETCONTENT, 0, 0);
        for (const std::u16string& item : list.Items()) {
          SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        native.items = list.Items();
      }
      SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(list.ItemIndex()), 0);
      break;
    }
    case ControlKind::RadioGroup: {
      auto& group = static_cast<RadioGroup&>(control);
      SetTextIfChanged(window, group.caption);
      for (size_t i = 0; i < native.buttons.size(); ++i) {
        const bool checked = static_cast<int32_t>(i) == group.list.ItemIndex();
        SendMessageW(native.buttons[i], BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      UpdateRadioTabStop(native);
      break;
    }
  }
}

void Win32FormWindow::OnCommand(int id, int code) {
  if (pushing_) return;
  if (const auto radio = radioById_.find(id); radio != radioById_.end()) {
    if (code == BN_CLICKED) {
      static_cast<RadioGroup*>(radio->second.first->control)
          ->list.SetItemIndex(radio->second.second);
      UpdateRadioTabStop(*radio->second.first);
    }
    return;
  }
  const auto found = byId_.find(id);
  if (found == byId_.end()) {
    // Esc in a form without a cancel button: the dialog manager's IDCANCEL closes it.
    if (id == IDCANCEL && form_.modalResult == ModalResult::None) {
      form_.modalResult = ModalResult::Cancel;
    }
    return;
  }
  Native& native = *found->second;
  Control& control = *native.control;
  switch (control.Kind()) {
    case ControlKind::Button:
      if (code == BN_CLICKED) RunClick(control);
      break;
    case ControlKind::Label:
      if (code == STN_CLICKED) RunClick(control);
      break;
    case ControlKind::CheckBox:
      if (code == BN_CLICKED) {
        static_cast<CheckBox&>(control).checked =
            SendMessageW(native.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        RunClick(control);
      }
      break;
    case ControlKind::ComboBox: {
      auto& box = static_cast<ComboBox&>(control);
      if (code == CBN_SELCHANGE) {
        box.SetItemIndex(static_cast<int32_t>(SendMessageW(native.window, CB_GETCURSEL, 0, 0)));
      } else if (code == CBN_EDITCHANGE) {
        box.SetText(WindowText(native.window));
      }
      break;
    }
    case ControlKind::Edit:
      if (code == EN_CHANGE) static_cast<Edit&>(control).text = WindowText(native.window);
      break;
    case ControlKind::ListBox: {
      auto& list = static_cast<ListBox&>(control);
      if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) {
        list.list.SetItemIndex(
            static_cast<int32_t>(SendMessageW(native.window, LB_GETCURSEL, 0, 0)));
      } else if (code == LBN_DBLCLK) {
        RunAction([&list] { list.Activate(); });
      }
      break;
    }
    case ControlKind::Panel:
    case ControlKind::GroupBox:
    case ControlKind::RadioGroup:
      break;
  }
}

void Win32FormWindow::RunClick(Control& control) {
  RunAction([&control] { control.Click(); });
}

void Win32FormWindow::RunAction(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
  }
  PushAll();
}

HBRUSH Win32FormWindow::SolidBrush(Color color) {
  const auto found = brushes_.find(color);
  if (found != brushes_.end()) return found->second;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(color));
  brushes_[color] = brush;
  return brush;
}

void Win32FormWindow::PaintBackground(HDC dc) {
  RECT client{};
  GetClientRect(window_, &client);
  FillRect(dc, &client, SolidBrush(form_.color));
  for (const auto& native : natives_) {
    if (native->control->Kind() != ControlKind::Panel) continue;
    const Bounds at = ClientBounds(*native->control);
    const RECT area{at.left, at.top, at.left + at.width, at.top + at.height};
    FillRect(dc, &area, SolidBrush(static_cast<const Panel&>(*native->control).color));
  }
}

HBRUSH Win32FormWindow::ColorMessage(HDC dc, HWND from) {
  const auto found = byWindow_.find(from);
  if (found == byWindow_.end()) {
    SetBkColor(dc, static_cast<COLORREF>(form_.color));
    return SolidBrush(form_.color);
  }
  const Control& control = *found->second->control;
  if (control.Kind() == ControlKind::Label && !static_cast<const Label&>(control).transparent) {
    const Color color = static_cast<const Label&>(control).color;
    SetBkColor(dc, static_cast<COLORREF>(color));
    return SolidBrush(color);
  }
  const Color background = BackgroundColor(form_, control);
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, static_cast<COLORREF>(background));
  return SolidBrush(background);
}

void Win32FormWindow::ShowDefaultButton() const {
  // The default button wears the thick border whenever Enter would press it: while the focus
  // is on any control but another push button. DefDlgProc keeps this up in a dialog; a
  // window of our own class must do it itself, or the border is lost once Tab has passed a
  // button.
  HWND defaultButton = form_.DefaultButton() ? GetDlgItem(window_, IDOK) : nullptr;
  if (!defaultButton) return;
  HWND focus = GetFocus();
  const bool otherButtonFocused =
      focus && focus != defaultButton && IsChild(window_, focus) &&
      (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
  const LONG_PTR wanted = otherButtonFocused ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON;
  if ((GetWindowLongPtrW(defaultButton, GWL_STYLE) & BS_TYPEMASK) != wanted) {
    SendMessageW(defaultButton, BM_SETSTYLE, static_cast<WPARAM>(wanted), TRUE);
  }
}

void Win32FormWindow::RememberPlace() {
  RECT place{};
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (IsIconic(window_) && GetWindowPlacement(window_, &placement)) {
    // The normal place of a minimized window is in work-area coordinates.
    place = placement.rcNormalPosition;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
      OffsetRect(&place, monitor.rcWork.left - monitor.rcMonitor.left,
                 monitor.rcWork.top - monitor.rcMonitor.top);
    }
  } else if (!GetWindowRect(window_, &place)) {
    return;
  }
  form_.left = place.left;
  form_.top = place.top;
}

ModalResult Win32FormWindow::Run() {
  form_.modalResult = ModalResult::None;
  if (!Create()) return ModalResult::Cancel;
  PushAll();
  ApplyWindowOrder();
  ApplyStacking();
  ShowWindow(window_, SW_SHOW);
  // The focus frame and the access keys' underlines show from the start, not only once a key
  // has been pressed: the control with the focus always shows it.
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL),
               0);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  const std::vector<WindowSlot> order = WindowOrder(form_);
  if (!order.empty() && order.front().control->tabOrder >= 0) {
    for (const auto& native : natives_) {
      if (native->control != order.front().control) continue;
      SetFocus(native->buttons.empty() ? native->window : native->buttons.front());
    }
  }

  MSG message{};
  while (form_.modalResult == ModalResult::None) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // WM_QUIT belongs to whoever runs the outer loop: pass it on and end like Cancel.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    if (HandleKey(message)) continue;
    if (!IsDialogMessageW(window_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (window_ && IsWindow(window_)) ShowDefaultButton();
  }
  RememberPlace();
  DestroyWindow(window_);
  window_ = nullptr;
  return form_.modalResult == ModalResult::None ? ModalResult::Cancel : form_.modalResult;
}

}  // namespace qz58::ui::win32

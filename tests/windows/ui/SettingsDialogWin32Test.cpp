// The settings dialog as native Win32 controls, driven from a timer inside the modal loop:
// the window's frame and place, every control at its pixel place, the tab order, the input
// method off in the combo and edit boxes, and the user's edits, clicks and keys reaching the
// dialog logic. Needs a display (Xvfb under Wine).
#include <windows.h>
// windows.h first: imm.h needs its types.
#include <gtest/gtest.h>
#include <imm.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog/SettingsForm.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/win32/Win32FormWindow.h"
#include "platform/ui/win32/Win32Layout.h"

namespace qz58 {
namespace {

using ui::win32::ClientBounds;

// The steps a test runs while the dialog is open, one per timer tick, and a watchdog that
// closes the window should a step never let the dialog end.
std::vector<std::function<void(HWND)>> steps;
// Index of the next step in steps; RunStep advances it, Show compares it with steps.size() once
// the dialog has ended, and AnswerColourDialog reads it as a flag choosing OK (0) or Cancel. SetUp
// resets it because these globals outlive each test.
size_t nextStep = 0;
// Thread timer id from SetTimer with no window; kept so RunStep can stop itself and Show can stop
// it after the modal loop returns.
UINT_PTR stepTimer = 0;
// Id of the 20-second watchdog timer; only Show kills it, so it keeps firing until the dialog has
// ended.
UINT_PTR watchdogTimer = 0;

// Finds the dialog by its window class among top-level windows, so steps reach the form without
// the backend handing out its handle.
HWND FormWindow() {
  return FindWindowW(ui::win32::kFormClassName, nullptr);
}

// Runs inside the modal loop: a thread timer's WM_TIMER is dispatched to this procedure by
// whatever loop pumps messages on this thread.
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  HWND form = FormWindow();
  // Ticks that arrive before the form exists or is shown are skipped without using up a step, so
  // step 0 always sees a visible window.
  if (!form || !IsWindowVisible(form)) return;
  // With every step done, only the step timer stops; the dialog must already be closing from the
  // last step's own message.
  if (nextStep >= steps.size()) {
    KillTimer(nullptr, stepTimer);
    return;
  }
  // The index advances before the call, so a step that ends the dialog still counts as run when
  // Show checks for leftovers.
  steps[nextStep++](form);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  // Reached only if the steps never let the dialog end. Closing the form then lets ShowModal
  // return, so the test fails instead of hanging.
  ADD_FAILURE() << "the dialog did not end";
  if (HWND form = FormWindow()) PostMessageW(form, WM_CLOSE, 0, 0);
}

// The real backend for the window; the colour dialog answers with a fixed colour.
class FixedColourBackend : public ui::UiBackend {
 public:
  // Forwards to the backend that CreateUiBackend made, so the form becomes a real Win32 window.
  ui::ModalResult ShowModal(ui::Form& form) override { return real_->ShowModal(form); }
  // Answers without opening the system colour dialog, which would block the timer-driven steps. It
  // always reports that a colour was chosen.
  bool ChooseColor(ui::Color& color) override {
    // The value the swatch tests later expect in scol and in LabelC's color.
    color = 0x0000FF;  // red
    return true;
  }

 private:
  // Created with the fixture, before the dialog member that is given this backend.
  std::unique_ptr<ui::UiBackend> real_ = ui::CreateUiBackend();
};

class SettingsDialogWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The step list and counter are globals, so each test starts them empty.
    steps.clear();
    nextStep = 0;
    // The outer window's place; WindowIsAFixedMainWindowAtItsPlace checks that the window opens
    // exactly at (50, 60).
    dialog.form.left = 50;
    dialog.form.top = 60;
    // One registered entry; EditsAndClicksReachTheSettingsAndEnterPressesOk expects the list to
    // start with a count of 1. Win32UserTest opens the dialog again with two entries.
    dialog.Open(TSettingsFields{}, {u"C=2 L=0 W=25"});
  }

 public:
  ui::ModalResult Show() {
    // Steps run every 100 ms. Both timers must exist before ShowModal, because it does not return
    // until the dialog ends.
    stepTimer = SetTimer(nullptr, 0, 100, RunStep);
    // Twenty seconds is the most a test may keep the dialog open before the watchdog closes it.
    watchdogTimer = SetTimer(nullptr, 0, 20000, Watchdog);
    const ui::ModalResult result = backend.ShowModal(dialog.form);
    KillTimer(nullptr, stepTimer);
    KillTimer(nullptr, watchdogTimer);
    // Equal only if each queued step ran; a dialog that ended early leaves the counter short.
    EXPECT_EQ(nextStep, steps.size()) << "steps left undone";
    return result;
  }

  // The child window at exactly these client-area bounds; a `growable` one (a label that
  // widens to show its whole text) may be wider.
  static HWND ChildAt(HWND form, const ui::Bounds& bounds, bool growable = false) {
    // Walks the direct children in Z order and returns the first whose place matches.
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT r{};
      GetWindowRect(child, &r);
      // Converts both corners of the screen rectangle into the form's client coordinates. Two
      // points are mapped, so the RECT is treated as two POINTs.
      MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
      // Left, top and height must match exactly. Width must match exactly too, unless the control
      // is growable; then any width at least the designed one passes.
      const bool widthFits =
          growable ? r.right - r.left >= bounds.width : r.right - r.left == bounds.width;
      if (r.left == bounds.left && r.top == bounds.top && widthFits &&
          r.bottom - r.top == bounds.height) {
        return child;
      }
    }
    return nullptr;
  }

  // Every child's client-area rectangle, for a failure message.
  static std::string ChildPlaces(HWND form) {
    std::string places;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT r{};
      GetWindowRect(child, &r);
      MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
      places += " (" + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + ")";
    }
    return places;
  }

  HWND WindowOf(HWND form, const ui::Control& control) {
    // A radio group has no window of its own here, so its first button stands for it.
    if (control.Kind() == ui::ControlKind::RadioGroup) {
      const auto& group = static_cast<const ui::RadioGroup&>(control);
      // Button bounds are relative to the group. Adding the group's client place gives the form
      // position; for example, a group at (10, 200) with its first button at (8, 16) is looked for
      // at (18, 216).
      ui::Bounds first = ui::win32::RadioButtonBounds(group, 0);
      const ui::Bounds at = ClientBounds(group);
      first.left += at.left;
      first.top += at.top;
      return ChildAt(form, first);
    }
    // Only left-aligned labels may be wider than designed. Other labels keep an exact width,
    // because widening them would move their visible text.
    const bool growable = control.Kind() == ui::ControlKind::Label &&
                          static_cast<const ui::Label&>(control).align == ui::TextAlign::Left;
    return ChildAt(form, ClientBounds(control), growable);
  }

  // Whether the label's window is wide enough for its whole text in its font.
  static bool ShowsWholeText(HWND label) {
    // Reads at most 127 characters, which is enough for the dialog's labels.
    wchar_t text[128] = {};
    const int length = GetWindowTextW(label, text, 128);
    HDC dc = GetDC(label);
    // Measures with the font the label actually uses, and puts the DC's old font back before
    // releasing the DC.
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, length, &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT r{};
    GetWindowRect(label, &r);
    // Compares the text's pixel width with the window's outer width.
    return extent.cx <= r.right - r.left;
  }

  // Builds the notification a control sends its parent: the control id in the low word, the
  // notification code in the high word, and the control's handle in lParam. Tests use it where a
  // message alone does not notify.
  static void Command(HWND form, HWND control, int code) {
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
  }

  FixedColourBackend backend;
  SettingsForm dialog{backend};
};

// Posted rather than sent: the keys are handled by the modal loop after the current step returns.
// Anything that checks their effect therefore belongs in the next step.
void Press(UINT key) {
  PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
  PostMessageW(GetFocus(), WM_KEYUP, key, 0);
}

// Goes straight to WM_CHAR, skipping key translation, so the character arrives whatever keyboard
// layout is active.
void Type(wchar_t character) {
  PostMessageW(GetFocus(), WM_CHAR, character, 0);
}

void AltY() {
  // Bit 29 of lParam is the context code, which says Alt is held. With it the keys count as Alt+Y,
  // the access key of OK.
  PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'Y', 1 << 29);
  PostMessageW(GetFocus(), WM_SYSCHAR, 'y', 1 << 29);
}

TEST_F(SettingsDialogWin32Test, WindowIsAFixedMainWindowAtItsPlace) {
  steps.push_back([&](HWND form) {
    wchar_t caption[64] = {};
    GetWindowTextW(form, caption, 64);
    // The exact caption, Japanese text included, read through the wide API.
    EXPECT_EQ(std::wstring(caption), L"qz58 - 多角形面積重心２");
    RECT client{};
    GetClientRect(form, &client);
    // The client width is fixed at 429. The height below comes from the form's own measurement.
    EXPECT_EQ(client.right, 429);
    // With the row of later settings, as tall as its measured captions need.
    EXPECT_EQ(client.bottom, dialog.form.clientHeight);
    // The height grows with the measured captions but never drops below 466.
    EXPECT_GE(client.bottom, 466);
    RECT outer{};
    GetWindowRect(form, &outer);
    // The outer rectangle, frame included, sits at the place set in SetUp.
    EXPECT_EQ(outer.left, 50);
    EXPECT_EQ(outer.top, 60);
    const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(form, GWL_EXSTYLE);
    // A system menu and a minimize box, but no maximize box and no sizing frame: the window cannot
    // be resized.
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    // The form owns its taskbar button: no hidden owner window.
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindow(form, GW_OWNER), nullptr);
    // Closing through WM_CLOSE ends the dialog with Cancel, as the next line expects.
    PostMessageW(form, WM_CLOSE, 0, 0);
  });
  // Show runs the queued step inside the modal loop and returns the dialog's result.
  EXPECT_EQ(Show(), ui::ModalResult::Cancel);
}

TEST_F(SettingsDialogWin32Test, EveryControlSitsAtItsPixelPlace) {
  steps.push_back([&](HWND form) {
    for (const auto& control : dialog.form.Controls()) {
      // Panels are skipped: no window is looked for at their place.
      if (control->Kind() == ui::ControlKind::Panel) continue;
      EXPECT_NE(WindowOf(form, *control), nullptr)
          << "no window at the place of "
          << std::string(control->Name().begin(), control->Name().end())
          << "; windows:" << ChildPlaces(form);
      // Labels must also be wide enough for their text in their actual font.
      if (control->Kind() == ui::ControlKind::Label) {
        HWND label = WindowOf(form, *control);
        if (label) {
          EXPECT_TRUE(ShowsWholeText(label))
              << std::string(control->Name().begin(), control->Name().end()) << " cuts its text";
        }
      }
    }
    PostMessageW(form, WM_CLOSE, 0, 0);
  });
  Show();
}

// The check boxes are as wide as their captions need, so CheckBox3 (designed 265 wide from
// 8) stops before Button7 (216); no control's window lies on another's, and every check box
// shows its whole caption.
TEST_F(SettingsDialogWin32Test, NoControlLiesOnAnother) {
  steps.push_back([&](HWND form) {
    // Pairs a control's name with its rectangle in client coordinates, for the overlap check and
    // its messages.
    struct Placed {
      std::string name;
      RECT rect;
    };
    std::vector<Placed> placed;
    for (const auto& control : dialog.form.Controls()) {
      const ui::ControlKind kind = control->Kind();
      // Group boxes and panels enclose other controls by design, so they are left out of the
      // overlap check.
      if (kind == ui::ControlKind::Panel || kind == ui::ControlKind::GroupBox) continue;
      HWND window = WindowOf(form, *control);
      ASSERT_NE(window, nullptr) << std::string(control->Name().begin(), control->Name().end());
      RECT r{};
      GetWindowRect(window, &r);
      MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
      // WindowOf found the first radio button. It is replaced by the group's whole frame, so the
      // group's own buttons are not tested against each other.
      if (kind == ui::ControlKind::RadioGroup) {
        // The frame encloses its own buttons; it must not meet anything else.
        const ui::Bounds at = ClientBounds(*control);
        r = {at.left, at.top, at.left + at.width, at.top + at.height};
      }
      // A combo box's window may be taller than the visible box because it includes room for the
      // drop-down list. Only the designed height counts here.
      if (kind == ui::ControlKind::ComboBox) {
        // The closed box, not the room left for its drop-down list.
        const ui::Bounds at = ClientBounds(*control);
        r.bottom = r.top + at.height;
      }
      placed.push_back({std::string(control->Name().begin(), control->Name().end()), r});
      if (kind == ui::ControlKind::CheckBox) {
        const auto& box = static_cast<const ui::CheckBox&>(*control);
        // Measures the check box caption with the window's own font.
        HDC dc = GetDC(window);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
        SIZE extent{};
        const std::wstring caption(box.caption.begin(), box.caption.end());
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        // The window must hold the measured caption plus a fixed 17 pixels more.
        EXPECT_GE(r.right - r.left, extent.cx + 13 + 4) << placed.back().name << " cuts its caption";
      }
    }
    // Compares every pair once. IntersectRect treats right and bottom as exclusive, so neighbours
    // that only touch do not overlap.
    for (size_t i = 0; i < placed.size(); ++i) {
      for (size_t j = i + 1; j < placed.size(); ++j) {
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &placed[i].rect, &placed[j].rect))
            << placed[i].name << " and " << placed[j].name << " overlap";
      }
    }
    PostMessageW(form, WM_CLOSE, 0, 0);
  });
  Show();
}

// ---- What the user sees ------------------------------------------------------------------

// A picture of a rectangle of the form's client area as the screen shows it (`screen`), or of
// a control's own painting (WM_PRINT into a bitmap of its size).
struct Picture {
  // Width and height in pixels; pixels is stored row by row.
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  // Row-major index: the pixel at (3, 2) in a picture 10 wide is element 23.
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Draws into a memory bitmap compatible with the source DC. A window given in printed paints
// itself there through WM_PRINT; otherwise the rectangle at (left, top) is copied from the source.
Picture Capture(HDC source, int left, int top, int width, int height, HWND printed) {
  Picture picture{width, height, {}};
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  if (printed) {
    // Asks for the client and non-client areas, the erased background and children, so the picture
    // is the control's full painting.
    SendMessageW(printed, WM_PRINT, reinterpret_cast<WPARAM>(memory),
                 PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  } else {
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
  }
  // Reads one pixel at a time with GetPixel while the bitmap is still selected into the memory DC.
  picture.pixels.reserve(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.pixels.push_back(GetPixel(memory, x, y));
  }
  // The old bitmap goes back in before the bitmap and the DC are deleted, since a selected bitmap
  // cannot be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return picture;
}

// The control's window rectangle in the form's client coordinates, for OnScreen.
RECT RectInForm(HWND form, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

Picture OnScreen(HWND form, const RECT& r) {
  // Forces pending paints of the form and all children to finish, so the copied pixels show the
  // current state.
  RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(form);
  Picture picture = Capture(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr);
  ReleaseDC(form, dc);
  return picture;
}

// Captures at the control's outer size from origin (0, 0), which matches what OnScreen captures
// for the same rectangle.
Picture OwnPainting(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  HDC dc = GetDC(control);
  Picture picture = Capture(dc, 0, 0, r.right - r.left, r.bottom - r.top, control);
  ReleaseDC(control, dc);
  return picture;
}

// Two colours count as the same when each channel differs by at most 40. For example, (200, 200,
// 200) and (230, 170, 200) differ by 30, 30 and 0, so they are near.
bool Near(COLORREF a, COLORREF b) {
  constexpr int kTolerance = 40;
  return std::abs(GetRValue(a) - GetRValue(b)) <= kTolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= kTolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= kTolerance;
}

// The pixels of a control's own painting that are not its background (its caption, box,
// frame) and that the screen shows otherwise.
int CoveredPixels(const Picture& screen, const Picture& own) {
  // Pictures of different sizes, or an empty painting, return a count above every real one, so the
  // caller's check for 0 fails.
  if (own.pixels.empty() || screen.width != own.width || screen.height != own.height) {
    return own.width * own.height + 1;
  }
  // The top-left pixel of the control's own painting is taken as its background.
  const COLORREF background = own.At(0, 0);
  int count = 0;
  for (int y = 0; y < own.height; ++y) {
    for (int x = 0; x < own.width; ++x) {
      // A pixel counts only if the control painted something there (not background) and the screen
      // shows something else at that point.
      if (!Near(own.At(x, y), background) && !Near(own.At(x, y), screen.At(x, y))) ++count;
    }
  }
  return count;
}

int DifferingPixels(const Picture& a, const Picture& b) {
  // A size mismatch returns more than any real count, so it never reads as "no difference".
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int count = 0;
  // Exact comparison with no tolerance; any changed pixel counts.
  for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
  return count;
}

// The buttons and check boxes (Button7, CheckBox1-8 and the rest): each one's own painting
// shows on the screen; none is covered or wiped by another.
void ExpectNothingCovered(HWND form, const std::string& step) {
  // Checks every child of the Button window class; the class name is compared in both spellings
  // the system may report.
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
    if (std::wstring(className) != L"Button" && std::wstring(className) != L"BUTTON") continue;
    // Group boxes are skipped: their frame is meant to be crossed by the controls inside it.
    if (type == BS_GROUPBOX) continue;
    const int covered = CoveredPixels(OnScreen(form, RectInForm(form, child)), OwnPainting(child));
    wchar_t text[64] = {};
    GetWindowTextW(child, text, 64);
    EXPECT_EQ(covered, 0) << step << ": control " << GetDlgCtrlID(child) << " is covered in "
                          << covered << " pixels";
  }
}

// Tab walks every stop: at each, the control with the focus shows it (its pixels differ from
// those it shows once the focus has moved on, or it holds the caret), and nothing covers
// anything, 削除← included while CheckBox2 and CheckBox3 have the focus.
TEST_F(SettingsDialogWin32Test, TabWalkShowsTheFocusAndCoversNothing) {
  // Filled in by one tick and checked by the next. It lives in a shared_ptr so the copies of look
  // stored in each step share it.
  struct Seen {
    HWND window = nullptr;
    RECT rect{};
    Picture focused;
    bool caret = false;
  };
  auto seen = std::make_shared<Seen>();
  auto look = [seen](HWND form, const std::string& step) {
    // Checks the control that had the focus at the previous tick. Its pixels must have changed
    // once the focus moved on, unless it showed the focus by holding the caret.
    if (seen->window) {
      const Picture after = OnScreen(form, seen->rect);
      EXPECT_TRUE(seen->caret || DifferingPixels(seen->focused, after) > 0)
          << step << ": control " << GetDlgCtrlID(seen->window) << " showed no focus";
    }
    // At each stop, no button or check box may be covered.
    ExpectNothingCovered(form, step);
    HWND focus = GetFocus();
    seen->window = focus;
    seen->rect = RectInForm(form, focus);
    seen->focused = OnScreen(form, seen->rect);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // The caret belongs to this thread's focused window; edit fields show their focus this way
    // instead of with a focus frame.
    seen->caret = GetGUIThreadInfo(GetCurrentThreadId(), &info) && info.hwndCaret == focus;
  };
  // The opening look, then one tick per Tab press. Each Tab press is posted, so its effect is seen
  // only at the next tick.
  steps.push_back([look](HWND form) { look(form, "opening"); Press(VK_TAB); });
  // The 29 stops match the tab order's size checked in
  // TabWalksTheControlsInTheirOrderAndInputMethodIsOff, so the walk comes back to the start.
  for (int stop = 1; stop <= 29; ++stop) {
    steps.push_back([look, stop](HWND form) {
      look(form, "Tab " + std::to_string(stop));
      Press(VK_TAB);
    });
  }
  steps.push_back([](HWND form) { PostMessageW(form, WM_CLOSE, 0, 0); });
  Show();
}

TEST_F(SettingsDialogWin32Test, TabWalksTheControlsInTheirOrderAndInputMethodIsOff) {
  steps.push_back([&](HWND form) {
    // The dialog logic's intended order, which the system's own tab walk must follow.
    const std::vector<ui::Control*> order = dialog.form.TabOrder();
    ASSERT_EQ(order.size(), 29u);
    HWND current = GetFocus();
    EXPECT_EQ(current, WindowOf(form, *order.front())) << "ComboBox1 starts with the focus";
    for (size_t i = 1; i <= order.size(); ++i) {
      // The next tab stop as the dialog manager computes it from the window order and WS_TABSTOP.
      current = GetNextDlgTabItem(form, current, FALSE);
      // The last step wraps round: with 29 stops, i = 29 expects order[0] again.
      const ui::Control& expected = *order[i % order.size()];  // wraps round to the first
      EXPECT_EQ(current, WindowOf(form, expected))
          << "tab stop " << i << " should be "
          << std::string(expected.Name().begin(), expected.Name().end());
    }
    for (const ui::Control* box :
         {static_cast<ui::Control*>(dialog.ComboBox1), static_cast<ui::Control*>(dialog.ComboBox3),
          static_cast<ui::Control*>(dialog.Edit1), static_cast<ui::Control*>(dialog.Edit2)}) {
      HWND window = WindowOf(form, *box);
      // A null input context means the input method is disabled for that window.
      HIMC context = ImmGetContext(window);
      EXPECT_EQ(context, nullptr) << std::string(box->Name().begin(), box->Name().end());
      // A context the call handed out must be released.
      if (context) ImmReleaseContext(window, context);
    }
    // The editable width box types into an edit control of its own.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // An editable combo box types into a child edit control, which has its own input context;
    // hwndItem is that edit.
    ASSERT_TRUE(GetComboBoxInfo(WindowOf(form, *dialog.ComboBox3), &info));
    HIMC context = ImmGetContext(info.hwndItem);
    EXPECT_EQ(context, nullptr) << "ComboBox3's edit";
    if (context) ImmReleaseContext(info.hwndItem, context);
    PostMessageW(form, WM_CLOSE, 0, 0);
  });
  Show();
}

TEST_F(SettingsDialogWin32Test, EditsAndClicksReachTheSettingsAndEnterPressesOk) {
  steps.push_back([&](HWND form) {
    // The registered entry from the list file is shown.
    HWND list = WindowOf(form, *dialog.ListBox1);
    // The one entry that SetUp registered.
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    // Pick SXF-1 (index 10) as outline colour, as the user's mouse would.
    HWND colour = WindowOf(form, *dialog.ComboBox1);
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand, as a mouse
    // pick would cause.
    SendMessageW(colour, CB_SETCURSEL, 10, 0);
    Command(form, colour, CBN_SELCHANGE);
    HWND width = WindowOf(form, *dialog.ComboBox3);
    // Setting the text does not notify either, so CBN_EDITCHANGE follows. Edit1 and Edit2 get no
    // notification here.
    SetWindowTextW(width, L"35");
    Command(form, width, CBN_EDITCHANGE);
    SetWindowTextW(WindowOf(form, *dialog.Edit1), L"5000");
    SetWindowTextW(WindowOf(form, *dialog.Edit2), L"2");
    // BM_CLICK toggles the check box as a mouse click would and notifies the dialog.
    SendMessageW(WindowOf(form, *dialog.CheckBox3), BM_CLICK, 0, 0);
    // The second radio button: m2.
    const ui::Bounds at = ClientBounds(*dialog.RadioGroup1);
    // The second button of the unit group, found at its form position as in WindowOf.
    ui::Bounds second = ui::win32::RadioButtonBounds(*dialog.RadioGroup1, 1);
    second.left += at.left;
    second.top += at.top;
    SendMessageW(ChildAt(form, second), BM_CLICK, 0, 0);
    // The swatch's click asks the colour dialog (red here).
    Command(form, WindowOf(form, *dialog.LabelC), STN_CLICKED);
    // Register the outline settings: the list grows by one entry.
    SendMessageW(WindowOf(form, *dialog.Button3), BM_CLICK, 0, 0);
    // Button3 registers the outline settings just set: colour index 10 and width 35.
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    wchar_t entry[64] = {};
    SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(entry));
    // The entry text shows the colour, line type and width chosen above.
    EXPECT_EQ(std::wstring(entry), L"C=10 L=0 W=35");
  });
  steps.push_back([&](HWND) {
    // Enter in whatever control has the focus presses the default button.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(GetFocus(), WM_KEYUP, VK_RETURN, 0);
  });
  ASSERT_EQ(Show(), ui::ModalResult::Ok);
  // The settings accepted with OK. fields.sep1 and fields.sep2 are expected as 3600 and 3, not as
  // the typed texts.
  const TSettingsFields& fields = dialog.AcceptedFields();
  EXPECT_EQ(fields.col1, 10);
  EXPECT_EQ(fields.wid1, 35);
  EXPECT_EQ(fields.sep1, 3600);
  EXPECT_EQ(fields.sep2, 3);
  EXPECT_TRUE(fields.chk3);
  EXPECT_FALSE(fields.chk1);
  // Index 1 is the second radio button clicked above.
  EXPECT_EQ(fields.unt1, 1);
  EXPECT_EQ(fields.scol, 0x0000FF);
  EXPECT_EQ(dialog.RegisteredList().size(), 2u);
  // Ending the dialog keeps the stored place of the form.
  EXPECT_EQ(dialog.form.left, 50);
  EXPECT_EQ(dialog.form.top, 60);
}

TEST_F(SettingsDialogWin32Test, DefaultButtonKeepsItsBorderWhileTabbing) {
  // Posts a key down and up to the focused window, just as Press does.
  auto press = [](UINT key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0);
  };
  auto isDefault = [&](HWND form, const ui::Button& button) {
    // The default button is the one with the BS_DEFPUSHBUTTON style; that style is what draws its
    // heavier border.
    return (GetWindowLongPtrW(WindowOf(form, button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  };
  // From ComboBox1 to the editable ComboBox3.
  steps.push_back([&](HWND) {
    press(VK_TAB);
    press(VK_TAB);
  });
  steps.push_back([&](HWND form) {
    // Two Tabs from ComboBox1 put the focus in ComboBox3's child edit, not in the combo box window
    // itself.
    EXPECT_EQ(GetFocus(), GetWindow(WindowOf(form, *dialog.ComboBox3), GW_CHILD));
    EXPECT_TRUE(isDefault(form, *dialog.Button1)) << "OK lost its border in a combo box";
    // On Cancel, Enter presses Cancel: OK's border goes.
    SetFocus(WindowOf(form, *dialog.Button2));
  });
  steps.push_back([&](HWND form) {
    EXPECT_FALSE(isDefault(form, *dialog.Button1)) << "Cancel has the focus";
    // Back in an edit box, OK must be the default button again.
    SetFocus(WindowOf(form, *dialog.Edit1));
  });
  steps.push_back([&](HWND form) {
    EXPECT_TRUE(isDefault(form, *dialog.Button1)) << "OK lost its border in an edit box";
    PostMessageW(form, WM_CLOSE, 0, 0);
  });
  Show();
}

TEST_F(SettingsDialogWin32Test, EscPressesCancel) {
  steps.push_back([&](HWND) {
    // Esc, posted to the focused control, ends the dialog with Cancel.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, 0);
  });
  EXPECT_EQ(Show(), ui::ModalResult::Cancel);
}

TEST_F(SettingsDialogWin32Test, AccessKeyPressesOk) {
  steps.push_back([&](HWND) {
    // Alt+Y: the "&Y" of the OK button.
    PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'Y', 1 << 29);
    PostMessageW(GetFocus(), WM_SYSCHAR, 'y', 1 << 29);
  });
  EXPECT_EQ(Show(), ui::ModalResult::Ok);
}

// ---- Keys and clicks as a user gives them ------------------------------------------------

// What a step sees: the form's window, the dialog, and the window of a control.
struct Scene {
  // The form window for this run.
  HWND form;
  // The dialog under test, so a step can read its controls and its model state.
  SettingsForm& dialog;
  // Maps a control to its window; bound to this run's form.
  std::function<HWND(const ui::Control&)> window;
};
using UserStep = std::function<void(const Scene&)>;

struct UserCase {
  const char* name;
  // The fields the dialog opens with.
  TSettingsFields start;
  std::vector<UserStep> steps;  // one per timer tick
  // The result the case expects from Show.
  ui::ModalResult result;
  TSettingsFields expected;  // what OK stored; the start after Cancel
  // Checked only when the result is Ok.
  std::vector<std::u16string> expectedList;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const UserCase& c, std::ostream* out) {
  *out << c.name;
}

// Starts from default-constructed fields and applies one change, so each case lists only what
// differs from the defaults.
TSettingsFields Changed(std::function<void(TSettingsFields&)> change) {
  TSettingsFields fields;
  change(fields);
  return fields;
}

// Compared as text, so a failure shows every field of both sides at once. The check box flags are
// written as digits side by side.
std::string FieldsText(const TSettingsFields& f) {
  return "col1=" + std::to_string(f.col1) + " ltp1=" + std::to_string(f.ltp1) +
         " wid1=" + std::to_string(f.wid1) + " col2=" + std::to_string(f.col2) +
         " ltp2=" + std::to_string(f.ltp2) + " wid2=" + std::to_string(f.wid2) +
         " chk=" + std::to_string(f.chk1) + std::to_string(f.chk2) + std::to_string(f.chk3) +
         " scol=" + std::to_string(f.scol) + " sep=" + std::to_string(f.sep1) + "," +
         std::to_string(f.sep2) + " unt1=" + std::to_string(f.unt1) +
         " later=" + std::to_string(f.gapMarks) + std::to_string(f.exactCurves) +
         std::to_string(f.subtractHoles) + std::to_string(f.triangleTable) +
         std::to_string(static_cast<int>(f.figureFinding)) + " roomWidth=" +
         std::to_string(f.roomWidth) + " openingWidth=" + std::to_string(f.openingWidth) +
         " areaSchedule=" + std::to_string(f.areaSchedule);
}

// The n-th button of a radio group.
HWND RadioButton(const Scene& scene, const ui::RadioGroup& group, int32_t index) {
  // Matches only left and top, so a button whose width or height differs from the design is still
  // found.
  const ui::Bounds at = ClientBounds(group);
  ui::Bounds b = ui::win32::RadioButtonBounds(group, index);
  for (HWND child = GetWindow(scene.form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, scene.form, reinterpret_cast<POINT*>(&r), 2);
    // Adds the button's place within the group to the group's place, as WindowOf does.
    if (r.left == at.left + b.left && r.top == at.top + b.top) return child;
  }
  return nullptr;
}

// Selects a list entry as a click on it does.
void SelectEntry(const Scene& scene, int index) {
  // Sends a mouse down and up inside the entry, so the list itself selects it and notifies as for
  // a real click.
  HWND list = scene.window(*scene.dialog.ListBox1);
  // Assumes 16-pixel rows: entry 1 is clicked at (10, 21), entry 0 at (10, 5).
  const LPARAM at = MAKELPARAM(10, 16 * index + 5);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
}

class Win32UserTest : public SettingsDialogWin32Test,
                      public ::testing::WithParamInterface<UserCase> {};

TEST_P(Win32UserTest, KeysAndClicks) {
  const UserCase& c = GetParam();
  // Opens the dialog again with the case's start and two entries, replacing what SetUp opened.
  dialog.Open(c.start, {u"C=2 L=0 W=25", u"C=4 L=6 W=8"});
  for (const UserStep& step : c.steps) {
    // Each user step becomes one timer step. step and this are captured by value, since the loop
    // variable does not outlive the loop.
    steps.push_back([this, step](HWND form) {
      step(Scene{form, dialog,
                 [this, form](const ui::Control& control) { return WindowOf(form, control); }});
    });
  }
  // All of the case's steps have run by the time Show returns, or Show reports the steps left
  // undone.
  EXPECT_EQ(Show(), c.result);
  // After Cancel, the accepted fields must still equal the start, as UserCase.expected notes.
  EXPECT_EQ(FieldsText(dialog.AcceptedFields()), FieldsText(c.expected));
  if (c.result == ui::ModalResult::Ok) {
    EXPECT_EQ(dialog.RegisteredList(), c.expectedList);
  }
}

// The two entries Win32UserTest opens with; cases that change no entries expect both back.
const std::vector<std::u16string> kBothEntries = {u"C=2 L=0 W=25", u"C=4 L=6 W=8"};

INSTANTIATE_TEST_SUITE_P(
    Users, Win32UserTest,
    ::testing::Values(
        // Tab into the list: a focus frame, no selection; 削除← (Space on it) deletes nothing.
        UserCase{"tab_into_list_then_delete_button",
                 {},
                 {[](const Scene& s) {
                    // The list follows Button7 in the tab order.
                    SetFocus(s.window(*s.dialog.Button7));
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(GetFocus(), s.window(*s.dialog.ListBox1));
                    // Tabbing into the list gives it the focus without selecting an entry.
                    EXPECT_EQ(SendMessageW(GetFocus(), LB_GETCURSEL, 0, 0), LB_ERR);
                    SetFocus(s.window(*s.dialog.Button7));
                    // Space presses 削除←, which finds no selected entry to delete.
                    Press(VK_SPACE);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(s.dialog.RegisteredList().size(), 2u);
                    // OK stores the fields unchanged, since the case expects defaults.
                    AltY();
                  }},
                 ui::ModalResult::Ok,
                 {},
                 kBothEntries},
        UserCase{"delete_key_removes_the_selected_entry",
                 {},
                 {[](const Scene& s) {
                    // The selection must come first; the list then gets the focus, so Delete
                    // reaches it.
                    SelectEntry(s, 1);
                    SetFocus(s.window(*s.dialog.ListBox1));
                    Press(VK_DELETE);
                    // The first Delete removed the selection along with its entry, so this one
                    // removes nothing.
                    Press(VK_DELETE);  // nothing selected any more
                  },
                  [](const Scene&) { AltY(); }},
                 ui::ModalResult::Ok,
                 {},
                 {u"C=2 L=0 W=25"}},
        // Enter in the list recalls into the outline group; the dialog stays open.
        UserCase{"enter_in_list_recalls_into_outline",
                 {},
                 {[](const Scene& s) {
                    SelectEntry(s, 1);
                    SetFocus(s.window(*s.dialog.ListBox1));
                    // Enter in the list recalls the entry; it does not press OK.
                    Press(VK_RETURN);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(s.dialog.form.modalResult, ui::ModalResult::None);
                    // Colour index 4, from the recalled entry "C=4 L=6 W=8".
                    EXPECT_EQ(SendMessageW(s.window(*s.dialog.ComboBox1), CB_GETCURSEL, 0, 0), 4);
                    AltY();
                  }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) {
                   f.col1 = 4;
                   f.ltp1 = 6;
                   f.wid1 = 8;
                 }),
                 kBothEntries},
        // After ←参照 of the division group a double-click recalls there.
        UserCase{"double_click_follows_the_division_group",
                 {},
                 {[](const Scene& s) {
                    // Button6 (←参照 of the division group) makes later recalls go into the division
                    // settings.
                    SendMessageW(s.window(*s.dialog.Button6), BM_CLICK, 0, 0);
                    HWND list = s.window(*s.dialog.ListBox1);
                    // Entry 0, "C=2 L=0 W=25", which ends up in col2, ltp2 and wid2.
                    const LPARAM at = MAKELPARAM(10, 5);
                    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
                    SendMessageW(list, WM_LBUTTONUP, 0, at);
                    // Down, up, double-click, up: the order the system gives a real double-click.
                    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
                    SendMessageW(list, WM_LBUTTONUP, 0, at);
                  },
                  [](const Scene&) { AltY(); }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) {
                   f.col2 = 2;
                   f.ltp2 = 0;
                   f.wid2 = 25;
                 }),
                 kBothEntries},
        UserCase{"width_one_then_tab",
                 {},
                 {[](const Scene& s) {
                    SetFocus(s.window(*s.dialog.ComboBox3));
                    // The typed width replaces the one shown, so wid1 becomes 1.
                    Type(L'1');
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    // Tab leaves the editable box for ComboBox4, not for ComboBox3's own edit.
                    EXPECT_EQ(GetFocus(), s.window(*s.dialog.ComboBox4));
                    AltY();
                  }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) { f.wid1 = 1; }),
                 kBothEntries},
        UserCase{"width_five_then_enter",
                 {},
                 {[](const Scene& s) {
                   SetFocus(s.window(*s.dialog.ComboBox6));
                   Type(L'5');
                   // The one step ends the dialog, since Enter presses OK.
                   Press(VK_RETURN);
                 }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) { f.wid2 = 5; }),
                 kBothEntries},
        // ｍ2 chosen: Tab from the list lands on it; Space keeps it.
        UserCase{"tab_into_unit_group_lands_on_the_chosen_unit",
                 Changed([](TSettingsFields& f) { f.unt1 = 1; }),
                 {[](const Scene& s) {
                    SetFocus(s.window(*s.dialog.ListBox1));
                    // With ｍ2 chosen, the unit group's tab stop is on its second button.
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(GetFocus(), RadioButton(s, *s.dialog.RadioGroup1, 1));
                    // Space on the chosen button keeps unt1 at 1, and the next Tab reaches
                    // CheckBox4.
                    Press(VK_SPACE);
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(GetFocus(), s.window(*s.dialog.CheckBox4));
                    AltY();
                  }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) { f.unt1 = 1; }),
                 kBothEntries},
        // The swatch follows its check box in the tab order; Space opens the colour dialog.
        UserCase{"swatch_from_the_keyboard",
                 {},
                 {[](const Scene& s) {
                    SetFocus(s.window(*s.dialog.CheckBox3));
                    // LabelC, the swatch, comes right after CheckBox3.
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(GetFocus(), s.window(*s.dialog.LabelC));
                    // Space on the swatch asks the backend's colour dialog, which answers red.
                    Press(VK_SPACE);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(s.dialog.LabelC->color, 0x0000FF);
                    // Choosing a colour leaves the dialog open.
                    EXPECT_EQ(s.dialog.form.modalResult, ui::ModalResult::None);
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(GetFocus(), s.window(*s.dialog.Edit1));
                    // Enter in Edit1 presses OK and stores the new swatch colour.
                    Press(VK_RETURN);
                  }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) { f.scol = 0x0000FF; }),
                 kBothEntries},
        UserCase{"later_settings_row",
                 {},
                 {[](const Scene& s) {
                   // Clicking CheckBox4 clears gapMarks, which the default fields hold set.
                   // CheckBox6 and CheckBox7 set subtractHoles and triangleTable.
                   SendMessageW(s.window(*s.dialog.CheckBox4), BM_CLICK, 0, 0);
                   SendMessageW(s.window(*s.dialog.CheckBox6), BM_CLICK, 0, 0);
                   SendMessageW(s.window(*s.dialog.CheckBox7), BM_CLICK, 0, 0);
                   // The second button of the second radio group chooses FigureFinding::Faces.
                   SendMessageW(RadioButton(s, *s.dialog.RadioGroup2, 1), BM_CLICK, 0, 0);
                   AltY();
                 }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) {
                   f.gapMarks = false;
                   f.subtractHoles = true;
                   f.triangleTable = true;
                   f.figureFinding = FigureFinding::Faces;
                 }),
                 kBothEntries},
        UserCase{"later_settings_row_cancelled",
                 Changed([](TSettingsFields& f) { f.exactCurves = true; }),
                 {[](const Scene& s) {
                   SendMessageW(s.window(*s.dialog.CheckBox5), BM_CLICK, 0, 0);
                   SendMessageW(RadioButton(s, *s.dialog.RadioGroup2, 1), BM_CLICK, 0, 0);
                   // Esc cancels: both clicks are dropped and the start comes back unchanged.
                   Press(VK_ESCAPE);
                 }},
                 ui::ModalResult::Cancel,
                 Changed([](TSettingsFields& f) { f.exactCurves = true; }),
                 {}},
        // The area schedule and the smallest room width by keys; the opening width, which has
        // no control, goes back as it came.
        UserCase{"room_width_and_area_schedule_by_keys",
                 Changed([](TSettingsFields& f) { f.openingWidth = 1500; }),
                 {[](const Scene& s) {
                    SetFocus(s.window(*s.dialog.CheckBox7));
                    // CheckBox8 follows CheckBox7 in the tab order.
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(GetFocus(), s.window(*s.dialog.CheckBox8));
                    // Space sets the area schedule; Tab then lands on the first button of the
                    // second radio group.
                    Press(VK_SPACE);
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(GetFocus(), RadioButton(s, *s.dialog.RadioGroup2, 0));
                    Press(VK_TAB);
                  },
                  [](const Scene& s) {
                    EXPECT_EQ(GetFocus(), s.window(*s.dialog.Edit3));
                    // Selects all existing text, so the typed digits replace it.
                    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
                    for (wchar_t c : std::wstring(L"1200")) Type(c);
                  },
                  [](const Scene& s) {
                    // The typed text must not push anything over the buttons and check boxes.
                    ExpectNothingCovered(s.form, "Edit3 typed");
                    Press(VK_RETURN);
                  }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) {
                   f.openingWidth = 1500;
                   f.areaSchedule = true;
                   f.roomWidth = 1200;
                 }),
                 kBothEntries},
        UserCase{"room_width_beyond_its_range_and_cancelled_schedule",
                 Changed([](TSettingsFields& f) { f.areaSchedule = true; }),
                 {[](const Scene& s) {
                    SetFocus(s.window(*s.dialog.Edit3));
                    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
                    // 250000 lies beyond the range, and OK stores 100000. The click clears the
                    // check box that started set, so areaSchedule goes back to its default.
                    for (wchar_t c : std::wstring(L"250000")) Type(c);
                    SendMessageW(s.window(*s.dialog.CheckBox8), BM_CLICK, 0, 0);
                  },
                  [](const Scene&) { AltY(); }},
                 ui::ModalResult::Ok,
                 Changed([](TSettingsFields& f) { f.roomWidth = 100000; }),
                 kBothEntries},
        UserCase{"room_width_and_area_schedule_cancelled",
                 Changed([](TSettingsFields& f) {
                   f.roomWidth = 900;
                   f.areaSchedule = true;
                 }),
                 {[](const Scene& s) {
                    // The check box must show the start value before it is clicked.
                    EXPECT_EQ(SendMessageW(s.window(*s.dialog.CheckBox8), BM_GETCHECK, 0, 0),
                              BST_CHECKED);
                    SendMessageW(s.window(*s.dialog.CheckBox8), BM_CLICK, 0, 0);
                    SetFocus(s.window(*s.dialog.Edit3));
                    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
                    Type(L'5');
                    // Esc cancels, so neither the click nor the typed width reaches the fields.
                    Press(VK_ESCAPE);
                  }},
                 ui::ModalResult::Cancel,
                 Changed([](TSettingsFields& f) {
                   f.roomWidth = 900;
                   f.areaSchedule = true;
                 }),
                 {}}),
    [](const ::testing::TestParamInfo<UserCase>& info) { return info.param.name; });

struct PlaceCase {
  // The case name, printed by PrintTo and used as the test's name.
  const char* name;
  // The place the form is stored at before opening.
  int32_t left, top;
  // Where the window must open and what the form stores afterwards.
  int32_t expectedLeft, expectedTop;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.name;
}

class Win32PlaceTest : public SettingsDialogWin32Test,
                       public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Win32PlaceTest, OpensWhereItCanBeReached) {
  const PlaceCase& c = GetParam();
  // The expected places assume a single screen.
  ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  // Overrides the place that SetUp set.
  dialog.form.left = c.left;
  dialog.form.top = c.top;
  // Captures c by reference; GetParam's case outlives the dialog.
  steps.push_back([&](HWND form) {
    RECT outer{};
    GetWindowRect(form, &outer);
    EXPECT_EQ(outer.left, c.expectedLeft);
    EXPECT_EQ(outer.top, c.expectedTop);
    // Ends with OK, so the place the dialog opened at is stored back into the form.
    AltY();
  });
  ASSERT_EQ(Show(), ui::ModalResult::Ok);
  // The form stores the place it was moved to, not the one it was asked for.
  EXPECT_EQ(dialog.form.left, c.expectedLeft);
  EXPECT_EQ(dialog.form.top, c.expectedTop);
}

// A window off every screen, or above it, opens at (50, 50). One whose title bar still shows in
// part stays where it was asked to be.
INSTANTIATE_TEST_SUITE_P(
    Places, Win32PlaceTest,
    ::testing::Values(PlaceCase{"on_screen", 120, 80, 120, 80},
                      PlaceCase{"off_every_screen", 5000, 5000, 50, 50},
                      PlaceCase{"above_the_screen", 100, -2000, 50, 50},
                      PlaceCase{"title_bar_partly_visible", -300, 10, -300, 10}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// The system's colour dialog: OK gives the preselected colour back, Cancel leaves it alone.
void CALLBACK AnswerColourDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  // #32770 is the window class of standard system dialogs such as the colour dialog.
  HWND dialog = FindWindowW(L"#32770", nullptr);
  // Ticks before the dialog appears do nothing; the timer keeps trying.
  if (!dialog) return;
  // Stops its own timer through the id it was called with, so each timer answers only one dialog.
  KillTimer(nullptr, timer);
  // nextStep is reused as a flag here: 0 answers OK, anything else Cancel.
  PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(nextStep == 0 ? IDOK : IDCANCEL), 0);
}

TEST(ColourDialogWin32Test, OkKeepsThePreselectedColourAndCancelChangesNothing) {
  std::unique_ptr<ui::UiBackend> backend = ui::CreateUiBackend();
  ASSERT_NE(backend, nullptr);
  // Set before the dialog opens, because ChooseColor blocks until the timer has answered it.
  nextStep = 0;
  // The colour dialog's own modal loop dispatches this thread timer.
  SetTimer(nullptr, 0, 100, AnswerColourDialog);
  ui::Color colour = 0x123456;
  // OK reports a choice and returns the preselected colour unchanged.
  EXPECT_TRUE(backend->ChooseColor(colour));
  EXPECT_EQ(colour, 0x123456);
  // The next answer will be Cancel.
  nextStep = 1;
  SetTimer(nullptr, 0, 100, AnswerColourDialog);
  colour = 0x00FF00;
  // Cancel reports no choice and leaves the colour as it was.
  EXPECT_FALSE(backend->ChooseColor(colour));
  EXPECT_EQ(colour, 0x00FF00);
}

}  // namespace
}  // namespace qz58

// The dialog's controls as plain state. The dialog logic reads and writes these objects; a
// backend (Qt on Linux, Win32 on Windows) shows them as a real window, copies what the user
// does back into them and calls their click hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qz58::ui {

// A colour as 0x00BBGGRR: red in the lowest byte.
using Color = int32_t;

inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kMoneyGreen = 0xC0DCC0;  // RGB 192, 220, 192

// Position and size in pixels within the parent (the form's client area for top controls).
struct Bounds {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

enum class FontCharset { Default, ShiftJis };

struct FontSpec {
  std::u16string name;       // the family asked for; backends fall back when it is missing
  int32_t pixelHeight = 13;  // character height without internal leading
  FontCharset charset = FontCharset::Default;
};

enum class ControlKind {
  Panel,
  Button,
  Label,
  GroupBox,
  ComboBox,
  CheckBox,
  Edit,
  ListBox,
  RadioGroup
};

class Control {
 public:
  Control(ControlKind kind, std::u16string name, Control* parent, Bounds bounds)
      : parent(parent), bounds(bounds), kind_(kind), name_(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::u16string& Name() const { return name_; }

  // Runs the click hook, as a mouse click or a key that presses the control does.
  void Click() {
    if (onClick) onClick();
  }

  Control* parent;  // nullptr: the form's client area
  Bounds bounds;
  int32_t tabOrder = -1;           // place in the keyboard tab order; -1: not a tab stop
  std::unique_ptr<FontSpec> font;  // nullptr: the parent's font
  std::function<void()> onClick;

 private:
  ControlKind kind_;
  std::u16string name_;
};

class Panel : public Control {
 public:
  Panel(std::u16string name, Control* parent, Bounds bounds)
      : Control(ControlKind::Panel, std::move(name), parent, bounds) {}
  Color color = kMoneyGreen;
};

class Button : public Control {
 public:
  Button(std::u16string name, Control* parent, Bounds bounds)
      : Control(ControlKind::Button, std::move(name), parent, bounds) {}
  std::u16string caption;  // '&' marks the access key
  bool isDefault = false;  // Enter presses it
  bool isCancel = false;   // Esc presses it
};

enum class TextAlign { Left, Center };

// A label with a tab stop takes the keyboard focus; Space or Enter on it then runs its click
// hook, as a click does.
class Label : public Control {
 public:
  Label(std::u16string name, Control* parent, Bounds bounds)
      : Control(ControlKind::Label, std::move(name), parent, bounds) {}
  std::u16string caption;
  TextAlign align = TextAlign::Left;
  bool transparent = true;  // false: filled with `color`
  Color color = kWhite;
  bool handCursor = false;
};

class GroupBox : public Control {
 public:
  GroupBox(std::u16string name, Control* parent, Bounds bounds)
      : Control(ControlKind::GroupBox, std::move(name), parent, bounds) {}
  std::u16string caption;
};

// A list of texts with at most one selected; shared by combo boxes, list boxes and radio
// groups. An index outside the list selects nothing (-1).
class ItemList {
 public:
  const std::vector<std::u16string>& Items() const { return items_; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t ItemIndex() const { return itemIndex_; }
  // The selected item's text, empty when none is selected.
  std::u16string SelectedText() const;

  void SetItemIndex(int32_t index);
  void Clear();
  void Add(std::u16string item);
  // Removes one item; the selection moves to none.
  void Delete(int32_t index);

 private:
  std::vector<std::u16string> items_;
  int32_t itemIndex_ = -1;
};

enum class ComboStyle {
  DropDown,      // the user may type any text
  DropDownList,  // the user can only pick an item
};

class ComboBox : public Control {
 public:
  ComboBox(std::u16string name, Control* parent, Bounds bounds, ComboStyle style)
      : Control(ControlKind::ComboBox, std::move(name), parent, bounds), style_(style) {}
  ComboStyle Style() const { return style_; }

  const ItemList& List() const { return list_; }
  int32_t ItemIndex() const { return list_.ItemIndex(); }
  // The edit text of a DropDown box; the selected item of a DropDownList box.
  std::u16string Text() const;

  void Clear();
  void AddItem(std::u16string item) { list_.Add(std::move(item)); }
  // Selecting an item puts its text into a DropDown box's edit text; selecting none
  // leaves the edit text as it is.
  void SetItemIndex(int32_t index);
  // A DropDownList box selects the item of that text, or none.
  void SetText(std::u16string text);

  bool imeEnabled = true;

 private:
  ComboStyle style_;
  ItemList list_;
  std::u16string editText_;
};

class CheckBox : public Control {
 public:
  CheckBox(std::u16string name, Control* parent, Bounds bounds)
      : Control(ControlKind::CheckBox, std::move(name), parent, bounds) {}
  std::u16string caption;
  bool checked = false;
};

class Edit : public Control {
 public:
  Edit(std::u16string name, Control* parent, Bounds bounds)
      : Control(ControlKind::Edit, std::move(name), parent, bounds) {}
  std::u16string text;
  bool imeEnabled = true;
};

// The list's selection is what the user selected, not the row that merely has the focus
// frame: a list the user tabbed into, or whose entry was deselected, selects nothing.
class ListBox : public Control {
 public:
  ListBox(std::u16string name, Control* parent, Bounds bounds)
      : Control(ControlKind::ListBox, std::move(name), parent, bounds) {}
  ItemList list;
  std::function<void()> onActivate;   // Enter on the list, or a double-click on an entry
  std::function<void()> onDeleteKey;  // the Delete key on the list

  void Activate() {
    if (onActivate) onActivate();
  }
  void DeleteKey() {
    if (onDeleteKey) onDeleteKey();
  }
};

class RadioGroup : public Control {
 public:
  RadioGroup(std::u16string name, Control* parent, Bounds bounds)
      : Control(ControlKind::RadioGroup, std::move(name), parent, bounds) {}
  std::u16string caption;
  int32_t columns = 1;
  ItemList list;
};

}  // namespace qz58::ui

#include "app/dialog/SettingsWindow.h"

#include <array>
#include <memory>
#include <string>

#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

using ui::Bounds;
using ui::Control;
using ui::Form;
using ui::GroupBox;

// A control with a caption: a label, a button, a check box or a group box.
template <class T>
T* AddCaptioned(Form& form, std::u16string name, Control* parent, Bounds bounds,
                std::u16string caption) {
  T* control = form.Add<T>(std::move(name), parent, bounds);
  control->caption = std::move(caption);
  return control;
}

// Boxes that take indices and numbers only: the input method editor is off.
ui::ComboBox* AddComboBox(Form& form, std::u16string name, Control* parent, Bounds bounds,
                          ui::ComboStyle style) {
  ui::ComboBox* box = form.Add<ui::ComboBox>(std::move(name), parent, bounds, style);
  box->imeEnabled = false;
  return box;
}

ui::Edit* AddEdit(Form& form, std::u16string name, Control* parent, Bounds bounds) {
  ui::Edit* edit = form.Add<ui::Edit>(std::move(name), parent, bounds);
  edit->imeEnabled = false;
  return edit;
}

// One line group's rows inside its group box: colour, line type, width, each a caption and
// a box. Controls are numbered from `first` (Label1/ComboBox1 or Label4/ComboBox4).
void AddLineGroup(Form& form, GroupBox* box, int32_t first, std::array<ui::Label**, 3> labels,
                  std::array<ui::ComboBox**, 3> boxes) {
  static constexpr const char16_t* kCaptions[] = {u"線色", u"線種", u"線幅"};
  static constexpr ui::ComboStyle kStyles[] = {
      ui::ComboStyle::DropDownList, ui::ComboStyle::DropDownList, ui::ComboStyle::DropDown};
  for (int32_t row = 0; row < 3; ++row) {
    const int32_t top = 24 + 24 * row;
    const std::u16string number = IntToText(first + row);
    *labels[row] =
        AddCaptioned<ui::Label>(form, u"Label" + number, box, {15, top, 36, 16}, kCaptions[row]);
    *boxes[row] = AddComboBox(form, u"ComboBox" + number, box, {55, top, 129, 24}, kStyles[row]);
  }
}

// The row of later settings lies between the unit group and the message line; the window and
// the upper panel are that much taller than the classic layout, the rest keeps its place.
constexpr int32_t kLaterRowHeight = 60;
constexpr int32_t kLaterRowTop = 350;

}  // namespace

SettingsWindow::SettingsWindow() {
  form.caption = u"qz58 - 多角形面積重心２";
  form.clientWidth = 429;
  form.clientHeight = 406 + kLaterRowHeight;
  form.color = ui::kMoneyGreen;
  form.font = ui::FontSpec{u"Tahoma", 13, ui::FontCharset::Default};

  Panel2 = form.Add<ui::Panel>(u"Panel2", nullptr, Bounds{0, 365 + kLaterRowHeight, 429, 41});
  Button1 = AddCaptioned<ui::Button>(form, u"Button1", Panel2, {4, 4, 85, 35}, u"ＯＫ (&Y)");
  Button1->isDefault = true;
  Button2 =
      AddCaptioned<ui::Button>(form, u"Button2", Panel2, {100, 4, 130, 35}, u"キャンセル (&N)");
  Button2->isCancel = true;

  Panel1 = form.Add<ui::Panel>(u"Panel1", nullptr, Bounds{0, 0, 429, 365 + kLaterRowHeight});
  LabelM =
      AddCaptioned<ui::Label>(form, u"LabelM", Panel1, {1, 348 + kLaterRowHeight, 427, 16}, u"");
  LabelM->align = ui::TextAlign::Center;

  // The two line groups share one layout inside their group boxes.
  GroupBox1 = AddCaptioned<ui::GroupBox>(form, u"GroupBox1", Panel1, {8, 8, 193, 102}, u"輪郭線");
  AddLineGroup(form, GroupBox1, 1, {&Label1, &Label2, &Label3},
               {&ComboBox1, &ComboBox2, &ComboBox3});
  GroupBox2 = AddCaptioned<ui::GroupBox>(form, u"GroupBox2", Panel1, {8, 116, 193, 102}, u"分割線");
  AddLineGroup(form, GroupBox2, 4, {&Label4, &Label5, &Label6},
               {&ComboBox4, &ComboBox5, &ComboBox6});

  CheckBox1 = AddCaptioned<ui::CheckBox>(form, u"CheckBox1", Panel1, {8, 227, 265, 17},
                                         u"分割三角形の分割線を作図しない");
  CheckBox2 = AddCaptioned<ui::CheckBox>(form, u"CheckBox2", Panel1, {8, 251, 265, 17},
                                         u"分割三角形の重心を作図しない");
  CheckBox3 = AddCaptioned<ui::CheckBox>(form, u"CheckBox3", Panel1, {8, 273, 265, 17},
                                         u"ソリッド図形で塗り潰す");

  Label7 = AddCaptioned<ui::Label>(form, u"Label7", Panel1, {24, 295, 99, 16}, u"線色（任意色）：");
  LabelC = AddCaptioned<ui::Label>(form, u"LabelC", Panel1, {136, 296, 56, 16}, u"[　　 ]");
  LabelC->transparent = false;
  LabelC->color = ui::kWhite;
  LabelC->handCursor = true;
  LabelC->font =
      std::make_unique<ui::FontSpec>(ui::FontSpec{u"ＭＳ ゴシック", 16, ui::FontCharset::ShiftJis});

  Label8 = AddCaptioned<ui::Label>(form, u"Label8", Panel1, {6, 324, 93, 16}, u"分割数　全円：");
  Edit1 = AddEdit(form, u"Edit1", Panel1, {110, 321, 60, 24});
  Label9 = AddCaptioned<ui::Label>(form, u"Label9", Panel1, {180, 324, 38, 16}, u"円弧：");
  Edit2 = AddEdit(form, u"Edit2", Panel1, {229, 321, 60, 24});

  Button3 = AddCaptioned<ui::Button>(form, u"Button3", Panel1, {216, 40, 73, 31}, u"→登録");
  Button4 = AddCaptioned<ui::Button>(form, u"Button4", Panel1, {216, 77, 73, 31}, u"←参照");
  Button5 = AddCaptioned<ui::Button>(form, u"Button5", Panel1, {216, 151, 73, 31}, u"→登録");
  Button6 = AddCaptioned<ui::Button>(form, u"Button6", Panel1, {216, 188, 73, 31}, u"←参照");
  Button7 = AddCaptioned<ui::Button>(form, u"Button7", Panel1, {216, 266, 73, 31}, u"削除←");

  ListBox1 = form.Add<ui::ListBox>(u"ListBox1", Panel1, Bounds{295, 11, 129, 286});

  RadioGroup1 = form.Add<ui::RadioGroup>(u"RadioGroup1", Panel1, Bounds{295, 303, 129, 45});
  RadioGroup1->caption = u"面積の単位";
  RadioGroup1->columns = 2;
  RadioGroup1->list.Add(u"mm2");
  RadioGroup1->list.Add(u"ｍ2");
  RadioGroup1->list.SetItemIndex(0);

  // The later settings: each control as wide as its caption needs on the window system at
  // hand, in columns left to right (see ui::CaptionFlow); the widths below are the
  // designed ones, which the backend replaces with the measured ones.
  CheckBox4 = AddCaptioned<ui::CheckBox>(form, u"CheckBox4", Panel1, {8, kLaterRowTop, 140, 17},
                                         u"開放端に印を付ける");
  CheckBox5 = AddCaptioned<ui::CheckBox>(form, u"CheckBox5", Panel1, {8, kLaterRowTop, 140, 17},
                                         u"曲線を正確に計算");
  CheckBox6 = AddCaptioned<ui::CheckBox>(form, u"CheckBox6", Panel1, {8, kLaterRowTop, 163, 17},
                                         u"内側の図形を差し引く");
  CheckBox7 = AddCaptioned<ui::CheckBox>(form, u"CheckBox7", Panel1, {8, kLaterRowTop, 163, 17},
                                         u"三斜求積表を作図する");
  RadioGroup2 = form.Add<ui::RadioGroup>(u"RadioGroup2", Panel1, Bounds{8, kLaterRowTop, 108, 58});
  RadioGroup2->caption = u"図形の検出";
  RadioGroup2->columns = 1;
  RadioGroup2->list.Add(u"端点をつなぐ");
  RadioGroup2->list.Add(u"面を探す");
  RadioGroup2->list.SetItemIndex(0);
  Label10 =
      AddCaptioned<ui::Label>(form, u"Label10", Panel1, {8, kLaterRowTop, 110, 16}, u"部屋の最小幅 mm：");
  Edit3 = AddEdit(form, u"Edit3", Panel1, {8, kLaterRowTop, 60, 24});
  Label11 = AddCaptioned<ui::Label>(form, u"Label11", Panel1, {8, kLaterRowTop, 110, 16},
                                    u"閉じる開口の最大幅 mm：");
  Edit4 = AddEdit(form, u"Edit4", Panel1, {8, kLaterRowTop, 60, 24});
  CheckBox8 = AddCaptioned<ui::CheckBox>(form, u"CheckBox8", Panel1, {8, kLaterRowTop, 130, 17},
                                         u"面積表を作図する");

  // Columns: the chain's gap marks and exact curves; holes and the two tables; how figures
  // are found; the faces' sizes (the smallest room, the widest opening closed).
  ui::CaptionFlow later;
  later.parent = Panel1;
  later.area = {8, kLaterRowTop, 416, kLaterRowHeight - 2};
  later.columns = {{{CheckBox4}, {CheckBox5}},
                   {{CheckBox6}, {CheckBox7}, {CheckBox8}},
                   {{RadioGroup2}},
                   {{Label10, Edit3}, {Label11, Edit4}}};
  form.captionFlows.push_back(std::move(later));

  // The colour swatch is a tab stop after its check box, so that the solid colour can be
  // picked without a mouse.
  Control* tabOrder[] = {ComboBox1,   ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6,
                         CheckBox1,   CheckBox2, CheckBox3, LabelC,    Edit1,     Edit2,
                         Button3,     Button4,   Button5,   Button6,   Button7,   ListBox1,
                         RadioGroup1, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8,
                         RadioGroup2, Edit3,     Edit4,     Button1,   Button2};
  int32_t place = 0;
  for (Control* stop : tabOrder) stop->tabOrder = place++;
}

}  // namespace qz58

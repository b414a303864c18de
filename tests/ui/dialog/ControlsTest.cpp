// The control model's own rules, which the dialog relies on: selections outside a list
// select nothing, deleting clears the selection, a combo box's text follows its style, and
// the form finds its default and cancel buttons and its tab order.
#include <gtest/gtest.h>

#include "app/dialog/SettingsWindow.h"
#include "platform/ui/Form.h"

namespace qz58::ui {
namespace {

TEST(ItemList, SelectionOutsideTheListSelectsNothing) {
  ItemList list;
  list.Add(u"a");
  list.Add(u"b");
  for (int32_t index : {-5, -1, 2, 100}) {
    list.SetItemIndex(1);
    list.SetItemIndex(index);
    EXPECT_EQ(list.ItemIndex(), -1) << index;
    EXPECT_EQ(list.SelectedText(), u"");
  }
  list.SetItemIndex(0);
  EXPECT_EQ(list.SelectedText(), u"a");
  list.Delete(7);  // no such item: nothing changes
  EXPECT_EQ(list.ItemIndex(), 0);
  list.Delete(0);
  EXPECT_EQ(list.Items(), std::vector<std::u16string>{u"b"});
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(ComboBox, TextFollowsTheStyle) {
  Form form;
  ComboBox* pick = form.Add<ComboBox>(u"pick", nullptr, Bounds{}, ComboStyle::DropDownList);
  ComboBox* typed = form.Add<ComboBox>(u"typed", nullptr, Bounds{}, ComboStyle::DropDown);
  for (ComboBox* box : {pick, typed}) {
    box->AddItem(u"");
    box->AddItem(u"10");
  }
  pick->SetItemIndex(1);
  EXPECT_EQ(pick->Text(), u"10");
  pick->SetText(u"abc");  // a pick box cannot hold a text outside its list
  EXPECT_EQ(pick->ItemIndex(), -1);
  EXPECT_EQ(pick->Text(), u"");

  typed->SetText(u"abc");
  EXPECT_EQ(typed->ItemIndex(), -1);
  EXPECT_EQ(typed->Text(), u"abc");
  typed->SetItemIndex(1);
  EXPECT_EQ(typed->Text(), u"10");
  typed->SetText(u"10");
  EXPECT_EQ(typed->ItemIndex(), 1);
}

// The settings window's keyboard order and its Enter and Esc buttons.
TEST(SettingsWindow, TabOrderAndButtons) {
  SettingsWindow window;
  std::u16string order;
  for (const Control* stop : window.form.TabOrder()) order += stop->Name() + u" ";
  EXPECT_EQ(order,
            u"ComboBox1 ComboBox2 ComboBox3 ComboBox4 ComboBox5 ComboBox6 CheckBox1 CheckBox2 "
            u"CheckBox3 LabelC Edit1 Edit2 Button3 Button4 Button5 Button6 Button7 ListBox1 "
            u"RadioGroup1 CheckBox4 CheckBox5 CheckBox6 CheckBox7 CheckBox8 RadioGroup2 Edit3 Edit4 "
            u"Button1 Button2 ");
  EXPECT_EQ(window.form.DefaultButton(), window.Button1);
  EXPECT_EQ(window.form.CancelButton(), window.Button2);
  EXPECT_EQ(window.form.clientWidth, 429);
  // The classic 406 and the row of later settings, 60 high before the backend measures it.
  EXPECT_EQ(window.form.clientHeight, 466);
  EXPECT_EQ(window.form.color, 0xC0DCC0);  // RGB 192, 220, 192
  // Every control's parent comes before it, so a backend can create them in order.
  for (size_t i = 0; i < window.form.Controls().size(); ++i) {
    const Control* parent = window.form.Controls()[i]->parent;
    if (!parent) continue;
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || window.form.Controls()[j].get() == parent;
    EXPECT_TRUE(seen) << i;
  }
}

}  // namespace
}  // namespace qz58::ui

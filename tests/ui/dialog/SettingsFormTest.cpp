// The dialog's behaviour on the control model: what opening shows, what the buttons do to
// the registered list and the boxes, and what OK makes of the controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "app/dialog/SettingsForm.h"

namespace qz58 {
namespace {

using testing::FieldsText;
using testing::ScriptedBackend;

// ---- Opening ---------------------------------------------------------------------------

TSettingsFields Defaults() {
  // The "defaults" case expects index 0 in every index box and empty width texts when opened with
  // these value-initialised fields.
  return TSettingsFields{};
}

// Starts from value-initialised fields and applies one change, so each case names only the fields
// it differs in; StartWith does the same from Start().
TSettingsFields With(std::function<void(TSettingsFields&)> change) {
  TSettingsFields fields;
  change(fields);
  return fields;
}

// One opening case: the fields handed to Open and what the six combo boxes must show afterwards.
struct OpeningCase {
  const char* name;
  TSettingsFields settings;
  // What the two line groups show: colour index, line-type index, width text.
  int32_t colour1, lineType1;
  std::u16string width1;
  int32_t colour2, lineType2;
  std::u16string width2;
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const OpeningCase& c, std::ostream* out) {
  *out << c.name;
}

class OpeningTest : public ::testing::TestWithParam<OpeningCase> {};

// Opens with an empty registered list and checks each of the six boxes. Colour and line type are
// checked by selected index, width by its text, since a width can be typed freely. The item counts
// fix the valid ranges: 0 to 265 for colours, 0 to 50 for ComboBox5's line types, and 12 listed
// widths.
TEST_P(OpeningTest, ShowsTheSettings) {
  const OpeningCase& c = GetParam();
  ScriptedBackend backend;
  SettingsForm dialog(backend);
  dialog.Open(c.settings, {});
  EXPECT_EQ(dialog.ComboBox1->ItemIndex(), c.colour1);
  EXPECT_EQ(dialog.ComboBox2->ItemIndex(), c.lineType1);
  EXPECT_EQ(dialog.ComboBox3->Text(), c.width1);
  EXPECT_EQ(dialog.ComboBox4->ItemIndex(), c.colour2);
  EXPECT_EQ(dialog.ComboBox5->ItemIndex(), c.lineType2);
  EXPECT_EQ(dialog.ComboBox6->Text(), c.width2);
  EXPECT_EQ(dialog.ComboBox1->List().Count(), 266);
  EXPECT_EQ(dialog.ComboBox5->List().Count(), 51);
  EXPECT_EQ(dialog.ComboBox6->List().Count(), 12);
}

// The fourth argument names each instantiated test after its case instead of a running number.
INSTANTIATE_TEST_SUITE_P(
    Settings, OpeningTest,
    ::testing::Values(OpeningCase{"defaults", Defaults(), 0, 0, u"", 0, 0, u""},
                      OpeningCase{"last_items", With([](TSettingsFields& f) {
                                    // 265 and 50 are the last indices of the 266 colours and 51
                                    // line types; a width of 0 shows as the text "0", not as an
                                    // empty box.
                                    f.col1 = 265;
                                    f.ltp1 = 50;
                                    f.wid1 = 0;
                                    f.col2 = 9;
                                    f.ltp2 = 19;
                                    f.wid2 = 30000;
                                  }),
                                  265, 50, u"0", 9, 19, u"30000"},
                      // Indices past either end select nothing; so does a negative width's text.
                      OpeningCase{"out_of_range", With([](TSettingsFields& f) {
                                    // 266 and 51 are one past each list's end, -1 and -7 lie below
                                    // its start; both negative widths show an empty text.
                                    f.col1 = 266;
                                    f.ltp1 = 51;
                                    f.wid1 = -5;
                                    f.col2 = -1;
                                    f.ltp2 = -7;
                                    f.wid2 = -1;
                                  }),
                                  -1, -1, u"", -1, -1, u""},
                      OpeningCase{"list_width", With([](TSettingsFields& f) { f.wid1 = 25; }), 0, 0,
                                  u"25", 0, 0, u""}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

TEST(SettingsFormOpening, ShowsTheOtherSettingsAndTheList) {
  ScriptedBackend backend;
  SettingsForm dialog(backend);
  // Set before Open so the test proves that opening clears the message caption.
  dialog.LabelM->caption = u"old message";
  const TSettingsFields settings = With([](TSettingsFields& f) {
    f.chk1 = true;
    f.chk3 = true;
    // scol becomes the swatch colour of LabelC, sep1 and sep2 become decimal text in Edit1 and
    // Edit2, and unt1 selects RadioGroup1's item.
    f.scol = 0x123456;
    f.sep1 = 3600;
    f.sep2 = 3;
    f.unt1 = 1;
  });
  // The empty second entry shows that empty strings are kept as list entries, not dropped on
  // opening.
  dialog.Open(settings, {u"C=1 L=2 W=3", u""});
  EXPECT_TRUE(dialog.CheckBox1->checked);
  EXPECT_FALSE(dialog.CheckBox2->checked);
  EXPECT_TRUE(dialog.CheckBox3->checked);
  EXPECT_EQ(dialog.LabelC->color, 0x123456);
  EXPECT_EQ(dialog.Edit1->text, u"3600");
  EXPECT_EQ(dialog.Edit2->text, u"3");
  EXPECT_EQ(dialog.RadioGroup1->list.ItemIndex(), 1);
  EXPECT_EQ(dialog.LabelM->caption, u"");
  EXPECT_EQ(dialog.ListBox1->list.Items(), (std::vector<std::u16string>{u"C=1 L=2 W=3", u""}));
  // Open leaves no entry selected, so recall and delete do nothing until the user picks one, as
  // the flow cases show.
  EXPECT_EQ(dialog.ListBox1->list.ItemIndex(), -1);
}

// OK right after opening gives back what was shown; indices no box can show come back as
// -1 and a negative width as -1.
TEST(SettingsFormOpening, OkWithoutChangeKeepsTheSettings) {
  // Every value here lies inside what its box can show, so OK must hand all of them back
  // unchanged.
  const TSettingsFields inRange = With([](TSettingsFields& f) {
    f.col1 = 12;
    f.ltp1 = 33;
    f.wid1 = 7;
    f.col2 = 1;
    f.ltp2 = 2;
    f.wid2 = 0;
    f.chk2 = true;
    f.scol = 0xFFFFFF;
    f.sep1 = 36;
    f.sep2 = 5;
    f.unt1 = 1;
  });
  // Three fields pushed out of range: 999 past the last colour, -3 below the first line type, -9 a
  // negative width.
  TSettingsFields outOfRange = inRange;
  outOfRange.col1 = 999;
  outOfRange.ltp2 = -3;
  outOfRange.wid1 = -9;
  TSettingsFields expected = inRange;
  expected.col1 = -1;
  expected.ltp2 = -1;
  expected.wid1 = -1;

  // Each pair gets a fresh backend and dialog, so the second run carries no state from the first.
  for (const auto& [given, want] : {std::pair{inRange, inRange}, {outOfRange, expected}}) {
    ScriptedBackend backend;
    SettingsForm dialog(backend);
    dialog.Open(given, {});
    // Button1 is the OK button: it must set the modal result to Ok before AcceptedFields is read.
    dialog.Button1->Click();
    EXPECT_EQ(dialog.form.modalResult, ui::ModalResult::Ok);
    EXPECT_EQ(FieldsText(dialog.AcceptedFields()), FieldsText(want));
  }
}

// ---- The user's steps ------------------------------------------------------------------

// One thing the user does, addressed by control name so that the wiring is tested too.
using Step = std::function<void(ui::Form&)>;

// Finds a control by name and checks its kind with dynamic_cast; a wrong name or kind records a
// non-fatal failure and returns null. The name is narrowed one code unit at a time for the
// message, which suits the ASCII control names used here.
template <class T>
T* Named(ui::Form& form, const std::u16string& name) {
  T* control = dynamic_cast<T*>(form.Find(name));
  if (!control)
    ADD_FAILURE() << "no control of that kind named " << std::string(name.begin(), name.end());
  return control;
}

// Selects by index, as choosing from the drop-down would; Type sets free text, the only way to
// reach widths outside the box's list.
Step Pick(std::u16string box, int32_t index) {
  return [=](ui::Form& form) { Named<ui::ComboBox>(form, box)->SetItemIndex(index); };
}
Step Type(std::u16string box, std::u16string text) {
  return [=](ui::Form& form) { Named<ui::ComboBox>(form, box)->SetText(text); };
}
// For the plain edit boxes Edit1 to Edit4, whose text OK reads and clamps.
Step TypeEdit(std::u16string edit, std::u16string text) {
  return [=](ui::Form& form) { Named<ui::Edit>(form, edit)->text = text; };
}
// Sets the list's selection directly; the empty_list case uses index 0 on an empty list and
// expects nothing to change afterwards.
Step SelectEntry(int32_t index) {
  return [=](ui::Form& form) { Named<ui::ListBox>(form, u"ListBox1")->list.SetItemIndex(index); };
}
// Tick and Untick set the state directly rather than clicking, so only the stored value on OK is
// under test.
Step Tick(std::u16string box) {
  return [=](ui::Form& form) { Named<ui::CheckBox>(form, box)->checked = true; };
}
Step Untick(std::u16string box) {
  return [=](ui::Form& form) { Named<ui::CheckBox>(form, box)->checked = false; };
}
// Enter in the list or a double-click on it.
Step ActivateList() {
  // Recalls the selected entry into the group whose list button was used last, the outline group
  // by default, as the list_enter cases show.
  return [](ui::Form& form) { Named<ui::ListBox>(form, u"ListBox1")->Activate(); };
}
// Removes the selected entry like Button7 and leaves no selection, so a second press does nothing.
Step DeleteKeyInList() {
  return [](ui::Form& form) { Named<ui::ListBox>(form, u"ListBox1")->DeleteKey(); };
}
// RadioGroup2 index 0 means joining chain ends and index 1 means finding faces, stored as
// figureFinding.
Step ChooseFinding(int32_t index) {
  return [=](ui::Form& form) {
    Named<ui::RadioGroup>(form, u"RadioGroup2")->list.SetItemIndex(index);
  };
}
// RadioGroup1's index is stored as unt1.
Step ChooseUnit(int32_t index) {
  return [=](ui::Form& form) {
    Named<ui::RadioGroup>(form, u"RadioGroup1")->list.SetItemIndex(index);
  };
}
// Looks the button up by name without a kind check, since every name passed here is a button.
Step Press(std::u16string button) {
  return [=](ui::Form& form) { form.Find(button)->Click(); };
}

// One user session: fields and list to open with, steps run in order, what OK then stores, and the
// registered list before OK.
struct FlowCase {
  const char* name;
  TSettingsFields start;
  std::vector<std::u16string> list;
  std::vector<Step> steps;
  TSettingsFields expected;  // what OK stores after the steps
  std::vector<std::u16string> expectedList;
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const FlowCase& c, std::ostream* out) {
  *out << c.name;
}

class FlowTest : public ::testing::TestWithParam<FlowCase> {};

// Checks the list before ending and that no step on its own closes the dialog (result still None).
// Then Enter through the default button must give Ok and the expected fields.
TEST_P(FlowTest, OkStoresTheControls) {
  const FlowCase& c = GetParam();
  ScriptedBackend backend;
  SettingsForm dialog(backend);
  dialog.Open(c.start, c.list);
  for (const Step& step : c.steps) step(dialog.form);
  EXPECT_EQ(dialog.RegisteredList(), c.expectedList);
  EXPECT_EQ(dialog.form.modalResult, ui::ModalResult::None);
  dialog.form.DefaultButton()->Click();  // Enter
  EXPECT_EQ(dialog.form.modalResult, ui::ModalResult::Ok);
  EXPECT_EQ(FieldsText(dialog.AcceptedFields()), FieldsText(c.expected));
}

// Distinct non-zero values in each group, so a recall or register shows plainly which group it
// read or wrote.
TSettingsFields Start() {
  return With([](TSettingsFields& f) {
    f.col1 = 1;
    f.ltp1 = 1;
    f.wid1 = 10;
    f.col2 = 2;
    f.ltp2 = 2;
    f.wid2 = 20;
  });
}

TSettingsFields StartWith(std::function<void(TSettingsFields&)> change) {
  TSettingsFields fields = Start();
  change(fields);
  return fields;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FlowTest,
    ::testing::Values(
        FlowCase{"nothing_changed", Start(), {}, {}, Start(), {}},
        // SXF-1, ランダム線2 and an empty width make "C=10 L=11 W="; recalled over other
        // values it brings back the same boxes, and the empty width stores -1.
        FlowCase{"register_then_recall_empty_width",
                 Start(),
                 {},
                 {Pick(u"ComboBox1", 10), Pick(u"ComboBox2", 11), Type(u"ComboBox3", u""),
                  Press(u"Button3"), Pick(u"ComboBox1", 0), Pick(u"ComboBox2", 0),
                  Type(u"ComboBox3", u"50"), SelectEntry(0), Press(u"Button4")},
                 StartWith([](TSettingsFields& f) {
                   // Picking 10, 11 and an empty width then Button3 registers "C=10 L=11 W=".
                   // After the boxes are changed to 0, 0, "50", Button4 on entry 0 brings back 10,
                   // 11 and the empty text, which OK stores as -1.
                   f.col1 = 10;
                   f.ltp1 = 11;
                   f.wid1 = -1;
                 }),
                 {u"C=10 L=11 W="}},
        FlowCase{"outline_entry_recalled_into_division_group",
                 Start(),
                 {},
                 {Pick(u"ComboBox1", 2), Pick(u"ComboBox2", 3), Type(u"ComboBox3", u"25"),
                  Press(u"Button3"), SelectEntry(0), Press(u"Button6")},
                 StartWith([](TSettingsFields& f) {
                   // An entry registered from the outline group and recalled with Button6 fills
                   // the division group, so both groups end as 2, 3, 25.
                   f.col1 = f.col2 = 2;
                   f.ltp1 = f.ltp2 = 3;
                   f.wid1 = f.wid2 = 25;
                 }),
                 {u"C=2 L=3 W=25"}},
        FlowCase{"division_group_registered_at_the_end",
                 Start(),
                 {u"C=0 L=0 W="},
                 {Pick(u"ComboBox4", 265), Pick(u"ComboBox5", 50), Type(u"ComboBox6", u"100"),
                  SelectEntry(0), Press(u"Button5")},
                 StartWith([](TSettingsFields& f) {
                   // Button5 appends the division group's entry at the list's end even though
                   // entry 0 is selected.
                   f.col2 = 265;
                   f.ltp2 = 50;
                   f.wid2 = 100;
                 }),
                 {u"C=0 L=0 W=", u"C=265 L=50 W=100"}},
        // A box without a selection registers as -1; duplicates are kept.
        FlowCase{"register_no_selection_twice",
                 StartWith([](TSettingsFields& f) { f.col1 = 999; }),
                 {},
                 {Press(u"Button3"), Press(u"Button3")},
                 StartWith([](TSettingsFields& f) { f.col1 = -1; }),
                 {u"C=-1 L=1 W=10", u"C=-1 L=1 W=10"}},
        FlowCase{"recall_word_width_stores_zero",
                 Start(),
                 {u"C=3 L=5 W=abc"},
                 {SelectEntry(0), Press(u"Button4")},
                 StartWith([](TSettingsFields& f) {
                   // The width box receives the text "abc", which OK reads as 0 because it is
                   // neither empty nor a number.
                   f.col1 = 3;
                   f.ltp1 = 5;
                   f.wid1 = 0;
                 }),
                 {u"C=3 L=5 W=abc"}},
        FlowCase{"recall_without_markers",
                 Start(),
                 {u"C=3"},
                 {SelectEntry(0), Press(u"Button6")},
                 StartWith([](TSettingsFields& f) {
                   // An entry lacking the L= and W= markers recalls as 0, 0 and an empty width,
                   // even though it starts with C=3.
                   f.col2 = 0;
                   f.ltp2 = 0;
                   f.wid2 = -1;
                 }),
                 {u"C=3"}},
        FlowCase{"recall_colour_out_of_range_stores_minus_one",
                 Start(),
                 {u"C=999 L=0 W=10"},
                 {SelectEntry(0), Press(u"Button4")},
                 StartWith([](TSettingsFields& f) {
                   // Colour 999 cannot be selected, so OK stores -1; line type 0 and width 10 come
                   // back as written.
                   f.col1 = -1;
                   f.ltp1 = 0;
                   f.wid1 = 10;
                 }),
                 {u"C=999 L=0 W=10"}},
        FlowCase{"recall_empty_entry",
                 Start(),
                 {u"", u"C=4 L=4 W=4"},
                 {SelectEntry(0), Press(u"Button4")},
                 StartWith([](TSettingsFields& f) {
                   // An empty entry recalls as index 0 in both boxes and an empty width, which OK
                   // stores as -1.
                   f.col1 = 0;
                   f.ltp1 = 0;
                   f.wid1 = -1;
                 }),
                 {u"", u"C=4 L=4 W=4"}},
        FlowCase{"no_selection_recall_and_delete_do_nothing",
                 Start(),
                 {u"C=3 L=5 W=abc", u"C=4 L=4 W=4"},
                 {Press(u"Button4"), Press(u"Button6"), Press(u"Button7")},
                 Start(),
                 {u"C=3 L=5 W=abc", u"C=4 L=4 W=4"}},
        FlowCase{"empty_list_buttons_do_nothing",
                 Start(),
                 {},
                 {SelectEntry(0), Press(u"Button4"), Press(u"Button6"), Press(u"Button7")},
                 Start(),
                 {}},
        // Deleting leaves no selection, so a second press does nothing.
        FlowCase{"delete_selected_once",
                 Start(),
                 {u"a", u"b", u"c"},
                 {SelectEntry(1), Press(u"Button7"), Press(u"Button7")},
                 Start(),
                 {u"a", u"c"}},
        FlowCase{"chords_clamped_low_and_high",
                 Start(),
                 {},
                 {TypeEdit(u"Edit1", u"2"), TypeEdit(u"Edit2", u"10000")},
                 StartWith([](TSettingsFields& f) {
                   // Chord counts are kept within 3 to 3600: "2" rises to 3 and "10000" falls to
                   // 3600.
                   f.sep1 = 3;
                   f.sep2 = 3600;
                 }),
                 {}},
        FlowCase{"chords_not_numbers_give_three",
                 Start(),
                 {},
                 {TypeEdit(u"Edit1", u"abc"), TypeEdit(u"Edit2", u"")},
                 StartWith([](TSettingsFields& f) {
                   // Text that is no number, and empty text, both give 3, the lower limit.
                   f.sep1 = 3;
                   f.sep2 = 3;
                 }),
                 {}},
        FlowCase{"chords_at_the_limits_and_beyond",
                 Start(),
                 {},
                 {TypeEdit(u"Edit1", u"-7"), TypeEdit(u"Edit2", u"3601")},
                 StartWith([](TSettingsFields& f) {
                   // A negative count rises to 3 and one past the top, 3601, falls to 3600.
                   f.sep1 = 3;
                   f.sep2 = 3600;
                 }),
                 {}},
        FlowCase{"chords_read_as_integers",
                 Start(),
                 {},
                 {TypeEdit(u"Edit1", u" 48"), TypeEdit(u"Edit2", u"$10")},
                 StartWith([](TSettingsFields& f) {
                   // A leading space is accepted, giving 48, and "$10" reads as hexadecimal 16.
                   f.sep1 = 48;
                   f.sep2 = 16;
                 }),
                 {}},
        FlowCase{"chords_inside_the_range",
                 Start(),
                 {},
                 {TypeEdit(u"Edit1", u"3"), TypeEdit(u"Edit2", u"3600")},
                 StartWith([](TSettingsFields& f) {
                   // The limits themselves pass through unchanged.
                   f.sep1 = 3;
                   f.sep2 = 3600;
                 }),
                 {}},
        // A width box holding anything but nothing is a number: a word or a blank reads 0.
        FlowCase{"width_texts",
                 Start(),
                 {},
                 {Type(u"ComboBox3", u"abc"), Type(u"ComboBox6", u" ")},
                 StartWith([](TSettingsFields& f) {
                   // Unlike an empty width box, which stores -1, "abc" and a single space both
                   // store 0.
                   f.wid1 = 0;
                   f.wid2 = 0;
                 }),
                 {}},
        FlowCase{"typed_width_outside_the_list",
                 Start(),
                 {},
                 {Type(u"ComboBox3", u"31000"), Type(u"ComboBox6", u"-2")},
                 StartWith([](TSettingsFields& f) {
                   // Typed widths are not limited to the list: 31000 and -2 are stored exactly as
                   // typed.
                   f.wid1 = 31000;
                   f.wid2 = -2;
                 }),
                 {}},
        // Enter and a double-click in the list act on the selection only; with none, nothing
        // changes, as with the buttons.
        FlowCase{"list_keys_without_selection_do_nothing",
                 Start(),
                 {u"C=3 L=5 W=abc", u"C=4 L=4 W=4"},
                 {ActivateList(), DeleteKeyInList(), Press(u"Button6"), ActivateList()},
                 Start(),
                 {u"C=3 L=5 W=abc", u"C=4 L=4 W=4"}},
        FlowCase{"list_enter_recalls_into_outline_by_default",
                 Start(),
                 {u"C=3 L=5 W=abc", u"C=4 L=4 W=4"},
                 {SelectEntry(1), ActivateList()},
                 StartWith([](TSettingsFields& f) {
                   // No list button has been used yet, so Enter on entry 1 recalls 4, 4, 4 into
                   // the outline group.
                   f.col1 = 4;
                   f.ltp1 = 4;
                   f.wid1 = 4;
                 }),
                 {u"C=3 L=5 W=abc", u"C=4 L=4 W=4"}},
        // The division group's recall button was used last: Enter recalls there.
        FlowCase{"list_enter_follows_the_group_last_used",
                 Start(),
                 {u"C=3 L=5 W=abc", u"C=4 L=4 W=4"},
                 {SelectEntry(0), Press(u"Button6"), SelectEntry(1), ActivateList()},
                 StartWith([](TSettingsFields& f) {
                   // Button6 first recalls entry 0 into the division group; Enter on entry 1 then
                   // also goes there, overwriting it with 4, 4, 4, while the outline group keeps
                   // its start.
                   f.col2 = 4;
                   f.ltp2 = 4;
                   f.wid2 = 4;
                 }),
                 {u"C=3 L=5 W=abc", u"C=4 L=4 W=4"}},
        // Registering from the division group, then from the outline group: the outline.
        FlowCase{"list_enter_after_registering_outline",
                 Start(),
                 {u"C=7 L=8 W=9"},
                 {Press(u"Button5"), Press(u"Button3"), SelectEntry(0), ActivateList()},
                 StartWith([](TSettingsFields& f) {
                   // Button5 appends "C=2 L=2 W=20" and Button3 appends "C=1 L=1 W=10". Enter on
                   // entry 0 then recalls 7, 8, 9 into the outline group, the one registered from
                   // last.
                   f.col1 = 7;
                   f.ltp1 = 8;
                   f.wid1 = 9;
                 }),
                 {u"C=7 L=8 W=9", u"C=2 L=2 W=20", u"C=1 L=1 W=10"}},
        FlowCase{"delete_key_removes_the_selected_entry_only",
                 Start(),
                 {u"a", u"b", u"c"},
                 {SelectEntry(2), DeleteKeyInList(), DeleteKeyInList()},
                 Start(),
                 {u"a", u"b"}},
        // The row of later settings: each box and the two choices are stored by OK.
        FlowCase{"later_settings_row_changed",
                 Start(),
                 {},
                 {Untick(u"CheckBox4"), Tick(u"CheckBox5"), Tick(u"CheckBox6"), Tick(u"CheckBox7"),
                  ChooseFinding(1)},
                 StartWith([](TSettingsFields& f) {
                   // CheckBox4 to CheckBox7 store gapMarks, exactCurves, subtractHoles and
                   // triangleTable; RadioGroup2 index 1 stores Faces.
                   f.gapMarks = false;
                   f.exactCurves = f.subtractHoles = true;
                   f.triangleTable = kTriangleAreaTable;
                   f.figureFinding = FigureFinding::Faces;
                 }),
                 {}},
        // The faces' two widths in millimetres, clamped to 0 … 100000; what is no number is 0.
        FlowCase{"face_widths_typed",
                 Start(),
                 {},
                 {TypeEdit(u"Edit3", u"900"), TypeEdit(u"Edit4", u"200000")},
                 StartWith([](TSettingsFields& f) {
                   // Edit3 stores roomWidth and Edit4 openingWidth; 200000 is lowered to
                   // kMaxWidthSetting.
                   f.roomWidth = 900;
                   f.openingWidth = kMaxWidthSetting;
                 }),
                 {}},
        FlowCase{"face_widths_not_numbers_or_negative",
                 Start(),
                 {},
                 {TypeEdit(u"Edit3", u"-5"), TypeEdit(u"Edit4", u"abc")},
                 StartWith([](TSettingsFields& f) {
                   // A negative width rises to 0 and text that is no number gives 0.
                   f.roomWidth = 0;
                   f.openingWidth = 0;
                 }),
                 {}},
        FlowCase{"later_settings_kept_through_ok",
                 StartWith(
                     [](TSettingsFields& f) {
                       // Opening shows these later settings and OK stores them back even though
                       // only CheckBox1 was touched.
                       f.gapMarks = false;
                       f.triangleTable = true;
                       f.figureFinding = FigureFinding::Faces;
                     }),
                 {},
                 {Tick(u"CheckBox1")},
                 StartWith([](TSettingsFields& f) {
                   f.chk1 = true;
                   f.gapMarks = false;
                   f.triangleTable = true;
                   f.figureFinding = FigureFinding::Faces;
                 }),
                 {}},
        FlowCase{"later_settings_back_to_chain_ends",
                 StartWith(
                     [](TSettingsFields& f) {
                       // Unticking both boxes and choosing index 0 must give exactly Start()'s
                       // values, so those are its later-row values.
                       f.exactCurves = true;
                       f.subtractHoles = true;
                       f.figureFinding = FigureFinding::Faces;
                     }),
                 {},
                 {Untick(u"CheckBox5"), Untick(u"CheckBox6"), ChooseFinding(0)},
                 Start(),
                 {}},
        FlowCase{"check_boxes_and_unit",
                 Start(),
                 {},
                 {Tick(u"CheckBox1"), Tick(u"CheckBox2"), Tick(u"CheckBox3"), ChooseUnit(1)},
                 StartWith([](TSettingsFields& f) {
                   // CheckBox1 to CheckBox3 store chk1 to chk3, and RadioGroup1 index 1 stores
                   // unt1 as 1.
                   f.chk1 = f.chk2 = f.chk3 = true;
                   f.unt1 = 1;
                 }),
                 {}}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// Button3 appends the outline group's entry without moving the selection: it stays on "y" at index
// 1, not on the new third entry.
TEST(SettingsFormButtons, RegisterKeepsTheSelection) {
  ScriptedBackend backend;
  SettingsForm dialog(backend);
  dialog.Open(Start(), {u"x", u"y"});
  dialog.ListBox1->list.SetItemIndex(1);
  dialog.Button3->Click();
  EXPECT_EQ(dialog.ListBox1->list.ItemIndex(), 1);
  EXPECT_EQ(dialog.RegisteredList().back(), u"C=1 L=1 W=10");
}

// Opens with every later-row field set away from Start() and checks each control and the fixed
// captions. It then reopens the same dialog to show a second Open refreshes every control from the
// new fields.
TEST(SettingsFormOpening, ShowsTheLaterSettingsRow) {
  ScriptedBackend backend;
  SettingsForm dialog(backend);
  dialog.Open(StartWith([](TSettingsFields& f) {
                f.gapMarks = false;
                f.exactCurves = true;
                f.subtractHoles = false;
                f.triangleTable = true;
                f.figureFinding = FigureFinding::Faces;
                f.roomWidth = 650;
                f.openingWidth = 1500;
              }),
              {});
  EXPECT_EQ(dialog.Edit3->text, u"650");
  EXPECT_EQ(dialog.Edit4->text, u"1500");
  EXPECT_FALSE(dialog.CheckBox4->checked);
  EXPECT_TRUE(dialog.CheckBox5->checked);
  EXPECT_FALSE(dialog.CheckBox6->checked);
  EXPECT_TRUE(dialog.CheckBox7->checked);
  EXPECT_EQ(dialog.RadioGroup2->list.ItemIndex(), 1);
  EXPECT_EQ(dialog.CheckBox7->caption, u"三斜求積表を作図する");
  EXPECT_EQ(dialog.RadioGroup2->list.Items(),
            (std::vector<std::u16string>{u"端点をつなぐ", u"面を探す"}));

  // Reopening the same dialog must reset the later row from Start(), with nothing kept from the
  // first opening.
  dialog.Open(Start(), {});  // defaults: gap marks on, the rest off, chain ends
  EXPECT_TRUE(dialog.CheckBox4->checked);
  EXPECT_FALSE(dialog.CheckBox5->checked || dialog.CheckBox6->checked || dialog.CheckBox7->checked);
  EXPECT_EQ(dialog.RadioGroup2->list.ItemIndex(), 0);
}

// Changes to a colour box, a check box and the finding choice are all dropped when the dialog ends
// with Cancel.
TEST(SettingsFormButtons, CancelEndsWithoutStoring) {
  ScriptedBackend backend;
  SettingsForm dialog(backend);
  dialog.Open(Start(), {});
  dialog.ComboBox1->SetItemIndex(5);
  dialog.CheckBox7->checked = true;
  dialog.RadioGroup2->list.SetItemIndex(1);
  dialog.form.CancelButton()->Click();  // Esc
  EXPECT_EQ(dialog.form.modalResult, ui::ModalResult::Cancel);
  EXPECT_EQ(FieldsText(dialog.AcceptedFields()), FieldsText(Start()));
}

// ---- The colour swatch -----------------------------------------------------------------

TEST(SettingsFormSwatch, ConfirmedColourIsStoredCancelledIsNot) {
  // Answers are taken one per colour dialog call in order: a confirmed colour, a cancel, then
  // black.
  ScriptedBackend backend;
  backend.colourAnswers = {0x00FF8040, std::nullopt, 0x000000};
  SettingsForm dialog(backend);
  dialog.Open(With([](TSettingsFields& f) { f.scol = 0xC0C0C0; }), {});

  dialog.LabelC->Click();
  // The colour dialog is preselected with the swatch's current colour.
  EXPECT_EQ(backend.lastPreselectedColour, 0xC0C0C0);
  EXPECT_EQ(dialog.LabelC->color, 0x00FF8040);

  // The cancelled answer leaves the swatch alone; the preselected colour was the one confirmed
  // before.
  dialog.LabelC->Click();  // cancelled
  EXPECT_EQ(backend.lastPreselectedColour, 0x00FF8040);
  EXPECT_EQ(dialog.LabelC->color, 0x00FF8040);
  dialog.Button1->Click();
  EXPECT_EQ(dialog.AcceptedFields().scol, 0x00FF8040);

  // A confirmed black (0) replaces the swatch like any colour; three clicks make three colour
  // dialog calls.
  dialog.LabelC->Click();  // black is a colour like any other
  dialog.Button1->Click();
  EXPECT_EQ(dialog.AcceptedFields().scol, 0);
  EXPECT_EQ(backend.colourDialogCalls, 3);
}

}  // namespace
}  // namespace qz58

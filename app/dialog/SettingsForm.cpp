/*
 * Ties the settings dialog's controls to a TSettingsFields. Open fills both line groups, the check
 * boxes, the edits and the list from the fields. Button1Click turns the controls back into fields
 * through FieldsFromControls, keeping every field that has no control as it was opened. The
 * registered list is edited in place: the register buttons append an entry built from a line
 * group, and the recall buttons and list activation copy the selected entry into a group.
 * divisionGroupLastUsed_ remembers which group activation fills.
 */
#include "app/dialog/SettingsForm.h"

#include <algorithm>

#include "app/dialog/RegisteredEntry.h"
#include "app/dialog/SettingsLists.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

constexpr int32_t kMinChords = 3;
constexpr int32_t kMaxChords = 3600;

// Clears the box first, so filling it again on each Open adds no duplicates.
void Fill(ui::ComboBox* box, const std::vector<std::u16string>& items) {
  box->Clear();
  for (const std::u16string& item : items) box->AddItem(item);
}

// An empty width box stands for the host's current width (-1); any other text is read as a
// number, so a word gives 0.
int32_t WidthFromText(const std::u16string& text) {
  return text.empty() ? -1 : TextToInt(text);
}

// The chord count is clamped to 3…3600: "1" gives 3, "5000" gives 3600, and a word reads as 0 and
// so gives 3.
int32_t ChordsFromText(const std::u16string& text) {
  return std::min(std::max(TextToInt(text), kMinChords), kMaxChords);
}

// A width in millimetres: a word gives 0 (every face), the rest is brought into range.
int32_t MillimetresFromText(const std::u16string& text) {
  return std::min(std::max(TextToInt(text), 0), kMaxWidthSetting);
}

}  // namespace

// The handlers capture this, so they reach this object only while it stays where it was built.
SettingsForm::SettingsForm(ui::UiBackend& backend) : backend_(backend) {
  LabelC->onClick = [this] { LabelCClick(); };
  Button1->onClick = [this] { Button1Click(); };
  Button2->onClick = [this] { Button2Click(); };
  Button3->onClick = [this] { Button3Click(); };
  Button4->onClick = [this] { Button4Click(); };
  Button5->onClick = [this] { Button5Click(); };
  Button6->onClick = [this] { Button6Click(); };
  Button7->onClick = [this] { Button7Click(); };
  ListBox1->onActivate = [this] { ListBox1Activate(); };
  ListBox1->onDeleteKey = [this] { ListBox1DeleteKey(); };
}

void SettingsForm::ShowLine(const LineGroup& group, int32_t colour, int32_t lineType,
                            int32_t width) {
  Fill(group.colour, ColourListItems());
  Fill(group.lineType, LineTypeListItems());
  Fill(group.width, WidthListItems());
  // The width text is cleared before the index is set, so a negative width leaves the box empty,
  // which WidthFromText reads back as -1.
  group.width->SetText(u"");
  group.colour->SetItemIndex(colour);
  group.lineType->SetItemIndex(lineType);
  if (width >= 0) group.width->SetText(IntToText(width));
}

void SettingsForm::Open(const TSettingsFields& settings,
                        std::vector<std::u16string> registeredList) {
  // accepted_ starts as the opened fields; it supplies the settings without controls and the old
  // triangleTable in FieldsFromControls.
  accepted_ = settings;
  LabelM->caption.clear();
  ShowLine(OutlineGroup(), settings.col1, settings.ltp1, settings.wid1);
  ShowLine(DivisionGroup(), settings.col2, settings.ltp2, settings.wid2);
  CheckBox1->checked = settings.chk1;
  CheckBox2->checked = settings.chk2;
  CheckBox3->checked = settings.chk3;
  LabelC->color = settings.scol;
  Edit1->text = IntToText(settings.sep1);
  Edit2->text = IntToText(settings.sep2);
  RadioGroup1->list.SetItemIndex(settings.unt1);
  CheckBox4->checked = settings.gapMarks;
  CheckBox5->checked = settings.exactCurves;
  CheckBox6->checked = settings.subtractHoles;
  CheckBox7->checked = settings.triangleTable != 0;
  RadioGroup2->list.SetItemIndex(static_cast<int32_t>(settings.figureFinding));
  Edit3->text = IntToText(settings.roomWidth);
  Edit4->text = IntToText(settings.openingWidth);
  CheckBox8->checked = settings.areaSchedule;
  // Until a division button is used, activating the list recalls into the outline group.
  divisionGroupLastUsed_ = false;
  ListBox1->list.Clear();
  for (std::u16string& entry : registeredList) ListBox1->list.Add(std::move(entry));
}

TSettingsFields SettingsForm::FieldsFromControls() const {
  // Settings the dialog has no control for go back as they were opened.
  TSettingsFields fields = accepted_;
  fields.col1 = ComboBox1->ItemIndex();
  fields.ltp1 = ComboBox2->ItemIndex();
  fields.wid1 = WidthFromText(ComboBox3->Text());
  fields.col2 = ComboBox4->ItemIndex();
  fields.ltp2 = ComboBox5->ItemIndex();
  fields.wid2 = WidthFromText(ComboBox6->Text());
  fields.chk1 = CheckBox1->checked;
  fields.chk2 = CheckBox2->checked;
  fields.chk3 = CheckBox3->checked;
  fields.scol = LabelC->color;
  fields.sep1 = ChordsFromText(Edit1->text);
  fields.sep2 = ChordsFromText(Edit2->text);
  fields.unt1 = RadioGroup1->list.ItemIndex();
  fields.gapMarks = CheckBox4->checked;
  fields.exactCurves = CheckBox5->checked;
  fields.subtractHoles = CheckBox6->checked;
  // The box shows whether an area table is drawn; a coordinate table opened stays one while
  // the box stays ticked.
  if (!CheckBox7->checked) {
    fields.triangleTable = 0;
  } else if (accepted_.triangleTable == 0) {
    fields.triangleTable = 1;
  }
  // Any index other than the faces one, including -1 for no selection, gives ChainEnds.
  fields.figureFinding = RadioGroup2->list.ItemIndex() == static_cast<int32_t>(FigureFinding::Faces)
                             ? FigureFinding::Faces
                             : FigureFinding::ChainEnds;
  fields.roomWidth = MillimetresFromText(Edit3->text);
  fields.openingWidth = MillimetresFromText(Edit4->text);
  fields.areaSchedule = CheckBox8->checked;
  return fields;
}

void SettingsForm::LabelCClick() {
  ui::Color color = LabelC->color;
  if (backend_.ChooseColor(color)) LabelC->color = color;
}

void SettingsForm::Button1Click() {
  // Only OK stores the controls' values in accepted_; Cancel leaves the opened values there.
  accepted_ = FieldsFromControls();
  form.modalResult = ui::ModalResult::Ok;
}

void SettingsForm::Button2Click() {
  form.modalResult = ui::ModalResult::Cancel;
}

void SettingsForm::Register(const LineGroup& group) {
  // The width text goes in as typed, even when empty, so a recall puts back the same text.
  ListBox1->list.Add(MakeRegisteredEntry(group.colour->ItemIndex(), group.lineType->ItemIndex(),
                                         group.width->Text()));
}

void SettingsForm::Recall(const LineGroup& group) {
  const ui::ItemList& list = ListBox1->list;
  // With no selected entry, nothing changes.
  if (list.ItemIndex() < 0) return;
  const RegisteredLine line = RecallRegisteredEntry(list.SelectedText());
  group.colour->SetItemIndex(line.colourIndex);
  group.lineType->SetItemIndex(line.lineTypeIndex);
  group.width->SetText(line.widthText);
}

void SettingsForm::Button3Click() {
  divisionGroupLastUsed_ = false;
  Register(OutlineGroup());
}
void SettingsForm::Button4Click() {
  divisionGroupLastUsed_ = false;
  Recall(OutlineGroup());
}
void SettingsForm::Button5Click() {
  divisionGroupLastUsed_ = true;
  Register(DivisionGroup());
}
void SettingsForm::Button6Click() {
  divisionGroupLastUsed_ = true;
  Recall(DivisionGroup());
}

void SettingsForm::ListBox1Activate() {
  // The group filled is the one named by the last register or recall button; after Open it is the
  // outline group.
  Recall(divisionGroupLastUsed_ ? DivisionGroup() : OutlineGroup());
}

void SettingsForm::ListBox1DeleteKey() {
  Button7Click();
}

void SettingsForm::Button7Click() {
  // Removes the selected entry; the delete key comes here too.
  ListBox1->list.Delete(ListBox1->list.ItemIndex());
}

}  // namespace qz58

// The settings dialog's behaviour: filling the controls from the settings, the colour
// swatch, the registered-list buttons, and OK and Cancel.
#pragma once

#include <string>
#include <vector>

#include "app/settings/SettingsFields.h"
#include "app/dialog/SettingsWindow.h"
#include "platform/ui/UiBackend.h"

namespace qz58 {

class SettingsForm : public SettingsWindow {
 public:
  // The colour swatch asks `backend` for the colour dialog.
  explicit SettingsForm(ui::UiBackend& backend);

  // Fills the lists, shows `settings` in the controls and the registered list in ListBox1.
  void Open(const TSettingsFields& settings, std::vector<std::u16string> registeredList);

  // The settings as the controls show them, by OK's rules.
  TSettingsFields FieldsFromControls() const;
  // The registered list as it stands.
  const std::vector<std::u16string>& RegisteredList() const { return ListBox1->list.Items(); }
  // What OK stored; meaningful once form.modalResult is Ok.
  const TSettingsFields& AcceptedFields() const { return accepted_; }

  void LabelCClick();
  void Button1Click();  // OK
  void Button2Click();  // Cancel
  void Button3Click();  // register the outline settings
  void Button4Click();  // recall into the outline settings
  void Button5Click();  // register the division-line settings
  void Button6Click();  // recall into the division-line settings
  void Button7Click();  // delete the selected entry
  // Enter or a double-click in the list: recall the selected entry into the line group whose
  // register or recall button was used last (the outline group until then).
  void ListBox1Activate();
  // The Delete key in the list: as Button7.
  void ListBox1DeleteKey();

 private:
  // The three boxes of one line group.
  struct LineGroup {
    ui::ComboBox* colour;
    ui::ComboBox* lineType;
    ui::ComboBox* width;
  };
  LineGroup OutlineGroup() const { return {ComboBox1, ComboBox2, ComboBox3}; }
  LineGroup DivisionGroup() const { return {ComboBox4, ComboBox5, ComboBox6}; }

  static void ShowLine(const LineGroup& group, int32_t colour, int32_t lineType, int32_t width);
  void Register(const LineGroup& group);
  void Recall(const LineGroup& group);

  ui::UiBackend& backend_;
  TSettingsFields accepted_;
  bool divisionGroupLastUsed_ = false;
};

}  // namespace qz58

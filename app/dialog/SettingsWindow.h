// The settings dialog's window: every control at its place, with its caption and tab order.
// The behaviour is in SettingsForm.
#pragma once

#include "platform/ui/Form.h"

namespace qz58 {

class SettingsWindow {
 public:
  SettingsWindow();
  SettingsWindow(const SettingsWindow&) = delete;
  SettingsWindow& operator=(const SettingsWindow&) = delete;

  ui::Form form;

  ui::Panel* Panel2;        // the bottom strip with OK and Cancel
  ui::Button* Button1;      // OK, the default button
  ui::Button* Button2;      // Cancel, the cancel button
  ui::Panel* Panel1;        // everything else
  ui::Label* LabelM;        // message line
  ui::GroupBox* GroupBox1;  // outline
  ui::Label* Label1;
  ui::Label* Label2;
  ui::Label* Label3;
  ui::ComboBox* ComboBox1;  // colour
  ui::ComboBox* ComboBox2;  // line type
  ui::ComboBox* ComboBox3;  // width
  ui::GroupBox* GroupBox2;  // division lines
  ui::Label* Label4;
  ui::Label* Label5;
  ui::Label* Label6;
  ui::ComboBox* ComboBox4;
  ui::ComboBox* ComboBox5;
  ui::ComboBox* ComboBox6;
  ui::CheckBox* CheckBox1;  // no division lines
  ui::CheckBox* CheckBox2;  // no triangle centroids
  ui::CheckBox* CheckBox3;  // fill with solids
  ui::Label* Label7;
  ui::Label* LabelC;  // the solid colour's swatch
  ui::Label* Label8;
  ui::Edit* Edit1;  // chords per full circle
  ui::Label* Label9;
  ui::Edit* Edit2;      // chords per arc
  ui::Button* Button3;  // register the outline settings
  ui::Button* Button4;  // recall into the outline settings
  ui::Button* Button5;  // register the division-line settings
  ui::Button* Button6;  // recall into the division-line settings
  ui::Button* Button7;  // delete the selected entry
  ui::ListBox* ListBox1;
  ui::RadioGroup* RadioGroup1;  // area unit
  // The row of later settings below the controls above, placed from their captions' widths
  // (form.captionFlows): the window grows when they need more than one band.
  ui::CheckBox* CheckBox4;      // mark the open ends of chains that fail to close
  ui::CheckBox* CheckBox5;      // exact curves
  ui::CheckBox* CheckBox6;      // subtract the figures inside
  ui::CheckBox* CheckBox7;      // triangle area table
  ui::RadioGroup* RadioGroup2;  // how closed figures are found
  ui::Label* Label10;           // caption of Edit3
  ui::Edit* Edit3;              // faces mode: the smallest room width in mm
  ui::Label* Label11;           // caption of Edit4
  ui::Edit* Edit4;              // faces mode: the widest opening closed in mm
  ui::CheckBox* CheckBox8;      // area schedule
};

}  // namespace qz58

// Placeholder until the dialog lands: the settings mode ends like Cancel.
#include "app/dialog/SettingsDialog.h"

namespace qz58 {

SettingsDialogOutcome RunSettingsDialog(TSettingsFields&, TWindowPosition&, const std::u16string&) {
  return {};
}

void SaveRegisteredList(const std::u16string&, const std::vector<std::u16string>&) {}

}  // namespace qz58

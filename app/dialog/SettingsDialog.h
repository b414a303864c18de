// The settings mode's dialog, seen from the run flow.
#pragma once

#include <string>
#include <vector>

#include "app/settings/SettingsFields.h"

namespace qz58 {

namespace ui {
class UiBackend;
}

struct SettingsDialogOutcome {
  bool ok = false;                             // OK pressed (else Cancel, Esc or the close box)
  std::vector<std::u16string> registeredList;  // the list as the dialog left it
};

// Opens the dialog on `fields` at `position`, loads the registered list from `listFile`,
// waits for the user and returns the outcome. On OK `fields` hold the dialog's values and
// `position` the window's place; otherwise both are unchanged. Without a display the dialog
// cannot open and the outcome is that of Cancel.
SettingsDialogOutcome RunSettingsDialog(TSettingsFields& fields, TWindowPosition& position,
                                        const std::u16string& listFile);

// The same on a given window system.
SettingsDialogOutcome RunSettingsDialogOn(ui::UiBackend& backend, TSettingsFields& fields,
                                          TWindowPosition& position,
                                          const std::u16string& listFile);

// Writes the registered list: UTF-8 with signature, CR LF after every entry. Failures are
// ignored.
void SaveRegisteredList(const std::u16string& listFile, const std::vector<std::u16string>& entries);

}  // namespace qz58

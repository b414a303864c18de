/*
 * Runs the settings dialog modally on a window system. The form is placed at the saved position
 * and filled from the fields and the registered list file. Fields and position are taken back only
 * when the dialog closed with OK.
 */
#include "app/dialog/SettingsDialog.h"

#include <cstdio>
#include <memory>

#include "app/dialog/RegisteredListFile.h"
#include "app/dialog/SettingsForm.h"
#include "platform/ui/UiBackend.h"

namespace qz58 {

SettingsDialogOutcome RunSettingsDialogOn(ui::UiBackend& backend, TSettingsFields& fields,
                                          TWindowPosition& position,
                                          const std::u16string& listFile) {
  SettingsForm dialog(backend);
  dialog.form.left = position.left;
  dialog.form.top = position.top;
  dialog.Open(fields, LoadRegisteredList(listFile));

  SettingsDialogOutcome outcome;
  outcome.ok = backend.ShowModal(dialog.form) == ui::ModalResult::Ok;
  // The list is returned even on Cancel, so the caller decides whether to save it.
  outcome.registeredList = dialog.RegisteredList();
  if (outcome.ok) {
    fields = dialog.AcceptedFields();
    position = {dialog.form.left, dialog.form.top};
  }
  return outcome;
}

SettingsDialogOutcome RunSettingsDialog(TSettingsFields& fields, TWindowPosition& position,
                                        const std::u16string& listFile) {
  // A failure of the window system ends the dialog like Cancel: no file is touched.
  try {
    std::unique_ptr<ui::UiBackend> backend = ui::CreateUiBackend();
    if (!backend) {
      std::fputs("qz58: no display for the settings dialog\n", stderr);
      return {};
    }
    return RunSettingsDialogOn(*backend, fields, position, listFile);
  } catch (...) {
    return {};
  }
}

}  // namespace qz58

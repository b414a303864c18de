// A form shown as a Qt dialog: one widget per control, kept in step with the control model.
// The user's edits go into the model at once; after every click hook the widgets are set
// again from the model, and the dialog ends as soon as a hook sets the form's modalResult.
#pragma once

#include <QDialog>
#include <map>
#include <vector>

#include "platform/ui/Form.h"

class QWidget;

namespace qz58::ui {

class QtFormWindow : public QDialog {
 public:
  explicit QtFormWindow(Form& form);

  // Shows the window modally; returns how it ended and records its place in the form.
  ModalResult Run();

 protected:
  void reject() override;                        // Esc
  void closeEvent(QCloseEvent* event) override;  // the close box and the system menu

 private:
  QWidget* CreateWidget(Control& control, QWidget* parent);
  void ApplyTabOrder();
  // Sets every widget from its control.
  void PushAll();
  void Push(Control& control);
  // Runs a control's click hook, then brings the widgets up to date.
  void RunClick(Control& control);
  void EndIfDecided();

  Form& form_;
  std::map<const Control*, QWidget*> widgets_;
};

}  // namespace qz58::ui

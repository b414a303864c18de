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
  void reject() override;                                      // Esc
  void closeEvent(QCloseEvent* event) override;                // the close box and the system menu
  bool eventFilter(QObject* watched, QEvent* event) override;  // keys on the list

 private:
  QWidget* CreateWidget(Control& control, QWidget* parent);
  void ApplyTabOrder();
  // Moves the window to its saved place, or to the default one when that is off every screen.
  void PlaceOnScreen();
  // Sets every widget from its control.
  void PushAll();
  void Push(Control& control);
  // Runs a control's click hook, then brings the widgets up to date.
  void RunClick(Control& control);
  // Runs a list's key or double-click hook, then brings the widgets up to date.
  void RunListKey(ListBox& list, void (ListBox::*action)());
  void EndIfDecided();

  Form& form_;
  std::map<const Control*, QWidget*> widgets_;
  std::map<const QObject*, ListBox*> lists_;  // list widgets and their controls
};

}  // namespace qz58::ui

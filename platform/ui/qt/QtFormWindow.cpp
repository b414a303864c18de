#include "platform/ui/qt/QtFormWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QApplication>
#include <algorithm>
#include <functional>

#include "platform/ui/CaptionFlow.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/qt/QtConvert.h"

namespace qz58::ui {

namespace {

// The focus frame of a control drawn by this window: a dotted rectangle in the text colour,
// as Windows draws it, with nothing filled: the colour under it stays the colour it shows.
void DrawFocusFrame(QWidget* widget, QPainter& painter, int inset) {
  QPen pen(widget->palette().color(QPalette::WindowText));
  pen.setStyle(Qt::DotLine);
  pen.setWidth(1);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(widget->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

// A push button whose focus shows as a dotted frame inside it, so that the button with the
// focus never looks like the default button without it.
class FocusFramedButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    DrawFocusFrame(this, painter, 4);
  }
};

// A label that reports a click: the mouse released over it after a press on it. A label that
// takes the focus shows a focus frame and reports Space and Enter as a click.
class ClickableLabel : public QLabel {
 public:
  ClickableLabel(QWidget* parent, std::function<void()> clicked)
      : QLabel(parent), clicked_(std::move(clicked)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      clicked_();
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (focusPolicy() != Qt::NoFocus && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      event->accept();
      clicked_();
      return;
    }
    QLabel::keyPressEvent(event);
  }

  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLabel::focusOutEvent(event);
    update();
  }

  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    DrawFocusFrame(this, painter, 0);
  }

 private:
  std::function<void()> clicked_;
};

void FillBackground(QWidget* widget, Color color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QStringList ToQStringList(const std::vector<std::u16string>& items) {
  QStringList list;
  for (const std::u16string& item : items) list << ToQString(item);
  return list;
}

QStringList ItemTexts(const QComboBox* box) {
  QStringList list;
  for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
  return list;
}

QStringList ItemTexts(const QListWidget* box) {
  QStringList list;
  for (int i = 0; i < box->count(); ++i) list << box->item(i)->text();
  return list;
}

// The radio buttons of a radio group fill the box below its caption (the group box's
// contents, as its style draws the caption and frame), column by column across, row by row
// down, each centred in its row.
constexpr int kRadioMargin = 4;

void CreateRadioButtons(const RadioGroup& group, QGroupBox* box, QButtonGroup* buttons) {
  for (int i = 0; i < group.list.Count(); ++i) {
    auto* button = new QRadioButton(ToQString(group.list.Items()[static_cast<size_t>(i)]), box);
    buttons->addButton(button, i);
  }
}

void LayOutRadioButtons(const RadioGroup& group, QGroupBox* box, QButtonGroup* buttons) {
  const int count = group.list.Count();
  const int columns = group.columns > 0 ? group.columns : 1;
  const int rows = count > 0 ? (count + columns - 1) / columns : 1;
  const QRect area = box->contentsRect().adjusted(kRadioMargin, 0, -kRadioMargin, 0);
  const int columnWidth = area.width() / columns;
  const int rowHeight = area.height() / rows;
  for (QAbstractButton* button : buttons->buttons()) {
    const int i = buttons->id(button);
    const int height = std::min(rowHeight, button->sizeHint().height());
    button->setGeometry(area.left() + (i % columns) * columnWidth,
                        area.top() + (i / columns) * rowHeight + (rowHeight - height) / 2,
                        columnWidth, height);
  }
}

// Tab enters a radio group at its chosen button (the first when none is chosen); the arrow
// keys move among the buttons. The others keep the click focus only.
void UpdateRadioTabStop(QButtonGroup* buttons) {
  QAbstractButton* stop = buttons->checkedButton();
  if (!stop && !buttons->buttons().isEmpty()) stop = buttons->buttons().first();
  for (QAbstractButton* button : buttons->buttons()) {
    button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

// The Linux stand-ins for the layout's fonts can be taller than the label drawn for the
// original; such a label gets the largest size of its font whose lines fit, so that no
// glyph is cut off, and that font is widened back to the text's width at the size asked for
// (as far as the label reaches), so that a text drawn to fill its label still fills it.
QFont FittedLabelFont(QFont font, int height, int width, const QString& text) {
  const QFont asked = font;
  while (font.pixelSize() > 6 && QFontMetrics(font).height() > height) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  if (font == asked || text.isEmpty()) return font;
  const int askedWidth = std::min(QFontMetrics(asked).horizontalAdvance(text), width);
  const int fittedWidth = QFontMetrics(font).horizontalAdvance(text);
  if (fittedWidth > 0 && askedWidth > fittedWidth) {
    font.setStretch(std::min(400, 100 * askedWidth / fittedWidth));
  }
  return font;
}

// The font a control is drawn with: its own, else its nearest parent's, else the form's.
QFont EffectiveFont(const Form& form, const Control& control) {
  for (const Control* c = &control; c; c = c->parent) {
    if (c->font) return ToQFont(*c->font);
  }
  return ToQFont(form.font);
}

// The widths the controls need in Qt's fonts and style: measured on widgets made like the
// real ones.
class QtCaptionMeasure : public CaptionMeasure {
 public:
  explicit QtCaptionMeasure(const Form& form) : form_(form) {}

  int32_t NaturalWidth(const Control& control) const override {
    const QFont font = EffectiveFont(form_, control);
    switch (control.Kind()) {
      case ControlKind::CheckBox: {
        QCheckBox box(ToQString(static_cast<const CheckBox&>(control).caption));
        box.setFont(font);
        return box.sizeHint().width() + 2;
      }
      case ControlKind::Label: {
        const QString text = ToQString(static_cast<const Label&>(control).caption);
        const QFont fitted =
            FittedLabelFont(font, control.bounds.height, control.bounds.width, text);
        return QFontMetrics(fitted).horizontalAdvance(text) + 2;
      }
      case ControlKind::RadioGroup: {
        const auto& group = static_cast<const RadioGroup&>(control);
        QGroupBox box(ToQString(group.caption));
        box.setFont(font);
        box.resize(200, 200);
        int widest = 0;
        for (const std::u16string& item : group.list.Items()) {
          QRadioButton button(ToQString(item));
          button.setFont(font);
          widest = std::max(widest, button.sizeHint().width());
        }
        const int columns = group.columns > 0 ? group.columns : 1;
        const QMargins margins = box.contentsMargins();
        const int inside = widest * columns + 2 * kRadioMargin + margins.left() + margins.right();
        return std::max(inside, box.minimumSizeHint().width());
      }
      default:
        return 0;
    }
  }

 private:
  const Form& form_;
};

}  // namespace

QtFormWindow::QtFormWindow(Form& form) : QDialog(nullptr), form_(form) {
  ArrangeCaptions(form, QtCaptionMeasure(form));
  // A main window of its own (on the taskbar) with the system menu and the minimize box.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint;
  if (form.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(ToQString(form.caption));
  if (form.resizable) {
    resize(form.clientWidth, form.clientHeight);
  } else {
    setFixedSize(form.clientWidth, form.clientHeight);
  }
  setFont(ToQFont(form.font));
  FillBackground(this, form.color);
  setSizeGripEnabled(false);

  for (const std::unique_ptr<Control>& control : form.Controls()) {
    QWidget* parent = control->parent ? widgets_.at(control->parent) : this;
    QWidget* widget = CreateWidget(*control, parent);
    widget->setObjectName(ToQString(control->Name()));
    widget->setGeometry(control->bounds.left, control->bounds.top, control->bounds.width,
                        control->bounds.height);
    if (control->font) widget->setFont(ToQFont(*control->font));
    if (control->Kind() == ControlKind::Label) {
      widget->setFont(FittedLabelFont(widget->font(), control->bounds.height,
                                      control->bounds.width,
                                      ToQString(static_cast<Label&>(*control).caption)));
    }
    if (control->Kind() == ControlKind::RadioGroup) {
      auto* buttons = widget->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
      LayOutRadioButtons(static_cast<RadioGroup&>(*control), static_cast<QGroupBox*>(widget),
                         buttons);
    }
    widgets_[control.get()] = widget;
  }
  ApplyTabOrder();
  PushAll();

  // The control with the focus always shows it, whether the focus came by Tab, by a click or
  // by the window's opening: the style draws focus frames only in a window that has seen a
  // keyboard focus change.
  setAttribute(Qt::WA_KeyboardFocusChange);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
    if (now && now->window() == this) {
      setAttribute(Qt::WA_KeyboardFocusChange);
      now->update();
    }
    if (before && before->window() == this) before->update();
  });
}

QWidget* QtFormWindow::CreateWidget(Control& control, QWidget* parent) {
  switch (control.Kind()) {
    case ControlKind::Panel: {
      auto* frame = new QFrame(parent);
      FillBackground(frame, static_cast<Panel&>(control).color);
      return frame;
    }
    case ControlKind::Button: {
      auto& model = static_cast<Button&>(control);
      auto* button = new FocusFramedButton(ToQString(model.caption), parent);
      button->setDefault(model.isDefault);
      connect(button, &QPushButton::clicked, this, [this, &control] { RunClick(control); });
      return button;
    }
    case ControlKind::Label: {
      auto& model = static_cast<Label&>(control);
      auto* label = new ClickableLabel(parent, [this, &control] { RunClick(control); });
      label->setAlignment((model.align == TextAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft) |
                          Qt::AlignVCenter);
      if (model.handCursor) label->setCursor(Qt::PointingHandCursor);
      label->setFocusPolicy(model.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
      return label;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(ToQString(static_cast<GroupBox&>(control).caption), parent);
    case ControlKind::ComboBox: {
      auto& model = static_cast<ComboBox&>(control);
      auto* box = new QComboBox(parent);
      box->setEditable(model.Style() == ComboStyle::DropDown);
      box->setInsertPolicy(QComboBox::NoInsert);
      // What the user types stays as typed: no completion from the list, so that 1 stays 1
      // and Enter goes to the default button.
      if (box->isEditable()) box->setCompleter(nullptr);
      box->setAttribute(Qt::WA_InputMethodEnabled, model.imeEnabled);
      if (box->lineEdit())
        box->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, model.imeEnabled);
      connect(box, &QComboBox::currentIndexChanged, this,
              [&model](int index) { model.SetItemIndex(index); });
      if (box->isEditable()) {
        connect(box, &QComboBox::editTextChanged, this,
                [&model](const QString& text) { model.SetText(FromQString(text)); });
      }
      return box;
    }
    case ControlKind::CheckBox: {
      auto& model = static_cast<CheckBox&>(control);
      auto* box = new QCheckBox(ToQString(model.caption), parent);
      connect(box, &QCheckBox::toggled, this, [&model](bool checked) { model.checked = checked; });
      connect(box, &QCheckBox::clicked, this, [this, &control] { RunClick(control); });
      return box;
    }
    case ControlKind::Edit: {
      auto& model = static_cast<Edit&>(control);
      auto* edit = new QLineEdit(parent);
      edit->setAttribute(Qt::WA_InputMethodEnabled, model.imeEnabled);
      connect(edit, &QLineEdit::textChanged, this,
              [&model](const QString& text) { model.text = FromQString(text); });
      return edit;
    }
    case ControlKind::ListBox: {
      auto& model = static_cast<ListBox&>(control);
      auto* list = new QListWidget(parent);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      // The selection, not the current row: the focus frame alone selects nothing.
      connect(list, &QListWidget::itemSelectionChanged, this, [&model, list] {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        model.list.SetItemIndex(selected.isEmpty() ? -1 : list->row(selected.front()));
      });
      connect(list, &QListWidget::itemDoubleClicked, this,
              [this, &model] { RunListKey(model, &ListBox::Activate); });
      list->installEventFilter(this);
      lists_[list] = &model;
      return list;
    }
    case ControlKind::RadioGroup: {
      auto& model = static_cast<RadioGroup&>(control);
      auto* box = new QGroupBox(ToQString(model.caption), parent);
      auto* buttons = new QButtonGroup(box);
      buttons->setObjectName(ToQString(model.Name()) + QStringLiteral("Buttons"));
      CreateRadioButtons(model, box, buttons);
      connect(buttons, &QButtonGroup::idToggled, this, [&model, buttons](int id, bool checked) {
        if (checked) model.list.SetItemIndex(id);
        UpdateRadioTabStop(buttons);
      });
      return box;
    }
  }
  return new QWidget(parent);
}

namespace {

// The widgets that take the keyboard focus for a control, in order: a radio group's buttons
// rather than its box.
std::vector<QWidget*> FocusWidgets(QWidget* widget) {
  if (auto* group = widget->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly)) {
    std::vector<QWidget*> buttons;
    for (QAbstractButton* button : group->buttons()) buttons.push_back(button);
    if (!buttons.empty()) return buttons;
  }
  return {widget};
}

}  // namespace

void QtFormWindow::ApplyTabOrder() {
  // All of a radio group's buttons stand in the chain; which of them Tab stops at follows
  // the chosen one as it changes.
  const std::vector<Control*> stops = form_.TabOrder();
  QWidget* previous = nullptr;
  for (Control* stop : stops) {
    for (QWidget* widget : FocusWidgets(widgets_.at(stop))) {
      if (previous) setTabOrder(previous, widget);
      previous = widget;
    }
  }
  if (!stops.empty()) FocusWidgets(widgets_.at(stops.front())).front()->setFocus();
}

void QtFormWindow::PushAll() {
  for (const std::unique_ptr<Control>& control : form_.Controls()) Push(*control);
}

void QtFormWindow::Push(Control& control) {
  QWidget* widget = widgets_.at(&control);
  const QSignalBlocker blocker(widget);
  switch (control.Kind()) {
    case ControlKind::Panel:
      FillBackground(widget, static_cast<Panel&>(control).color);
      break;
    case ControlKind::Button:
      static_cast<QPushButton*>(widget)->setText(ToQString(static_cast<Button&>(control).caption));
      break;
    case ControlKind::Label: {
      auto& model = static_cast<Label&>(control);
      auto* label = static_cast<QLabel*>(widget);
      label->setText(ToQString(model.caption));
      if (model.transparent) {
        label->setAutoFillBackground(false);
      } else {
        FillBackground(label, model.color);
      }
      break;
    }
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(widget)->setTitle(ToQString(static_cast<GroupBox&>(control).caption));
      break;
    case ControlKind::ComboBox: {
      auto& model = static_cast<ComboBox&>(control);
      auto* box = static_cast<QComboBox*>(widget);
      const QStringList items = ToQStringList(model.List().Items());
      if (ItemTexts(box) != items) {
        box->clear();
        box->addItems(items);
      }
      box->setCurrentIndex(model.ItemIndex());
      if (box->isEditable() && box->currentText() != ToQString(model.Text())) {
        box->setEditText(ToQString(model.Text()));
      }
      break;
    }
    case ControlKind::CheckBox:
      static_cast<QCheckBox*>(widget)->setChecked(static_cast<CheckBox&>(control).checked);
      break;
    case ControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      const QString text = ToQString(static_cast<Edit&>(control).text);
      if (edit->text() != text) edit->setText(text);
      break;
    }
    case ControlKind::ListBox: {
      auto& model = static_cast<ListBox&>(control);
      auto* list = static_cast<QListWidget*>(widget);
      const QStringList items = ToQStringList(model.list.Items());
      if (ItemTexts(list) != items) {
        list->clear();
        list->addItems(items);
      }
      if (model.list.ItemIndex() < 0) {
        // Nothing selected; the focus frame stays on its row, where Space and the arrows act.
        list->clearSelection();
      } else {
        list->setCurrentRow(model.list.ItemIndex());
      }
      break;
    }
    case ControlKind::RadioGroup: {
      auto& model = static_cast<RadioGroup&>(control);
      auto* buttons = widget->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
      const QSignalBlocker groupBlocker(buttons);
      // An exclusive group cannot uncheck its last button; no selection needs it lifted.
      buttons->setExclusive(false);
      for (QAbstractButton* button : buttons->buttons()) {
        button->setChecked(buttons->id(button) == model.list.ItemIndex());
      }
      buttons->setExclusive(true);
      UpdateRadioTabStop(buttons);
      break;
    }
  }
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto list = lists_.find(watched);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (list == lists_.end() ||
      (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)) {
    return QDialog::eventFilter(watched, event);
  }
  // Enter belongs to the list, not to the default button: a user in the list means it.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    RunListKey(*list->second, &ListBox::Activate);
    return true;
  }
  if (key->key() == Qt::Key_Delete) {
    RunListKey(*list->second, &ListBox::DeleteKey);
    return true;
  }
  // With nothing selected, Space and the arrow keys select the row with the focus frame (the
  // first when none has it), as a Windows list does, rather than moving past it.
  ListBox& model = *list->second;
  auto* widget = static_cast<QListWidget*>(watched);
  if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
      model.list.ItemIndex() < 0 && model.list.Count() > 0) {
    const int row = widget->currentRow() >= 0 ? widget->currentRow() : 0;
    model.list.SetItemIndex(row);
    PushAll();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void QtFormWindow::RunListKey(ListBox& list, void (ListBox::*action)()) {
  try {
    (list.*action)();
  } catch (...) {
  }
  PushAll();
  EndIfDecided();
}

void QtFormWindow::RunClick(Control& control) {
  // A hook's failure must not unwind through Qt's event loop.
  try {
    control.Click();
  } catch (...) {
  }
  PushAll();
  EndIfDecided();
}

void QtFormWindow::EndIfDecided() {
  if (form_.modalResult == ModalResult::None) return;
  done(form_.modalResult == ModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void QtFormWindow::reject() {
  // Esc presses the cancel button, as a click would; without one it closes like the close
  // box.
  if (Button* cancel = form_.CancelButton()) {
    static_cast<QPushButton*>(widgets_.at(cancel))->click();
    return;
  }
  form_.modalResult = ModalResult::Cancel;
  EndIfDecided();
}

void QtFormWindow::closeEvent(QCloseEvent* event) {
  if (form_.modalResult == ModalResult::None) form_.modalResult = ModalResult::Cancel;
  event->accept();
  EndIfDecided();
}

void QtFormWindow::PlaceOnScreen() {
  std::vector<Bounds> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  Bounds primary;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    primary = {area.x(), area.y(), area.width(), area.height()};
  }
  // The frame is not known before the window is shown; the style's title bar stands for it.
  const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const ScreenPoint place =
      PlaceOnScreens({form_.left, form_.top}, width(), titleHeight, screens, primary);
  move(place.left, place.top);
}

ModalResult QtFormWindow::Run() {
  form_.modalResult = ModalResult::None;
  PlaceOnScreen();
  exec();
  form_.left = x();
  form_.top = y();
  return form_.modalResult == ModalResult::None ? ModalResult::Cancel : form_.modalResult;
}

}  // namespace qz58::ui

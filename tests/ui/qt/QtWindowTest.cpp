// The settings dialog in its real Qt window, offscreen: the window's properties, every
// control at its place, the tab order, and a user who edits, registers, recalls, picks a
// colour and presses Enter, Esc or the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/dialog/SettingsDialog.h"
#include "dialog/DialogTestSupport.h"
#include "platform/TextFile.h"
#include "platform/ui/UiBackend.h"

namespace qz58 {
namespace {

using testing::FieldsText;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

class QtWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    backend_ = ui::CreateUiBackend();
  }
  static void TearDownTestSuite() { backend_.reset(); }

  void SetUp() override { ASSERT_NE(backend_, nullptr); }

  // Runs the dialog; `user` acts on the shown window once the modal loop runs. A watchdog
  // closes the window should the user's steps fail to end it.
  SettingsDialogOutcome Run(TSettingsFields& fields, TWindowPosition& position,
                            const std::u16string& listFile, std::function<void(QWidget*)> user) {
    QTimer::singleShot(0, [user] {
      QWidget* window = QApplication::activeModalWidget();
      if (!window) {
        ADD_FAILURE() << "no modal window";
        return;
      }
      user(window);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      ADD_FAILURE() << "the dialog did not end";
      while (QWidget* open = QApplication::activeModalWidget()) open->close();
    });
    watchdog.start(10000);
    return RunSettingsDialogOn(*backend_, fields, position, listFile);
  }

  static std::unique_ptr<ui::UiBackend> backend_;
};

std::unique_ptr<ui::UiBackend> QtWindowTest::backend_;

template <class T>
T* Child(QWidget* window, const char* name) {
  T* widget = window->findChild<T*>(QString::fromLatin1(name));
  if (!widget) ADD_FAILURE() << "no widget " << name;
  return widget;
}

struct Place {
  const char* name;
  const char* parent;
  int left, top, width, height;
};

// Every control placed by the layout's numbers, where it stands within its parent. The
// window's height, and so the bottom panel's place, follows the row of later settings, whose
// controls (and the check boxes' widths) come from their captions' measured widths.
const Place kPlaces[] = {
    {"Button1", "Panel2", 4, 4, 85, 35},
    {"Button2", "Panel2", 100, 4, 130, 35},
    {"GroupBox1", "Panel1", 8, 8, 193, 102},
    {"Label1", "GroupBox1", 15, 24, 36, 16},
    {"ComboBox1", "GroupBox1", 55, 24, 129, 24},
    {"ComboBox2", "GroupBox1", 55, 48, 129, 24},
    {"ComboBox3", "GroupBox1", 55, 72, 129, 24},
    {"GroupBox2", "Panel1", 8, 116, 193, 102},
    {"Label6", "GroupBox2", 15, 72, 36, 16},
    {"ComboBox4", "GroupBox2", 55, 24, 129, 24},
    {"ComboBox5", "GroupBox2", 55, 48, 129, 24},
    {"ComboBox6", "GroupBox2", 55, 72, 129, 24},
    {"Label7", "Panel1", 24, 295, 99, 16},
    {"LabelC", "Panel1", 136, 296, 56, 16},
    {"Label8", "Panel1", 6, 324, 93, 16},
    {"Edit1", "Panel1", 110, 321, 60, 24},
    {"Label9", "Panel1", 180, 324, 38, 16},
    {"Edit2", "Panel1", 229, 321, 60, 24},
    {"Button3", "Panel1", 216, 40, 73, 31},
    {"Button4", "Panel1", 216, 77, 73, 31},
    {"Button5", "Panel1", 216, 151, 73, 31},
    {"Button6", "Panel1", 216, 188, 73, 31},
    {"Button7", "Panel1", 216, 266, 73, 31},
    {"ListBox1", "Panel1", 295, 11, 129, 286},
    {"RadioGroup1", "Panel1", 295, 303, 129, 45},
};

// The check boxes keep their place and height; their width is what the caption needs, at
// most the designed one.
const Place kCheckBoxes[] = {
    {"CheckBox1", "Panel1", 8, 227, 265, 17},
    {"CheckBox2", "Panel1", 8, 251, 265, 17},
    {"CheckBox3", "Panel1", 8, 273, 265, 17},
};

// The control a focusable widget belongs to: a radio button belongs to its group.
QString ControlName(QWidget* widget) {
  if (qobject_cast<QRadioButton*>(widget)) return widget->parentWidget()->objectName();
  if (widget->objectName().isEmpty() && widget->parentWidget()) {
    return widget->parentWidget()->objectName();  // a combo box's line edit
  }
  return widget->objectName();
}

TEST_F(QtWindowTest, WindowAndControlsStandWhereTheyBelong) {
  TSettingsFields fields;
  fields.col2 = 265;
  fields.ltp2 = 51;  // past the list: nothing selected
  fields.wid1 = 25;
  fields.scol = 0x563412;
  fields.unt1 = 1;
  TWindowPosition position{60, 70};
  bool inspected = false;
  const SettingsDialogOutcome outcome = Run(fields, position, u"", [&](QWidget* window) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("qz58 - 多角形面積重心２"));
    EXPECT_EQ(window->width(), 429);
    EXPECT_GE(window->height(), 466);
    const int height = window->height();
    EXPECT_EQ(Child<QWidget>(window, "Panel2")->geometry(), QRect(0, height - 41, 429, 41));
    EXPECT_EQ(Child<QWidget>(window, "Panel1")->geometry(), QRect(0, 0, 429, height - 41));
    EXPECT_EQ(Child<QWidget>(window, "LabelM")->geometry(), QRect(1, height - 58, 427, 16));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());  // not resizable
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(window->font().pixelSize(), 13);
    EXPECT_TRUE(window->font().families().contains(QStringLiteral("Tahoma")));

    for (const Place& place : kPlaces) {
      QWidget* widget = Child<QWidget>(window, place.name);
      if (!widget) continue;
      EXPECT_EQ(widget->geometry(), QRect(place.left, place.top, place.width, place.height))
          << place.name;
      const QString parent =
          widget->parentWidget() == window ? QString() : widget->parentWidget()->objectName();
      EXPECT_EQ(parent, QString::fromLatin1(place.parent)) << place.name;
    }
    for (const Place& place : kCheckBoxes) {
      auto* box = Child<QCheckBox>(window, place.name);
      if (!box) continue;
      EXPECT_EQ(box->pos(), QPoint(place.left, place.top)) << place.name;
      EXPECT_LE(box->height(), place.height) << place.name;
      EXPECT_GE(box->height(), 13) << place.name;
      EXPECT_LE(box->width(), place.width) << place.name;
      EXPECT_GE(box->width(), box->sizeHint().width()) << place.name << " cuts its caption";
    }

    EXPECT_TRUE(Child<QPushButton>(window, "Button1")->isDefault());
    EXPECT_FALSE(Child<QPushButton>(window, "Button2")->isDefault());
    EXPECT_EQ(Child<QPushButton>(window, "Button1")->text(), QString::fromUtf8("ＯＫ (&Y)"));
    EXPECT_EQ(Child<QPushButton>(window, "Button7")->text(), QString::fromUtf8("削除←"));
    auto* colour = Child<QComboBox>(window, "ComboBox1");
    EXPECT_FALSE(colour->isEditable());
    EXPECT_EQ(colour->count(), 266);
    EXPECT_EQ(colour->currentText(), QString::fromUtf8("現在線色"));
    EXPECT_FALSE(colour->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(Child<QComboBox>(window, "ComboBox4")->currentText(), QStringLiteral("SXF-256"));
    EXPECT_EQ(Child<QComboBox>(window, "ComboBox5")->currentIndex(), -1);
    auto* width = Child<QComboBox>(window, "ComboBox3");
    EXPECT_TRUE(width->isEditable());
    EXPECT_EQ(width->currentText(), QStringLiteral("25"));
    EXPECT_EQ(Child<QComboBox>(window, "ComboBox6")->currentText(), QString());
    EXPECT_EQ(Child<QLineEdit>(window, "Edit1")->text(), QStringLiteral("12"));
    auto* swatch = Child<QLabel>(window, "LabelC");
    EXPECT_TRUE(swatch->autoFillBackground());
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // The swatch asks for its own face; whatever stands in for it fits the 16 pixels.
    EXPECT_TRUE(swatch->font().families().contains(QString::fromUtf8("ＭＳ ゴシック")));
    EXPECT_LE(QFontMetrics(swatch->font()).height(), 16);
    EXPECT_EQ(swatch->cursor().shape(), Qt::PointingHandCursor);
    const QList<QRadioButton*> units =
        Child<QWidget>(window, "RadioGroup1")->findChildren<QRadioButton*>();
    ASSERT_EQ(units.size(), 2);
    EXPECT_FALSE(units[0]->isChecked());
    EXPECT_TRUE(units[1]->isChecked());
    EXPECT_EQ(units[1]->text(), QString::fromUtf8("ｍ2"));
    EXPECT_EQ(units[0]->y(), units[1]->y());  // two columns

    // The keyboard order, following the focus chain from the first box.
    QStringList order;
    QWidget* widget = colour;
    do {
      if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window) &&
          widget->isEnabled()) {
        const QString name = ControlName(widget);
        if (order.isEmpty() || order.back() != name) order << name;
      }
      widget = widget->nextInFocusChain();
    } while (widget != colour && order.size() < 40);
    // The second radio button stays out of the chain only in styles that skip it.
    order.removeDuplicates();
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("ComboBox1 ComboBox2 ComboBox3 ComboBox4 ComboBox5 ComboBox6 "
                             "CheckBox1 CheckBox2 CheckBox3 LabelC Edit1 Edit2 Button3 Button4 "
                             "Button5 Button6 Button7 ListBox1 RadioGroup1 CheckBox4 CheckBox5 "
                             "CheckBox6 CheckBox7 CheckBox8 RadioGroup2 Edit3 Edit4 Button1 Button2"));
    inspected = true;
    QTest::keyClick(colour, Qt::Key_Escape);
  });
  EXPECT_TRUE(inspected);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(fields.col2, 265);  // unchanged after Esc
  EXPECT_EQ(position.left, 60);
}

// The swatch with the focus keeps its colour (a frame, no tint) and its text reaches its
// right edge; the radio buttons stand inside their groups, below the caption.
TEST_F(QtWindowTest, SwatchAndRadioGroupsAsDrawn) {
  TSettingsFields fields;
  fields.scol = 0xC0C0C0;
  TWindowPosition position;
  bool inspected = false;
  Run(fields, position, u"", [&](QWidget* window) {
    auto* swatch = Child<QLabel>(window, "LabelC");
    swatch->setFocus(Qt::TabFocusReason);
    const QImage picture = swatch->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)),
              QColor(192, 192, 192))
        << "the focused swatch is tinted";
    int rightmostInk = -1;
    for (int x = 0; x < picture.width() - 1; ++x) {  // the last column is the focus frame
      for (int y = 1; y < picture.height() - 1; ++y) {
        if (qGray(picture.pixel(x, y)) < 100) rightmostInk = x;
      }
    }
    EXPECT_GE(rightmostInk, picture.width() - 8) << "the swatch's text stops short";
    for (const char* name : {"RadioGroup1", "RadioGroup2"}) {
      auto* group = Child<QGroupBox>(window, name);
      for (QRadioButton* button : group->findChildren<QRadioButton*>()) {
        EXPECT_TRUE(group->contentsRect().contains(button->geometry()))
            << name << " " << button->text().toStdString() << " lies on the caption or frame";
        // The later row's group is as wide as its items need; the unit group has its
        // designed width.
        if (std::string(name) == "RadioGroup2") {
          EXPECT_GE(button->width(), button->sizeHint().width())
              << name << " " << button->text().toStdString() << " is cut";
        }
      }
    }
    inspected = true;
    QTest::keyClick(swatch, Qt::Key_Escape);
  });
  EXPECT_TRUE(inspected);
}

TEST_F(QtWindowTest, UserEditsRegistersRecallsAndPressesEnter) {
  ScratchFolder folder("qt-enter");
  WriteBytes(folder / "qz57.lst",
             "\xEF\xBB\xBF"
             "C=999 L=3 W=abc\r\n");
  const std::u16string listFile = TextFromPath(folder / "qz57.lst");
  TSettingsFields fields;
  TWindowPosition position{60, 70};
  const SettingsDialogOutcome outcome = Run(fields, position, listFile, [](QWidget* window) {
    // Outline: SXF-1, typed width 35; register it.
    Child<QComboBox>(window, "ComboBox1")->setCurrentIndex(10);
    QLineEdit* widthEdit = Child<QComboBox>(window, "ComboBox3")->lineEdit();
    QTest::keyClicks(widthEdit, "35");
    QTest::mouseClick(Child<QPushButton>(window, "Button3"), Qt::LeftButton);
    auto* list = Child<QListWidget>(window, "ListBox1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("C=10 L=0 W=35"));

    // Recall the hand-written entry into the division lines: no colour, line type 3, "abc".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(Child<QPushButton>(window, "Button6"), Qt::LeftButton);
    EXPECT_EQ(Child<QComboBox>(window, "ComboBox4")->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>(window, "ComboBox5")->currentIndex(), 3);
    EXPECT_EQ(Child<QComboBox>(window, "ComboBox6")->currentText(), QStringLiteral("abc"));

    // Delete the selected entry.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(Child<QPushButton>(window, "Button7"), Qt::LeftButton);
    ASSERT_EQ(list->count(), 1);

    QTest::mouseClick(Child<QCheckBox>(window, "CheckBox3"), Qt::LeftButton);
    auto* chords = Child<QLineEdit>(window, "Edit1");
    chords->selectAll();
    QTest::keyClicks(chords, "2");
    Child<QWidget>(window, "RadioGroup1")->findChildren<QRadioButton*>()[1]->click();

    // The swatch opens the colour dialog; the user picks a colour and confirms.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "no colour dialog";
        return;
      }
      EXPECT_EQ(dialog->currentColor(), QColor(192, 192, 192));
      dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
      dialog->accept();
    });
    QTest::mouseClick(Child<QLabel>(window, "LabelC"), Qt::LeftButton);
    EXPECT_EQ(Child<QLabel>(window, "LabelC")->palette().color(QPalette::Window),
              QColor(0x12, 0x34, 0x56));

    // Enter in the width box presses OK.
    QTest::keyClick(widthEdit, Qt::Key_Return);
  });
  ASSERT_TRUE(outcome.ok);
  TSettingsFields expected;
  expected.col1 = 10;
  expected.wid1 = 35;
  expected.col2 = -1;
  expected.ltp2 = 3;
  expected.wid2 = 0;
  expected.chk3 = true;
  expected.scol = 0x563412;
  expected.sep1 = 3;
  expected.unt1 = 1;
  EXPECT_EQ(FieldsText(fields), FieldsText(expected));
  EXPECT_EQ(outcome.registeredList, std::vector<std::u16string>{u"C=10 L=0 W=35"});
  EXPECT_EQ(position.left, 60);
  EXPECT_EQ(position.top, 70);
  // The dialog leaves the file to the run flow.
  EXPECT_EQ(ReadBytes(folder / "qz57.lst"),
            "\xEF\xBB\xBF"
            "C=999 L=3 W=abc\r\n");
}

TEST_F(QtWindowTest, CloseBoxEndsLikeCancelWithoutTheCancelButton) {
  TSettingsFields fields;
  TWindowPosition position{60, 70};
  const SettingsDialogOutcome outcome = Run(fields, position, u"", [](QWidget* window) {
    Child<QComboBox>(window, "ComboBox1")->setCurrentIndex(5);
    window->close();
  });
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(fields.col1, 0);
}

TEST_F(QtWindowTest, ColourDialogCancelledKeepsTheSwatch) {
  TSettingsFields fields;
  fields.scol = 0x00FF00;
  TWindowPosition position;
  const SettingsDialogOutcome outcome = Run(fields, position, u"", [](QWidget* window) {
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
        dialog->setCurrentColor(Qt::red);
        dialog->reject();
      }
    });
    QTest::mouseClick(Child<QLabel>(window, "LabelC"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(window, "Button1"), Qt::LeftButton);
  });
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(fields.scol, 0x00FF00);
}

// ---- Keys and clicks as a user gives them ------------------------------------------------

// The widget that has the keyboard focus in the dialog, by its control's name.
QString FocusedControl() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? ControlName(focus) : QStringLiteral("(none)");
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    ADD_FAILURE() << "no focus for the key";
    return;
  }
  QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

// The offscreen platform does not hand the activation back when a dialog on top closes, as a
// desktop does; the user's window takes it back here.
void Reactivate(QWidget* window) {
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void ClickEntry(QWidget* window, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  auto* list = Child<QListWidget>(window, "ListBox1");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                    list->visualItemRect(list->item(row)).center());
}

void Press(QWidget* window, const char* button) {
  QTest::mouseClick(Child<QWidget>(window, button), Qt::LeftButton);
}

// Answers the colour dialog once it is open: confirms `colour`, or cancels when invalid.
void AnswerColourDialog(QColor colour) {
  QTimer::singleShot(0, [colour] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no colour dialog";
      return;
    }
    if (!colour.isValid()) {
      dialog->reject();
      return;
    }
    dialog->setCurrentColor(colour);
    dialog->accept();
  });
}


// ---- What the user sees ------------------------------------------------------------------

// The pixels where two images differ.
int DifferingPixels(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return x.width() * x.height() + 1;
  int count = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      if (x.pixel(column, row) != y.pixel(column, row)) ++count;
    }
  }
  return count;
}

bool Near(QRgb a, QRgb b) {
  constexpr int kTolerance = 40;  // anti-aliased edges over a slightly different background
  return std::abs(qRed(a) - qRed(b)) <= kTolerance && std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// The pixels of a control's own rendering that are not its background (its caption, box,
// frame) and that the whole window shows otherwise. The background is the colour of the
// rendering's corner; a group box's fill behind a child is not the child's business.
int CoveredPixels(const QImage& whole, const QImage& own) {
  const QImage x = whole.convertToFormat(QImage::Format_RGB32);
  const QImage y = own.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size() || y.isNull()) return y.width() * y.height() + 1;
  const QRgb background = y.pixel(0, 0);
  int count = 0;
  for (int row = 0; row < y.height(); ++row) {
    for (int column = 0; column < y.width(); ++column) {
      const QRgb mine = y.pixel(column, row);
      if (!Near(mine, background) && !Near(mine, x.pixel(column, row))) ++count;
    }
  }
  return count;
}

// Every named control's own rendering is what the whole window shows in its rectangle: no
// control lies on another or paints over it, and each shows its caption.
void ExpectNothingCovered(QWidget* window, const std::string& step) {
  const QImage whole = window->grab().toImage();
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || !widget->isVisible()) continue;
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const int covered = CoveredPixels(whole.copy(place), widget->grab().toImage());
    EXPECT_EQ(covered, 0) << step << ": " << widget->objectName().toStdString()
                          << " is covered in " << covered << " pixels";
  }
}

// The control with the focus looks different from the same control without it.
void ExpectFocusShows(QWidget* window, const std::string& step) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != window) {
    ADD_FAILURE() << step << ": no focus in the window";
    return;
  }
  // A combo box's focus shows on the box, not on its line edit alone.
  QWidget* shown = focus->objectName().isEmpty() && focus->parentWidget() ? focus->parentWidget()
                                                                          : focus;
  const QImage focused = shown->grab().toImage();
  focus->clearFocus();
  const QImage unfocused = shown->grab().toImage();
  focus->setFocus(Qt::OtherFocusReason);
  EXPECT_GT(DifferingPixels(focused, unfocused), 0)
      << step << ": " << ControlName(focus).toStdString() << " shows no focus";
}

void ExpectSeen(QWidget* window, const std::string& step) {
  ExpectNothingCovered(window, step);
  ExpectFocusShows(window, step);
}

const char kTwoEntries[] =
    "\xEF\xBB\xBF"
    "C=3 L=5 W=15\r\nC=4 L=6 W=8\r\n";
const std::vector<std::u16string> kTwoEntriesList = {u"C=3 L=5 W=15", u"C=4 L=6 W=8"};

struct UserCase {
  const char* name;
  TSettingsFields start;
  std::function<void(QWidget*)> user;  // must end the dialog
  bool ok;
  TSettingsFields expected;  // the fields after the dialog (unchanged after Cancel)
  std::vector<std::u16string> expectedList;
};

void PrintTo(const UserCase& c, std::ostream* out) {
  *out << c.name;
}

TSettingsFields Changed(std::function<void(TSettingsFields&)> change) {
  TSettingsFields fields;
  change(fields);
  return fields;
}

class QtUserTest : public QtWindowTest, public ::testing::WithParamInterface<UserCase> {};

TEST_P(QtUserTest, KeysAndClicks) {
  const UserCase& c = GetParam();
  ScratchFolder folder(std::string("qt-user-") + c.name);
  WriteBytes(folder / "qz57.lst", kTwoEntries);
  const std::u16string listFile = TextFromPath(folder / "qz57.lst");
  TSettingsFields fields = c.start;
  TWindowPosition position{60, 70};
  const SettingsDialogOutcome outcome = Run(fields, position, listFile, [&c](QWidget* window) {
    // Keys go to the active window's focus, as they do for a user.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    c.user(window);
  });
  EXPECT_EQ(outcome.ok, c.ok);
  EXPECT_EQ(FieldsText(fields), FieldsText(c.expected));
  if (c.ok) {
    EXPECT_EQ(outcome.registeredList, c.expectedList);
  }
  // The dialog never writes the file itself.
  EXPECT_EQ(ReadBytes(folder / "qz57.lst"), kTwoEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Users, QtUserTest,
    ::testing::Values(
        // Tabbing into the list shows a focus frame on the first entry but selects nothing:
        // 削除← and ←参照 leave everything as it was.
        UserCase{"tab_into_list_then_delete_button",
                 {},
                 [](QWidget* window) {
                   Child<QWidget>(window, "Button7")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("ListBox1"));
                   EXPECT_TRUE(Child<QListWidget>(window, "ListBox1")->selectedItems().isEmpty());
                   Key(Qt::Key_Tab, Qt::ShiftModifier);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("Button7"));
                   Key(Qt::Key_Space);
                   Press(window, "Button4");
                   EXPECT_EQ(Child<QListWidget>(window, "ListBox1")->count(), 2);
                   Press(window, "Button1");
                 },
                 true,
                 {},
                 kTwoEntriesList},
        // Ctrl+click takes the selection away again: 削除← then does nothing.
        UserCase{"ctrl_click_deselects_before_delete",
                 {},
                 [](QWidget* window) {
                   ClickEntry(window, 0);
                   ClickEntry(window, 0, Qt::ControlModifier);
                   EXPECT_TRUE(Child<QListWidget>(window, "ListBox1")->selectedItems().isEmpty());
                   Press(window, "Button7");
                   Press(window, "Button6");
                   Press(window, "Button1");
                 },
                 true,
                 {},
                 kTwoEntriesList},
        UserCase{"delete_key_removes_the_selected_entry",
                 {},
                 [](QWidget* window) {
                   ClickEntry(window, 1);
                   Key(Qt::Key_Delete);
                   EXPECT_EQ(Child<QListWidget>(window, "ListBox1")->count(), 1);
                   Key(Qt::Key_Delete);  // nothing selected any more
                   Press(window, "Button1");
                 },
                 true,
                 {},
                 {u"C=3 L=5 W=15"}},
        // Enter in the list recalls into the outline group and leaves the dialog open.
        UserCase{"enter_in_list_recalls_into_outline",
                 {},
                 [](QWidget* window) {
                   ClickEntry(window, 1);
                   Key(Qt::Key_Return);
                   EXPECT_TRUE(window->isVisible());
                   EXPECT_EQ(Child<QComboBox>(window, "ComboBox3")->currentText(),
                             QStringLiteral("8"));
                   Press(window, "Button1");
                 },
                 true,
                 Changed([](TSettingsFields& f) {
                   f.col1 = 4;
                   f.ltp1 = 6;
                   f.wid1 = 8;
                 }),
                 kTwoEntriesList},
        // After ←参照 of the division group, a double-click recalls there.
        UserCase{"double_click_follows_the_division_group",
                 {},
                 [](QWidget* window) {
                   Press(window, "Button6");  // no selection yet: nothing recalled
                   auto* list = Child<QListWidget>(window, "ListBox1");
                   const QPoint at = list->visualItemRect(list->item(0)).center();
                   QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                   QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                   Press(window, "Button1");
                 },
                 true,
                 Changed([](TSettingsFields& f) {
                   f.col2 = 3;
                   f.ltp2 = 5;
                   f.wid2 = 15;
                 }),
                 kTwoEntriesList},
        // Widths that begin like a list entry stay as typed: 1 then Tab stores 1, not 10.
        UserCase{"width_one_then_tab",
                 {},
                 [](QWidget* window) {
                   Child<QComboBox>(window, "ComboBox3")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_1);
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("ComboBox4"));
                   Child<QComboBox>(window, "ComboBox6")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_4);
                   Key(Qt::Key_Tab);
                   Press(window, "Button1");
                 },
                 true,
                 Changed([](TSettingsFields& f) {
                   f.wid1 = 1;
                   f.wid2 = 4;
                 }),
                 kTwoEntriesList},
        // 5 then Enter presses OK at once with width 5 (not 50).
        UserCase{"width_five_then_enter",
                 {},
                 [](QWidget* window) {
                   Child<QComboBox>(window, "ComboBox3")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_5);
                   Key(Qt::Key_Return);
                 },
                 true,
                 Changed([](TSettingsFields& f) { f.wid1 = 5; }),
                 kTwoEntriesList},
        UserCase{"width_eight_then_enter",
                 {},
                 [](QWidget* window) {
                   Child<QComboBox>(window, "ComboBox6")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_8);
                   Key(Qt::Key_Enter, Qt::KeypadModifier);
                 },
                 true,
                 Changed([](TSettingsFields& f) { f.wid2 = 8; }),
                 kTwoEntriesList},
        // ｍ2 chosen: Tab from the list lands on it, and Space keeps it.
        UserCase{"tab_into_unit_group_lands_on_the_chosen_unit",
                 Changed([](TSettingsFields& f) { f.unt1 = 1; }),
                 [](QWidget* window) {
                   Child<QWidget>(window, "ListBox1")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_Tab);
                   auto* focus = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                   ASSERT_NE(focus, nullptr);
                   EXPECT_EQ(focus->text(), QString::fromUtf8("ｍ2"));
                   Key(Qt::Key_Space);
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("CheckBox4"));
                   Key(Qt::Key_Tab, Qt::ShiftModifier);
                   EXPECT_EQ(qobject_cast<QRadioButton*>(QApplication::focusWidget()), focus);
                   Key(Qt::Key_Return);
                 },
                 true, Changed([](TSettingsFields& f) { f.unt1 = 1; }), kTwoEntriesList},
        // The arrow keys still change the unit; Tab then follows the new choice.
        UserCase{"arrow_changes_unit_and_tab_follows",
                 {},
                 [](QWidget* window) {
                   Child<QWidget>(window, "ListBox1")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_Tab);
                   Key(Qt::Key_Right);
                   Key(Qt::Key_Tab);
                   Key(Qt::Key_Tab, Qt::ShiftModifier);
                   auto* focus = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                   ASSERT_NE(focus, nullptr);
                   EXPECT_EQ(focus->text(), QString::fromUtf8("ｍ2"));
                   Key(Qt::Key_Return);
                 },
                 true,
                 Changed([](TSettingsFields& f) { f.unt1 = 1; }),
                 kTwoEntriesList},
        // The swatch is the stop after its check box; Space opens the colour dialog.
        UserCase{"swatch_from_the_keyboard",
                 {},
                 [](QWidget* window) {
                   Child<QWidget>(window, "CheckBox3")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("LabelC"));
                   AnswerColourDialog(QColor(0x12, 0x34, 0x56));
                   Key(Qt::Key_Space);
                   Reactivate(window);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("LabelC"));
                   AnswerColourDialog(QColor());  // Enter opens it too; cancelled
                   Key(Qt::Key_Return);
                   Reactivate(window);
                   EXPECT_TRUE(window->isVisible());
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("Edit1"));
                   Key(Qt::Key_Return);
                 },
                 true,
                 Changed([](TSettingsFields& f) { f.scol = 0x563412; }),
                 kTwoEntriesList},
        // The row of later settings, by keyboard and mouse; OK stores it.
        UserCase{"later_settings_row",
                 {},
                 [](QWidget* window) {
                   Child<QWidget>(window, "CheckBox4")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_Space);  // gap marks off
                   Key(Qt::Key_Tab);
                   Key(Qt::Key_Tab);
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("CheckBox7"));
                   Key(Qt::Key_Space);
                   Press(window, "CheckBox6");
                   Child<QWidget>(window, "RadioGroup2")->findChildren<QRadioButton*>()[1]->click();
                   Press(window, "Button1");
                 },
                 true,
                 Changed([](TSettingsFields& f) {
                   f.gapMarks = false;
                   f.subtractHoles = true;
                   f.triangleTable = true;
                   f.figureFinding = FigureFinding::Faces;
                 }),
                 kTwoEntriesList},
        UserCase{"later_settings_row_cancelled",
                 Changed([](TSettingsFields& f) { f.exactCurves = true; }),
                 [](QWidget* window) {
                   Press(window, "CheckBox5");
                   Press(window, "CheckBox7");
                   Child<QWidget>(window, "RadioGroup2")->findChildren<QRadioButton*>()[1]->click();
                   Key(Qt::Key_Escape);
                 },
                 false,
                 Changed([](TSettingsFields& f) { f.exactCurves = true; }),
                 {}},
        // The focus walks every stop; at each one the control shows it and nothing covers
        // anything (CheckBox2 and CheckBox3 with the focus leave 削除← whole).
        UserCase{"tab_walk_shows_the_focus_and_covers_nothing",
                 {},
                 [](QWidget* window) {
                   ExpectSeen(window, "opening");
                   for (int stop = 1; stop <= 29; ++stop) {
                     Key(Qt::Key_Tab);
                     ExpectSeen(window, "Tab " + std::to_string(stop) + " on " +
                                            FocusedControl().toStdString());
                   }
                   Key(Qt::Key_Escape);
                 },
                 false,
                 {},
                 {}},
        // The area schedule and the smallest room width by keys; the opening width, which
        // has no control, goes back as it came.
        UserCase{"room_width_and_area_schedule_by_keys",
                 Changed([](TSettingsFields& f) { f.openingWidth = 1500; }),
                 [](QWidget* window) {
                   Child<QWidget>(window, "CheckBox7")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("CheckBox8"));
                   Key(Qt::Key_Space);
                   ExpectSeen(window, "CheckBox8 ticked");
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("RadioGroup2"));
                   Key(Qt::Key_Down);  // 面を探す
                   Key(Qt::Key_Tab);
                   EXPECT_EQ(FocusedControl(), QStringLiteral("Edit3"));
                   EXPECT_EQ(Child<QLineEdit>(window, "Edit3")->text(), QStringLiteral("400"));
                   Key(Qt::Key_A, Qt::ControlModifier);
                   QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1200"));
                   ExpectSeen(window, "Edit3 typed");
                   Key(Qt::Key_Return);
                 },
                 true,
                 Changed([](TSettingsFields& f) {
                   f.openingWidth = 1500;
                   f.areaSchedule = true;
                   f.figureFinding = FigureFinding::Faces;
                   f.roomWidth = 1200;
                 }),
                 kTwoEntriesList},
        UserCase{"room_width_beyond_its_range",
                 {},
                 [](QWidget* window) {
                   auto* edit = Child<QLineEdit>(window, "Edit3");
                   QTest::mouseClick(edit, Qt::LeftButton);
                   edit->selectAll();
                   QTest::keyClicks(edit, QStringLiteral("250000"));
                   Press(window, "Button1");
                 },
                 true,
                 Changed([](TSettingsFields& f) { f.roomWidth = 100000; }),
                 kTwoEntriesList},
        UserCase{"room_width_and_area_schedule_cancelled",
                 Changed([](TSettingsFields& f) {
                   f.roomWidth = 900;
                   f.areaSchedule = true;
                 }),
                 [](QWidget* window) {
                   EXPECT_EQ(Child<QLineEdit>(window, "Edit3")->text(), QStringLiteral("900"));
                   EXPECT_TRUE(Child<QCheckBox>(window, "CheckBox8")->isChecked());
                   Press(window, "CheckBox8");
                   auto* edit = Child<QLineEdit>(window, "Edit3");
                   edit->selectAll();
                   QTest::keyClicks(edit, QStringLiteral("5"));
                   Key(Qt::Key_Escape);
                 },
                 false,
                 Changed([](TSettingsFields& f) {
                   f.roomWidth = 900;
                   f.areaSchedule = true;
                 }),
                 {}},
        // Tabbed into, the list selects nothing; Down then selects the first entry, as in a
        // Windows list, and Enter recalls it into the outline group.
        UserCase{"list_tabbed_into_down_selects_the_first_entry",
                 {},
                 [](QWidget* window) {
                   Child<QWidget>(window, "Button7")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_Tab);
                   auto* list = Child<QListWidget>(window, "ListBox1");
                   EXPECT_TRUE(list->selectedItems().isEmpty());
                   ExpectSeen(window, "list tabbed into");
                   Key(Qt::Key_Down);
                   ASSERT_EQ(list->selectedItems().size(), 1);
                   EXPECT_EQ(list->row(list->selectedItems().front()), 0);
                   Key(Qt::Key_Return);
                   Press(window, "Button1");
                 },
                 true,
                 Changed([](TSettingsFields& f) {
                   f.col1 = 3;
                   f.ltp1 = 5;
                   f.wid1 = 15;
                 }),
                 kTwoEntriesList},
        // Enter with nothing selected does nothing and keeps the focus frame; Space then
        // selects the framed entry, and Delete removes it.
        UserCase{"list_enter_without_selection_then_space_selects",
                 {},
                 [](QWidget* window) {
                   Child<QWidget>(window, "Button7")->setFocus(Qt::TabFocusReason);
                   Key(Qt::Key_Tab);
                   auto* list = Child<QListWidget>(window, "ListBox1");
                   Key(Qt::Key_Return);
                   EXPECT_EQ(list->currentRow(), 0) << "the focus frame went";
                   ExpectSeen(window, "Enter without a selection");
                   Key(Qt::Key_Space);
                   ASSERT_EQ(list->selectedItems().size(), 1);
                   EXPECT_EQ(list->row(list->selectedItems().front()), 0);
                   Key(Qt::Key_Delete);
                   EXPECT_EQ(list->count(), 1);
                   Press(window, "Button1");
                 },
                 true,
                 {},
                 {u"C=4 L=6 W=8"}}),
    [](const ::testing::TestParamInfo<UserCase>& info) { return info.param.name; });

struct PlaceCase {
  const char* name;
  TWindowPosition saved;
  TWindowPosition expected;  // where the window opens and what OK stores
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.name;
}

class QtPlaceTest : public QtWindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(QtPlaceTest, OpensWhereItCanBeReached) {
  const PlaceCase& c = GetParam();
  // The place is measured against the screens Qt reports, the primary one first.
  const QRect primary = QGuiApplication::primaryScreen()->geometry();
  ASSERT_EQ(QGuiApplication::screens().size(), 1);
  ASSERT_EQ(primary.topLeft(), QPoint(0, 0));
  ASSERT_GT(primary.width(), 200);
  TSettingsFields fields;
  TWindowPosition position = c.saved;
  QPoint shownAt;
  const SettingsDialogOutcome outcome = Run(fields, position, u"", [&](QWidget* window) {
    shownAt = window->pos();
    Press(window, "Button1");
  });
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(shownAt, QPoint(c.expected.left, c.expected.top));
  EXPECT_EQ(position.left, c.expected.left);
  EXPECT_EQ(position.top, c.expected.top);
}

INSTANTIATE_TEST_SUITE_P(
    Places, QtPlaceTest,
    ::testing::Values(PlaceCase{"on_screen", {120, 80}, {120, 80}},
                      // A monitor removed since: far right and far below.
                      PlaceCase{"off_every_screen", {5000, 5000}, {50, 50}},
                      PlaceCase{"left_of_the_screen", {-2000, 100}, {50, 50}},
                      // Mostly off the left edge, but the title bar's right end is visible.
                      PlaceCase{"title_bar_partly_visible", {-300, 10}, {-300, 10}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// Qt's colour dialog speaks Japanese, as the rest of the program does.
TEST_F(QtWindowTest, ColourDialogInJapanese) {
  QTranslator reference;
  ASSERT_TRUE(reference.load(QStringLiteral("qtbase_ja"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      << "Qt's translations are not installed";
  const QString title = reference.translate("QColorDialog", "Select Color");
  ASSERT_FALSE(title.isEmpty());
  ASSERT_NE(title, QStringLiteral("Select Color"));
  TSettingsFields fields;
  TWindowPosition position;
  QString shownTitle;
  const SettingsDialogOutcome outcome = Run(fields, position, u"", [&](QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTimer::singleShot(0, [&shownTitle] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        shownTitle = dialog->windowTitle();
        dialog->close();
      }
    });
    Press(window, "LabelC");
    Reactivate(window);
    Key(Qt::Key_Escape);
  });
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(shownTitle, title);
}

}  // namespace
}  // namespace qz58

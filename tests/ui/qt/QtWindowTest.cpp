// The settings dialog in its real Qt window, offscreen: the window's properties, every
// control at its place, the tab order, and a user who edits, registers, recalls, picks a
// colour and presses Enter, Esc or the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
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

// Every control, where it stands within its parent.
const Place kPlaces[] = {
    {"Panel2", "", 0, 365, 429, 41},
    {"Button1", "Panel2", 4, 4, 85, 35},
    {"Button2", "Panel2", 100, 4, 130, 35},
    {"Panel1", "", 0, 0, 429, 365},
    {"LabelM", "Panel1", 1, 348, 427, 16},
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
    {"CheckBox1", "Panel1", 8, 227, 265, 17},
    {"CheckBox2", "Panel1", 8, 251, 265, 17},
    {"CheckBox3", "Panel1", 8, 273, 265, 17},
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
    EXPECT_EQ(window->size(), QSize(429, 406));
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
                             "CheckBox1 CheckBox2 CheckBox3 Edit1 Edit2 Button3 Button4 "
                             "Button5 Button6 Button7 ListBox1 RadioGroup1 Button1 Button2"));
    inspected = true;
    QTest::keyClick(colour, Qt::Key_Escape);
  });
  EXPECT_TRUE(inspected);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(fields.col2, 265);  // unchanged after Esc
  EXPECT_EQ(position.left, 60);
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

}  // namespace
}  // namespace qz58

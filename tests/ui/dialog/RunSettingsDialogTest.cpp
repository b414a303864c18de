// The dialog from open to close as the run flow sees it: which values come back on OK, that
// Cancel and the close box change nothing, and what becomes of the list file.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "app/dialog/SettingsDialog.h"
#include "platform/TextFile.h"

namespace qz58 {
namespace {

using testing::FieldsText;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::ScriptedBackend;
using testing::WriteBytes;

const std::string kListBytes =
    "\xEF\xBB\xBF"
    "C=2 L=0 W=25\r\nC=3 L=5 W=abc\r\n";

TSettingsFields Settings() {
  TSettingsFields fields;
  fields.col1 = 4;
  fields.wid2 = 15;
  fields.sep1 = 24;
  return fields;
}

// The script a user might follow: recall the second entry into the outline group, register
// the division lines, type a chord count.
void EditSome(ui::Form& form) {
  static_cast<ui::ListBox*>(form.Find(u"ListBox1"))->list.SetItemIndex(1);
  form.Find(u"Button4")->Click();
  form.Find(u"Button5")->Click();
  static_cast<ui::Edit*>(form.Find(u"Edit2"))->text = std::u16string(u"1");
}

struct EndCase {
  const char* name;
  std::function<void(ui::Form&)> end;  // the user's last act
  bool ok;
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

class RunTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunTest, OkTakesEverythingOtherEndsTakeNothing) {
  const EndCase& c = GetParam();
  ScratchFolder folder(c.name);
  WriteBytes(folder / "qz57.lst", kListBytes);
  const std::u16string listFile = TextFromPath(folder / "qz57.lst");

  ScriptedBackend backend;
  ui::Form* shown = nullptr;
  backend.script = [&](ui::Form& form) {
    shown = &form;
    EXPECT_EQ(form.left, 120);
    EXPECT_EQ(form.top, -30);
    EditSome(form);
    c.end(form);
  };
  backend.movedTo = std::pair{300, 200};

  TSettingsFields fields = Settings();
  TWindowPosition position{120, -30};
  const SettingsDialogOutcome outcome = RunSettingsDialogOn(backend, fields, position, listFile);

  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(outcome.ok, c.ok);
  EXPECT_EQ(outcome.registeredList,
            (std::vector<std::u16string>{u"C=2 L=0 W=25", u"C=3 L=5 W=abc", u"C=0 L=0 W=15"}));
  // The dialog itself never writes the list file; the run flow saves it after OK.
  EXPECT_EQ(ReadBytes(folder / "qz57.lst"), kListBytes);

  if (c.ok) {
    TSettingsFields expected = Settings();
    expected.col1 = 3;
    expected.ltp1 = 5;
    expected.wid1 = 0;
    expected.sep2 = 3;
    EXPECT_EQ(FieldsText(fields), FieldsText(expected));
    EXPECT_EQ(position.left, 300);
    EXPECT_EQ(position.top, 200);
    SaveRegisteredList(listFile, outcome.registeredList);
    EXPECT_EQ(ReadBytes(folder / "qz57.lst"),
              "\xEF\xBB\xBF"
              "C=2 L=0 W=25\r\nC=3 L=5 W=abc\r\nC=0 L=0 W=15\r\n");
  } else {
    EXPECT_EQ(FieldsText(fields), FieldsText(Settings()));
    EXPECT_EQ(position.left, 120);
    EXPECT_EQ(position.top, -30);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunTest,
    ::testing::Values(
        EndCase{"enter", [](ui::Form& form) { form.DefaultButton()->Click(); }, true},
        EndCase{"ok_button", [](ui::Form& form) { form.Find(u"Button1")->Click(); }, true},
        EndCase{"escape", [](ui::Form& form) { form.CancelButton()->Click(); }, false},
        EndCase{"cancel_button", [](ui::Form& form) { form.Find(u"Button2")->Click(); }, false},
        EndCase{"close_box", [](ui::Form&) {}, false}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(RunSettingsDialog, MissingListFileOpensWithAnEmptyList) {
  ScratchFolder folder("no-list");
  ScriptedBackend backend;
  size_t shownEntries = 99;
  backend.script = [&](ui::Form& form) {
    shownEntries = static_cast<ui::ListBox*>(form.Find(u"ListBox1"))->list.Items().size();
    form.Find(u"Button1")->Click();
  };
  TSettingsFields fields;
  TWindowPosition position;
  const SettingsDialogOutcome outcome =
      RunSettingsDialogOn(backend, fields, position, TextFromPath(folder / "qz57.lst"));
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(shownEntries, 0u);
  EXPECT_TRUE(outcome.registeredList.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "qz57.lst"));
  EXPECT_EQ(FieldsText(fields), FieldsText(TSettingsFields{}));
}

// This test program links no window system: the dialog cannot open and ends like Cancel.
TEST(RunSettingsDialog, WithoutWindowSystemEndsLikeCancel) {
  TSettingsFields fields = Settings();
  TWindowPosition position{7, 8};
  const SettingsDialogOutcome outcome = RunSettingsDialog(fields, position, u"");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(FieldsText(fields), FieldsText(Settings()));
  EXPECT_EQ(position.left, 7);
}

}  // namespace
}  // namespace qz58

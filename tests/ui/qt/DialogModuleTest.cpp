// The program's loading of the dialog module: from the given folder only, and nothing but a
// missing backend (the settings mode then ends like Cancel) when the module is absent,
// damaged or not the program's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <cmath>
#include <filesystem>
#include <string>

#include "dialog/DialogTestSupport.h"
#include "platform/ui/module/DialogModule.h"

namespace qz58 {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::WriteBytes;

// A real shared object of the system that has no dialog entry: the one holding the C
// library's cos.
fs::path SharedObjectWithoutEntry() {
  Dl_info info{};
  double (*cosine)(double) = &std::cos;
  if (::dladdr(reinterpret_cast<void*>(cosine), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  return fs::canonical(info.dli_fname);
}

TEST(DialogModule, MissingFromTheFolderGivesNoBackend) {
  ScratchFolder folder("module-missing");
  EXPECT_EQ(ui::LoadDialogModule(folder.Path()), nullptr);
  EXPECT_EQ(ui::LoadDialogModule(folder.Path() / "no-such-folder"), nullptr);
}

struct DamagedModuleCase {
  const char* name;
  std::string bytes;
};

class DamagedDialogModule : public ::testing::TestWithParam<DamagedModuleCase> {};

TEST_P(DamagedDialogModule, GivesNoBackend) {
  ScratchFolder folder(std::string("module-") + GetParam().name);
  WriteBytes(folder / ui::kDialogModuleFileName, GetParam().bytes);
  EXPECT_EQ(ui::LoadDialogModule(folder.Path()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDialogModule,
    ::testing::Values(DamagedModuleCase{"empty_file", ""},
                      DamagedModuleCase{"text_file", "not a shared object\n"},
                      DamagedModuleCase{"cut_elf_header", std::string("\x7F"
                                                                      "ELF\x02\x01\x01",
                                                                      7)}),
    [](const ::testing::TestParamInfo<DamagedModuleCase>& info) { return info.param.name; });

TEST(DialogModule, SharedObjectWithoutTheEntryGivesNoBackend) {
  const fs::path other = SharedObjectWithoutEntry();
  ASSERT_FALSE(other.empty());
  ScratchFolder folder("module-foreign");
  fs::copy_file(other, folder / ui::kDialogModuleFileName);
  EXPECT_EQ(ui::LoadDialogModule(folder.Path()), nullptr);
}

TEST(DialogModule, FolderNamedAsTheModuleGivesNoBackend) {
  ScratchFolder folder("module-is-folder");
  fs::create_directory(folder / ui::kDialogModuleFileName);
  EXPECT_EQ(ui::LoadDialogModule(folder.Path()), nullptr);
}

TEST(DialogModule, BuiltModuleGivesABackend) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const fs::path built(QZ58_DIALOG_MODULE);
  ASSERT_EQ(built.filename(), ui::kDialogModuleFileName);
  ScratchFolder folder("module-built");
  fs::copy_file(built, folder / ui::kDialogModuleFileName);
  EXPECT_NE(ui::LoadDialogModule(folder.Path()), nullptr);
}

}  // namespace
}  // namespace qz58

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/figures/Chaining.h"
#include "app/run/Form1.h"
#include "app/figures/RenEntity.h"
#include "platform/TempFolder.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

using qz58::testing_support::ReadBytes;
using qz58::testing_support::TempFolder;
using qz58::testing_support::WriteBytes;

struct ArgumentCase {
  const char* name;
  std::vector<std::u16string> arguments;
  RunMode mode;
};

class ModeArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ModeArguments, SelectTheMode) {
  EXPECT_EQ(GetParam().mode, ModeFromArguments(GetParam().arguments));
}

const ArgumentCase kArgumentCases[] = {
    {"none", {}, RunMode::Settings},
    {"zero", {u"0"}, RunMode::Settings},
    {"three", {u"3"}, RunMode::Settings},
    {"minus_one", {u"-1"}, RunMode::Settings},
    {"word", {u"one"}, RunMode::Settings},
    {"one_then_blank", {u"1 "}, RunMode::Settings},
    {"empty", {u""}, RunMode::Settings},
    {"one", {u"1"}, RunMode::IndicatedPoints},
    {"blank_then_one", {u"  1"}, RunMode::IndicatedPoints},
    {"zero_one", {u"01"}, RunMode::IndicatedPoints},
    {"hex_one", {u"$1"}, RunMode::IndicatedPoints},
    {"plus_one", {u"+1"}, RunMode::IndicatedPoints},
    {"two", {u"2"}, RunMode::SelectedFigures},
    {"two_then_more", {u"2", u"1"}, RunMode::SelectedFigures},
    {"second_argument_ignored", {u"5", u"1"}, RunMode::Settings},
};

INSTANTIATE_TEST_SUITE_P(Cases, ModeArguments, ::testing::ValuesIn(kArgumentCases),
                         [](const ::testing::TestParamInfo<ArgumentCase>& info) {
                           return std::string(info.param.name);
                         });

// The settings file takes the executable's name with ".dat", beside it.
struct PathCase {
  const char* name;
  const char* executable;
  const char* settingsFile;
};

class ProgramPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProgramPaths, SettingsFileBesideTheProgram) {
  TempFolder folder;
  const std::u16string executable = TextFromPath(folder.Path() / GetParam().executable);
  {
    TForm1 form(executable, {u"1"});
    form.FormShow();
    EXPECT_EQ(TextFromPath(folder.Path()) + u"/", form.AppPath);
    EXPECT_EQ(TextFromPath(folder.Path() / GetParam().settingsFile), form.DatFile);
    EXPECT_FALSE(form.JG) << "closing the form releases the exchange state";
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / GetParam().settingsFile));
  // No exchange file was there: the answer is written in the ANSI code page.
  EXPECT_EQ(EncodeAnsi(u"h#最低３点以上指定して下さい。\r\n"),
            ReadBytes(folder.Path() / "JWC_TEMP.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramPaths,
                         ::testing::Values(PathCase{"plain", "qz58", "qz58.dat"},
                                           PathCase{"windows_name", "qz58.exe", "qz58.dat"},
                                           PathCase{"dotted_name", "my.tool.exe", "my.tool.dat"}),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                           return std::string(info.param.name);
                         });

// A computing mode writes back even when its settings file cannot be replaced; the settings
// the user had stay as they were.
TEST(RunFlow, ExchangeFileWrittenAfterTheSettingsWrite) {
  TempFolder folder;
  WriteBytes(folder.Path() / "JWC_TEMP.TXT", "\xEF\xBB\xBFhp1 0 0\r\n");
  std::filesystem::create_directory(folder.Path() / "qz58.dat");  // cannot be replaced
  {
    TForm1 form(TextFromPath(folder.Path() / "qz58"), {u"2"});
    form.FormShow();
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "qz58.dat"));
  EXPECT_EQ("\xEF\xBB\xBFh#" + Utf16ToUtf8(u"図形を選択して下さい。") + "\r\n",
            ReadBytes(folder.Path() / "JWC_TEMP.TXT"));
}

// The form hands its run options to the figure mode: the chaining asks the search it was given
// (once per run) and the nesting it was given decides; one that reports Esc ends the run with
// the Esc comment instead of the two rectangles' results.
TEST(RunFlow, FigureModeRunsTheFormsOfTheOptions) {
  TempFolder folder;
  WriteBytes(folder.Path() / "JWC_TEMP.TXT",
             "\xEF\xBB\xBFlc1\r\nlt1\r\n0 0 10 0\r\n10 0 10 10\r\n10 10 0 10\r\n0 10 0 0\r\n"
             "30 0 20 0\r\n30 0 30 10\r\n20 10 30 10\r\n20 10 20 0\r\n");
  int32_t searches = 0;
  int32_t nestings = 0;
  size_t figuresNested = 0;
  {
    TForm1 form(TextFromPath(folder.Path() / "qz58"), {u"2"});
    form.options.candidateSearch = [&](const std::vector<TRenEntity>& wre,
                                       const std::vector<TJwwEntAttr>& attrs) {
      ++searches;
      return MakeEndPointSearch(wre, attrs);
    };
    form.options.nesting = [&](std::vector<TRenEntities>& res) {
      ++nestings;
      figuresNested = res.size();
      return false;
    };
    form.FormShow();
  }
  EXPECT_EQ(1, searches);
  EXPECT_EQ(1, nestings);
  EXPECT_EQ(2u, figuresNested);
  EXPECT_EQ("\xEF\xBB\xBFh#" + Utf16ToUtf8(u"[ESC]キーを押しましたので中断します。") + "\r\n",
            ReadBytes(folder.Path() / "JWC_TEMP.TXT"));
}

}  // namespace
}  // namespace qz58

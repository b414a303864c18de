/*
 * Drives one run of TForm1. FormShow derives the folder and settings-file paths, loads the
 * settings, creates JG and reads the exchange file. It then either runs the settings dialog, where
 * OK leads to Button1Click and Cancel to Button2Click, or runs a computing mode and closes. Close
 * runs FormClose at most once; FormClose writes back only when OKflag is set and always releases
 * JG.
 */
#include "app/run/Form1.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "app/run/ComputingModes.h"
#include "app/measure/ModeWorkArea.h"
#include "app/settings/SettingsFile.h"
#include "app/dialog/SettingsDialog.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// The one comment of a settings-mode run closed with OK.
constexpr char16_t kSettingsDone[] = u"設定を行いました。";
// Said to the host when a computing mode ends in an unexpected failure (out of memory and
// the like): the partial drawing is dropped and this comment is the whole answer.
constexpr char16_t kUnexpectedFailure[] = u"エラーが発生したため処理を中断しました。";

// A separator is appended only when missing, so an empty folder text becomes a lone separator.
std::u16string FolderWithDelimiter(const std::filesystem::path& executable) {
  std::filesystem::path folder = executable.parent_path();
  std::u16string text = TextFromPath(folder);
  if (text.empty() ||
      text.back() != static_cast<char16_t>(std::filesystem::path::preferred_separator)) {
    text.push_back(static_cast<char16_t>(std::filesystem::path::preferred_separator));
  }
  return text;
}

}  // namespace

RunMode ModeFromArguments(const std::vector<std::u16string>& arguments) {
  // Only the first argument is read; any value other than 1 or 2, including no argument at all,
  // selects Settings.
  const int32_t value = arguments.empty() ? 0 : TextToInt(arguments.front());
  if (value == 1) return RunMode::IndicatedPoints;
  if (value == 2) return RunMode::SelectedFigures;
  return RunMode::Settings;
}

void RunComputingMode(RunMode mode, TJGdata& JG, const TSettingsFields& settings,
                      const RunOptions& options) {
  try {
    // The mode's working arrays live for this run only; leaving the block releases them on
    // every path.
    ModeWorkArea work;
    if (mode == RunMode::IndicatedPoints) {
      IndPointPolygon(JG, settings, work);
    } else {
      SelFigurePolygon(JG, settings, work, options);
    }
  } catch (const std::exception&) {
    // The partial drawing is stopped first, and the comment is appended afterwards, so that
    // comment is the answer left.
    JG.StopJwwGaibu();
    JG.S_Comment(kUnexpectedFailure);
  }
}

TForm1::TForm1(std::u16string executablePath, std::vector<std::u16string> arguments)
    : executablePath_(std::move(executablePath)), arguments_(std::move(arguments)) {}

// The destructor still writes back when nothing has closed the form yet. After an earlier Close it
// does nothing.
TForm1::~TForm1() {
  Close();
}

void TForm1::FormShow() {
  const std::filesystem::path executable = PathFromText(executablePath_);
  AppPath = FolderWithDelimiter(executable);
  DatFile = TextFromPath(std::filesystem::path(executable).replace_extension(".dat"));
  OpenDatFile();
  // OKflag starts false, so in the settings mode only OK turns the write-back on.
  OKflag = false;
  JG = std::make_unique<TJGdata>();
  JG->OpenTempFile(AppPath + kExchangeFileName);
  JG->S_Init();
  mode = ModeFromArguments(arguments_);

  if (mode == RunMode::Settings) {
    SettingsDialogOutcome outcome = RunSettingsDialog(settings, position, AppPath + kListFileName);
    if (outcome.ok) {
      registeredList = std::move(outcome.registeredList);
      Button1Click();
    } else {
      Button2Click();
    }
    return;
  }

  minimized = true;
  // Set before the run, so even the failure comment of RunComputingMode is saved at close.
  OKflag = true;
  RunComputingMode(mode, *JG, settings, options);
  Close();
}

void TForm1::Button1Click() {
  JG->S_Comment(kSettingsDone);
  OKflag = true;
  Close();
}

void TForm1::Button2Click() {
  OKflag = false;
  Close();
}

void TForm1::Close() {
  if (closed_) return;
  closed_ = true;
  FormClose();
}

void TForm1::FormClose() {
  if (OKflag && JG) {
    // The registered list is saved only in the settings mode; the settings file and exchange file
    // are saved in every mode.
    if (mode == RunMode::Settings) SaveRegisteredList(AppPath + kListFileName, registeredList);
    SaveDatFile();
    JG->SaveTempFile(AppPath + kExchangeFileName);
  }
  // JG is released whether or not anything was written.
  JG.reset();
}

void TForm1::OpenDatFile() {
  LoadSettingsFile(DatFile, settings, position);
}

void TForm1::SaveDatFile() {
  SaveSettingsFile(DatFile, settings, position);
}

}  // namespace qz58

// TForm1: the owner of one run. It holds the program's paths, the write-back flag, the
// settings, the run options and the exchange state JG, reads the mode from the command line
// (FormShow), runs it with a work area of its own and writes the results back (FormClose).
//
// There is no window in the computing modes: they run and end without touching any user
// interface. The settings mode hands the fields to the settings dialog and waits for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/run/RunOptions.h"
#include "app/settings/SettingsFields.h"
#include "exchange/TJGdata.h"

namespace qz58 {

inline constexpr char16_t kExchangeFileName[] = u"JWC_TEMP.TXT";
inline constexpr char16_t kListFileName[] = u"qz57.lst";

enum class RunMode { Settings, IndicatedPoints, SelectedFigures };

// The mode of a command line: the first argument read as an integer, 1 and 2 select the
// computing modes, anything else (or no argument) the settings mode.
RunMode ModeFromArguments(const std::vector<std::u16string>& arguments);

// One computing mode (IndicatedPoints or SelectedFigures) on JG as read, with its own work
// area; an unexpected failure (out of memory and the like) drops the partial drawing and
// leaves one comment instead. Reading and writing the files is the caller's, so that a run can
// also be made on text in memory.
void RunComputingMode(RunMode mode, TJGdata& JG, const TSettingsFields& settings,
                      const RunOptions& options = {});

class TForm1 {
 public:
  // What the application object knows at start: the executable's full path and the
  // command-line arguments after the program name.
  TForm1(std::u16string executablePath, std::vector<std::u16string> arguments);
  ~TForm1();

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The start sequence and the mode dispatch. The computing modes run to the end and close
  // the form; the settings mode returns once the dialog has been closed.
  void FormShow();
  // Closes the form: runs FormClose once; later calls do nothing.
  void Close();
  // The write-back (when OKflag is set) and the release of everything the run held.
  void FormClose();

  // OK and Cancel of the settings dialog.
  void Button1Click();
  void Button2Click();

  // The settings file (window position and col1 … unt1).
  void OpenDatFile();
  void SaveDatFile();

  std::u16string AppPath;  // the executable's folder, with the trailing delimiter
  std::u16string DatFile;  // the settings file: the executable's path with ".dat"
  bool OKflag = false;     // write back at close
  TWindowPosition position;
  bool minimized = false;  // the window state of the computing modes
  RunMode mode = RunMode::Settings;
  std::vector<std::u16string> registeredList;  // as the settings dialog left it

  TSettingsFields settings;  // col1 … unt1 and the later lines of the settings file
  // The forms of the computing modes' steps: the program's own unless a test passes others.
  RunOptions options;

  std::unique_ptr<TJGdata> JG;  // created at show, destroyed at close

 private:
  std::u16string executablePath_;
  std::vector<std::u16string> arguments_;
  bool closed_ = false;
};

}  // namespace qz58

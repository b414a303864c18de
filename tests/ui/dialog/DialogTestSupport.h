// Shared pieces of the dialog tests: a window system that runs a script instead of a user,
// the settings as one comparable text, and files in a scratch folder.
#pragma once

#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "app/settings/SettingsFields.h"
#include "platform/ui/UiBackend.h"

namespace qz58::testing {

class ScriptedBackend : public ui::UiBackend {
 public:
  // What the "user" does while the form is shown. A script that leaves modalResult unset
  // ends as the close box does.
  std::function<void(ui::Form&)> script;
  // Where the user leaves the window, if the script moves it.
  std::optional<std::pair<int32_t, int32_t>> movedTo;
  // Answers of the colour dialog, one per call: a colour confirms, nullopt cancels.
  std::deque<std::optional<ui::Color>> colourAnswers;
  int32_t colourDialogCalls = 0;
  ui::Color lastPreselectedColour = -1;
  int32_t showModalCalls = 0;

  ui::ModalResult ShowModal(ui::Form& form) override {
    ++showModalCalls;
    form.modalResult = ui::ModalResult::None;
    if (script) script(form);
    if (movedTo) {
      form.left = movedTo->first;
      form.top = movedTo->second;
    }
    return form.modalResult == ui::ModalResult::None ? ui::ModalResult::Cancel : form.modalResult;
  }

  bool ChooseColor(ui::Color& color) override {
    ++colourDialogCalls;
    lastPreselectedColour = color;
    if (colourAnswers.empty() || !colourAnswers.front()) {
      if (!colourAnswers.empty()) colourAnswers.pop_front();
      return false;
    }
    color = *colourAnswers.front();
    colourAnswers.pop_front();
    return true;
  }
};

// Every setting in one line, so that a mismatch shows every field at once.
inline std::string FieldsText(const TSettingsFields& f) {
  std::ostringstream out;
  out << "col1=" << f.col1 << " ltp1=" << f.ltp1 << " wid1=" << f.wid1 << " col2=" << f.col2
      << " ltp2=" << f.ltp2 << " wid2=" << f.wid2 << " chk1=" << f.chk1 << " chk2=" << f.chk2
      << " chk3=" << f.chk3 << " scol=" << f.scol << " sep1=" << f.sep1 << " sep2=" << f.sep2
      << " unt1=" << f.unt1 << " gapMarks=" << f.gapMarks << " exactCurves=" << f.exactCurves
      << " subtractHoles=" << f.subtractHoles << " triangleTable=" << f.triangleTable
      << " figureFinding=" << static_cast<int32_t>(f.figureFinding)
      << " roomWidth=" << f.roomWidth << " openingWidth=" << f.openingWidth
      << " areaSchedule=" << f.areaSchedule;
  return out.str();
}

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    path_ = std::filesystem::temp_directory_path() /
            ("qz58-ui-" + name + "-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qz58::testing

// The bodies of the fuzz targets, shared with the reliability tests that replay the saved
// inputs. The mode runs and the reader work in memory; the settings mode works on real files
// in a private folder (under /dev/shm when the machine has it, so that the flush of every
// write costs nothing). Each checks what a run must always leave behind; a broken promise
// aborts, which libFuzzer reports as a crash.
//
// Every reply must also read back: the host's reader finds in it the figures it holds.
//
// Input of the settings-mode runs:
//   <settings file bytes> \n%%\n <list file bytes> \n%%\n <what the user does>
// where every byte of the last part picks a control and the next bytes what happens to it.
//
// Input of the mode runs:
//   [!<polls>\n] <settings file bytes> \n%%\n <exchange file bytes>
// "!<polls>" makes the Esc key read as held down from that poll on. Without the "%%" line the
// whole input is the exchange file and there is no settings file; "%%\n" at the very start
// gives an empty settings file.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/run/Form1.h"
#include "app/settings/SettingsFile.h"
#include "app/dialog/RegisteredListFile.h"
#include "app/dialog/SettingsDialog.h"
#include "exchange/TJGdata.h"
#include "platform/FileWriting.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"
#include "platform/TextLineReading.h"
#include "platform/ui/UiBackend.h"
#include "testsupport/fuzzing/AnswerProperties.h"
#include "testsupport/PlainNumberFormat.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58::fuzz {

// A mode run without "!<polls>" stops as if Esc were pressed after this many polls, so that no
// input, however large its figures, keeps a run going for long.
inline constexpr int64_t kDefaultEscPolls = 100000;
// The last line of a run that the Esc key stopped.
inline constexpr char16_t kEscComment[] = u"h#[ESC]キーを押しましたので中断します。";

inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "qz58 fuzz: broken promise: %s\n", what);
  std::abort();
}

// One folder per process, emptied before every run and removed at exit.
class WorkFolder {
 public:
  static WorkFolder& Instance() {
    static WorkFolder folder;
    return folder;
  }

  const std::filesystem::path& Path() const { return path_; }

  void Clear() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  WorkFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0) {
      base = std::filesystem::temp_directory_path();
    }
    path_ = base / ("qz58-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_, error);
    std::filesystem::create_directories(path_, error);
    Require(std::filesystem::is_directory(path_, error), "work folder created");
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "input file written");
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

inline bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Numbers are written with a decimal point whatever the machine's locale, so that a run's
// output reads the same everywhere.
inline void FixNumberFormat() {
  UsePlainNumberFormat();
}

// The parts of a mode run's input.
struct ModeInput {
  int64_t escPolls = kDefaultEscPolls;
  bool hasSettings = false;
  std::string_view settings;
  std::string_view exchange;
};

inline ModeInput SplitModeInput(std::string_view data) {
  ModeInput input;
  if (StartsWith(data, "!")) {
    const size_t end = data.find('\n');
    const std::string_view digits = data.substr(1, end == std::string_view::npos ? 0 : end - 1);
    int64_t polls = 0;
    for (const char c : digits.substr(0, 9)) {
      if (c < '0' || c > '9') break;
      polls = polls * 10 + (c - '0');
    }
    input.escPolls = std::max<int64_t>(polls, 1);
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
  }
  if (StartsWith(data, "%%\n")) {
    input.hasSettings = true;
    input.exchange = data.substr(3);
    return input;
  }
  const size_t mark = data.find("\n%%\n");
  if (mark == std::string_view::npos) {
    input.exchange = data;
    return input;
  }
  input.hasSettings = true;
  input.settings = data.substr(0, mark);
  input.exchange = data.substr(mark + 4);
  return input;
}

inline std::vector<std::u16string> SettingsLinesOf(const std::filesystem::path& file) {
  TSettingsFields fields;
  TWindowPosition position;
  LoadSettingsFile(TextFromPath(file), fields, position);
  return SettingsToLines(fields, position);
}

// Counts every CR LF pair and every line end that is not part of one.
inline bool EveryLineEndsWithCrLf(std::string_view bytes) {
  if (!EndsWith(bytes, "\r\n")) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return true;
}

// The figure lines of a reply: everything but the attribute lines (which a sender may write
// for a figure it then drops as degenerate), the polyline block markers, the header lines
// "bz" and "hn", comments and the empty reply.
inline std::vector<std::u16string> FigureLines(const std::vector<std::u16string>& lines) {
  static constexpr std::u16string_view kNotFigures[] = {u"lg", u"ly", u"lc", u"lt", u"lw",
                                                        u"cn", u"cc", u"pn", u"z"};
  std::vector<std::u16string> figures;
  for (const std::u16string& line : lines) {
    if (line == u"pl" || line == u"#" || line == u"hq" || line == u"bz") continue;
    if (line.rfind(u"h#", 0) == 0 || line.rfind(u"hn ", 0) == 0) continue;
    const bool attribute =
        std::any_of(std::begin(kNotFigures), std::end(kNotFigures),
                    [&line](std::u16string_view word) { return line.rfind(word, 0) == 0; });
    if (!attribute) figures.push_back(line);
  }
  return figures;
}

// Exchange state kept from run to run and set back to its defaults (DataInit, the whole of
// what a new object is made with) before each use: the reader's record arrays keep their
// memory, so that a run does not map and clear them afresh (the text records alone are a
// block of some 200 KB, about half of a small run's time under the sanitizers).
inline TJGdata& ReusedExchangeState(int which) {
  static TJGdata states[2];
  TJGdata& state = states[which];
  state.DataInit();
  return state;
}

// The host reads a reply with the same reader: every figure the reply holds must come back
// the same when the records read from it are sent again.
inline std::string ReplyReadBackFault(std::string_view reply) {
  std::vector<std::u16string> written;
  ForEachTextLine(reply, [&written](const std::u16string& line) { written.push_back(line); });
  TJGdata& host = ReusedExchangeState(1);
  host.ReadTempFileBytes(reply);
  host.S_Init();
  host.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const std::vector<std::u16string> resent = host.t_Mem.Lines(static_cast<size_t>(host.t_MemN));
  const std::vector<std::u16string> expected = FigureLines(written);
  const std::vector<std::u16string> actual = FigureLines(resent);
  for (size_t k = 0; k < std::max(expected.size(), actual.size()); ++k) {
    const std::u16string a = k < expected.size() ? expected[k] : u"(none)";
    const std::u16string b = k < actual.size() ? actual[k] : u"(none)";
    if (a == b) continue;
    return "figure line " + std::to_string(k) + " written as \"" + Utf16ToUtf8(a) +
           "\", read back as \"" + Utf16ToUtf8(b) + "\"";
  }
  return {};
}

inline void RequireReplyBytesReadBack(std::string_view reply) {
  const std::string fault = ReplyReadBackFault(reply);
  if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
  Require(fault.empty(), "the reply's figures read back as written");
}

// A save kept in memory: the reader target writes no files.
class MemoryWriting final : public FileWriting {
 public:
  NewFileResult WriteNewFile(const std::filesystem::path&, std::string_view bytes) const override {
    bytes_.assign(bytes);
    return NewFileResult::Written;
  }
  bool ReplaceFile(const std::filesystem::path&, const std::filesystem::path&) const override {
    return true;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  mutable std::string bytes_;
};

// The lines of a settings file holding `bytes`, decoded as the program decodes the file.
inline std::vector<std::u16string> TextLinesOf(std::string_view bytes) {
  std::vector<std::u16string> lines;
  ForEachTextLine(bytes, [&lines](const std::u16string& line) { lines.push_back(line); });
  return lines;
}

// A whole run of mode 1 or 2 in this process and in memory: the settings file and the
// exchange file are the input's bytes, the answer is kept in memory, nothing touches the disk.
// The run itself is the program's (the same reading, mode, failure comment and encoding of the
// answer as a run between files); only the opening and writing of the files is left out.
inline void RunMode(int mode, const uint8_t* data, size_t size) {
  FixNumberFormat();
  const ModeInput input =
      SplitModeInput(std::string_view(reinterpret_cast<const char*>(data), size));
  TSettingsFields settings;
  TWindowPosition position;
  if (input.hasSettings) SettingsFromLines(TextLinesOf(input.settings), settings, position);
  const std::vector<std::u16string> settingsBefore = SettingsToLines(settings, position);

  TJGdata& JG = ReusedExchangeState(0);
  JG.ReadTempFileBytes(input.exchange);
  JG.S_Init();
  int64_t polls = 0;
  {
    ScopedEscReader esc(input.escPolls);
    RunComputingMode(mode == 1 ? RunMode::IndicatedPoints : RunMode::SelectedFigures, JG,
                     settings);
    polls = esc.Polls();
  }
  const MemoryWriting answerWriting;
  Require(JG.SaveTempFile(kExchangeFileName, answerWriting), "the answer is saved");
  const std::string& reply = answerWriting.Bytes();

  // The answer is whole and encoded as the input was.
  Require(EveryLineEndsWithCrLf(reply), "every reply line ends with CR LF");
  const bool readAsUtf8 = StartsWith(input.exchange, "\xEF\xBB\xBF");
  Require(StartsWith(reply, "\xEF\xBB\xBF") == readAsUtf8, "reply encoded as the input was");
  // The settings are written back as they were read, every line of them.
  Require(settingsBefore.size() == static_cast<size_t>(kSettingsLineCount),
          "settings file of every line");
  Require(SettingsToLines(settings, position) == settingsBefore,
          "settings written back as they were read");
  TSettingsFields reread;
  TWindowPosition rereadPosition;
  SettingsFromLines(settingsBefore, reread, rereadPosition);
  Require(SettingsToLines(reread, rereadPosition) == settingsBefore,
          "the settings written back read back unchanged");

  // Mode 1 never asks for the Esc key; mode 2 ends with the Esc comment exactly when it saw
  // the key down.
  const std::vector<std::u16string> replyLines = TextLinesOf(reply);
  Require(!replyLines.empty(), "reply read");
  const bool escComment = replyLines.back() == kEscComment;
  if (mode == 1) Require(polls == 0 && !escComment, "mode 1 runs without the Esc key");
  if (mode == 2) {
    Require(escComment == (polls >= input.escPolls), "Esc comment exactly after Esc was seen");
  }

  RequireReplyBytesReadBack(reply);
  AnswerSettings answerSettings;
  answerSettings.solids = settings.chk3;
  answerSettings.exactCurves = settings.exactCurves;
  answerSettings.triangleTable = settings.triangleTable;
  answerSettings.areaSchedule = settings.areaSchedule;
  answerSettings.squareMetres = settings.unt1 != 0;
  const std::string fault = AnswerFault(reply, answerSettings, escComment);
  if (!fault.empty()) std::fprintf(stderr, "qz58 fuzz: %s\n", fault.c_str());
  Require(fault.empty(), "the answer keeps its promises");
}

// The reader on arbitrary bytes, then every way of sending the records back, then saving.
// Runs in memory: the bytes are read as the exchange file's, and the save is kept in memory.
inline void RunReader(const uint8_t* data, size_t size) {
  FixNumberFormat();
  ScopedEscReader esc;
  TJGdata jg;
  jg.ReadTempFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  // Every stored record is within its kind's array.
  Require(jg.EntN >= 0 && static_cast<size_t>(jg.EntN) <= jg.EntNo.size(), "EntN within EntNo");
  const std::pair<int32_t, size_t> kinds[] = {
      {jg.EntLineN, jg.EntLine.size()}, {jg.EntCircN, jg.EntCirc.size()},
      {jg.EntArcN, jg.EntArc.size()},   {jg.EntTextN, jg.EntText.size()},
      {jg.EntPntN, jg.EntPnt.size()},   {jg.EntMarkN, jg.EntMark.size()},
      {jg.EntDimN, jg.EntDim.size()},   {jg.EntBlkN, jg.EntBlk.size()},
      {jg.EntSld2N, jg.EntSld2.size()}, {jg.EntSld3N, jg.EntSld3.size()},
      {jg.EntSld4N, jg.EntSld4.size()}, {jg.EntSldCN, jg.EntSldC.size()},
      {jg.EntSldEN, jg.EntSldE.size()}, {jg.EntSldON, jg.EntSldO.size()},
      {jg.EntSldGN, jg.EntSldG.size()}};
  int64_t records = 0;
  for (const auto& [count, length] : kinds) {
    Require(count >= 0 && static_cast<size_t>(count) <= length, "count within its array");
    records += count;
  }
  Require(records == jg.EntN, "every record listed once in EntNo");
  for (int32_t k = 0; k < jg.EntN; ++k) {
    const TJwwEntNo& entry = jg.EntNo[static_cast<size_t>(k)];
    Require(entry.yn >= 1 && entry.yn <= 15, "record kind 1 to 15");
    Require(entry.no >= 0 && entry.no < kinds[entry.yn - 1].first, "record index within kind");
  }

  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  jg.S_EntAll(1, 2, 10, 3, 5, 6, 4, 0x123456);
  Require(jg.t_MemN >= 0 && static_cast<size_t>(jg.t_MemN) <= jg.t_Mem.size(), "buffer count");
  const MemoryWriting saved;
  Require(jg.SaveTempFile(u"reply.txt", saved), "the reply is saved");
  Require(EveryLineEndsWithCrLf(saved.Bytes()), "every reply line ends with CR LF");
  RequireReplyBytesReadBack(saved.Bytes());
}

// A user who works through the settings dialog as the bytes of `script` say: clicks, picks
// list items, types texts (one line of printable characters, as an edit box takes them) and
// answers the colour dialog. The script ends with OK when its last byte is odd.
class ScriptedUser : public ui::UiBackend {
 public:
  explicit ScriptedUser(std::string_view script) : script_(script) {}

  ui::ModalResult ShowModal(ui::Form& form) override {
    form.modalResult = ui::ModalResult::None;
    std::vector<ui::Control*> controls;
    for (const auto& control : form.Controls()) {
      if (control->Kind() != ui::ControlKind::Panel &&
          control->Kind() != ui::ControlKind::GroupBox) {
        controls.push_back(control.get());
      }
    }
    const bool okAtEnd = !script_.empty() && (static_cast<uint8_t>(script_.back()) & 1) != 0;
    while (!script_.empty() && !controls.empty() && form.modalResult == ui::ModalResult::None) {
      Act(*controls[Next() % controls.size()]);
    }
    if (form.modalResult == ui::ModalResult::None && okAtEnd) {
      if (ui::Button* ok = form.DefaultButton()) ok->Click();
    }
    return form.modalResult == ui::ModalResult::None ? ui::ModalResult::Cancel : form.modalResult;
  }

  bool ChooseColor(ui::Color& color) override {
    if ((Next() & 1) == 0) return false;
    color = static_cast<ui::Color>(Next() | (Next() << 8) | (Next() << 16));
    return true;
  }

 private:
  uint32_t Next() {
    if (script_.empty()) return 0;
    const auto b = static_cast<uint8_t>(script_.front());
    script_.remove_prefix(1);
    return b;
  }

  // Up to the next line end; what an edit box cannot hold is left out.
  std::u16string TypedText() {
    const size_t end = std::min(script_.find('\n'), script_.size());
    std::string typed;
    for (const char c : script_.substr(0, end)) {
      if (static_cast<uint8_t>(c) >= 0x20) typed.push_back(c);
    }
    script_.remove_prefix(std::min(end + 1, script_.size()));
    std::u16string text;
    for (const char16_t c : Utf8ToUtf16(typed)) {
      if (c >= 0x20) text.push_back(c);
    }
    return text;
  }

  // One pick from a list the user can see: an item, never "no selection".
  int32_t Pick(const ui::ItemList& list) {
    const uint32_t b = Next();
    return list.Count() == 0 ? -1 : static_cast<int32_t>(b % static_cast<uint32_t>(list.Count()));
  }

  void Act(ui::Control& control) {
    switch (control.Kind()) {
      case ui::ControlKind::ComboBox: {
        auto& box = static_cast<ui::ComboBox&>(control);
        if (box.Style() == ui::ComboStyle::DropDown && (Next() & 1) != 0) {
          box.SetText(TypedText());
        } else {
          box.SetItemIndex(Pick(box.List()));
        }
        break;
      }
      case ui::ControlKind::CheckBox: {
        auto& box = static_cast<ui::CheckBox&>(control);
        box.checked = !box.checked;
        break;
      }
      case ui::ControlKind::Edit:
        static_cast<ui::Edit&>(control).text = TypedText();
        break;
      case ui::ControlKind::ListBox: {
        auto& box = static_cast<ui::ListBox&>(control);
        box.list.SetItemIndex(Pick(box.list));
        break;
      }
      case ui::ControlKind::RadioGroup: {
        auto& group = static_cast<ui::RadioGroup&>(control);
        group.list.SetItemIndex(Pick(group.list));
        break;
      }
      default:
        control.Click();
        break;
    }
  }

  std::string_view script_;
};

// The settings mode in this process: the dialog opened on the settings file and the list
// file, worked through by a scripted user, and the close sequence's writes after OK.
inline void RunSettingsMode(const uint8_t* data, size_t size) {
  WorkFolder& folder = WorkFolder::Instance();
  folder.Clear();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (int k = 0; k < 2; ++k) {
    const size_t mark = input.find("\n%%\n");
    if (mark == std::string_view::npos) break;
    parts[k] = input.substr(0, mark);
    input.remove_prefix(mark + 4);
  }
  parts[2] = input;
  const std::filesystem::path settingsFile = folder.Path() / "qz58.dat";
  const std::filesystem::path listFile = folder.Path() / "qz57.lst";
  WriteBytes(settingsFile, parts[0]);
  WriteBytes(listFile, parts[1]);

  TSettingsFields fields;
  TWindowPosition position;
  LoadSettingsFile(TextFromPath(settingsFile), fields, position);
  ScriptedUser user(parts[2]);
  const SettingsDialogOutcome outcome =
      RunSettingsDialogOn(user, fields, position, TextFromPath(listFile));
  if (!outcome.ok) return;

  // OK's values are the values the next run reads.
  Require(SaveSettingsFile(TextFromPath(settingsFile), fields, position), "settings saved");
  Require(SettingsLinesOf(settingsFile) == SettingsToLines(fields, position),
          "the settings OK stored read back unchanged");
  // The list reads back with every entry, and a second save changes nothing.
  SaveRegisteredList(TextFromPath(listFile), outcome.registeredList);
  const std::vector<std::u16string> once = LoadRegisteredList(TextFromPath(listFile));
  Require(once.size() == outcome.registeredList.size(), "every registered entry reads back");
  SaveRegisteredList(TextFromPath(listFile), once);
  Require(LoadRegisteredList(TextFromPath(listFile)) == once, "the list file is stable");
}

}  // namespace qz58::fuzz

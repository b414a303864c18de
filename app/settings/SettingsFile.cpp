#include "app/settings/SettingsFile.h"

#include <cstddef>

#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

constexpr int32_t kMaxRGB = 0xFFFFFF;
constexpr int32_t kMinChords = 3;
constexpr int32_t kMaxChords = 3600;
// Line 19: 0 none, 1 triangle table, 2 coordinate table. It was a truth value before the
// coordinate table: a truth word still reads as 0 or 1, and 0 and 1 are written as before.
constexpr int32_t kLargestAreaTable = kCoordinateAreaTable;

// Only an exact 2 is taken as a number. Any other text is read as a truth word, so the result is
// always 0, 1 or 2.
int32_t AreaTableFromText(const std::u16string& text) {
  const int32_t n = TextToInt(text);
  if (n == kLargestAreaTable) return n;
  return TextToBool(text) ? 1 : 0;
}

// This is the reverse of AreaTableFromText: 2 is written as a number, and 0 or 1 as a truth word.
std::u16string AreaTableToText(int32_t table) {
  if (table == kLargestAreaTable) return IntToText(table);
  return BoolToText(table != 0);
}

// For example, 2 becomes 3, 5000 becomes 3600 and 12 stays 12.
int32_t ClampChords(int32_t n) {
  if (n < kMinChords) return kMinChords;
  if (n > kMaxChords) return kMaxChords;
  return n;
}

}  // namespace

void NormalizeSettings(TSettingsFields& f) {
  // An out-of-range colour, unit or table falls back to 0. The widths are clamped to
  // 0..kMaxWidthSetting, so -5 gives 0 and 150000 gives 100000.
  if (f.scol < 0 || f.scol > kMaxRGB) f.scol = 0;
  f.sep1 = ClampChords(f.sep1);
  f.sep2 = ClampChords(f.sep2);
  if (f.unt1 != 0 && f.unt1 != 1) f.unt1 = 0;
  if (f.triangleTable < 0 || f.triangleTable > kLargestAreaTable) f.triangleTable = 0;
  // figureFinding may hold any integer cast from the file, so every value other than the two known
  // ones becomes ChainEnds.
  if (f.figureFinding != FigureFinding::ChainEnds && f.figureFinding != FigureFinding::Faces)
    f.figureFinding = FigureFinding::ChainEnds;
  if (f.roomWidth < 0) f.roomWidth = 0;
  if (f.roomWidth > kMaxWidthSetting) f.roomWidth = kMaxWidthSetting;
  if (f.openingWidth < 0) f.openingWidth = 0;
  if (f.openingWidth > kMaxWidthSetting) f.openingWidth = kMaxWidthSetting;
}

void SettingsFromLines(const std::vector<std::u16string>& lines, TSettingsFields& f,
                       TWindowPosition& position) {
  f = TSettingsFields{};
  position = TWindowPosition{};
  // Each line is read by its position; a present line always counts, even when empty.
  int32_t figureFinding = static_cast<int32_t>(f.figureFinding);
  int32_t* const ints[kSettingsLineCount] = {
      &position.left, &position.top, &f.col1, &f.ltp1, &f.wid1, &f.col2,       &f.ltp2,
      &f.wid2,        nullptr,       nullptr, nullptr, &f.scol, &f.sep1,       &f.sep2,
      &f.unt1,        nullptr,       nullptr, nullptr, nullptr, &figureFinding, &f.roomWidth,
      &f.openingWidth, nullptr};
  bool* const bools[kSettingsLineCount] = {
      nullptr, nullptr,     nullptr,        nullptr,          nullptr,          nullptr, nullptr,
      nullptr, &f.chk1,     &f.chk2,        &f.chk3,          nullptr,          nullptr, nullptr,
      nullptr, &f.gapMarks, &f.exactCurves, &f.subtractHoles, nullptr,          nullptr,
      nullptr, nullptr, &f.areaSchedule};
  for (std::size_t k = 0; k < lines.size() && k < kSettingsLineCount; ++k) {
    if (ints[k] != nullptr) *ints[k] = TextToInt(lines[k]);
    if (bools[k] != nullptr) *bools[k] = TextToBool(lines[k]);
  }
  constexpr std::size_t kAreaTableLine = 18;
  if (lines.size() > kAreaTableLine) {
    f.triangleTable = AreaTableFromText(lines[kAreaTableLine]);
  }
  f.figureFinding = static_cast<FigureFinding>(figureFinding);
  NormalizeSettings(f);
}

std::vector<std::u16string> SettingsToLines(const TSettingsFields& f,
                                            const TWindowPosition& position) {
  return {IntToText(position.left),    IntToText(position.top),
          IntToText(f.col1),           IntToText(f.ltp1),
          IntToText(f.wid1),           IntToText(f.col2),
          IntToText(f.ltp2),           IntToText(f.wid2),
          BoolToText(f.chk1),          BoolToText(f.chk2),
          BoolToText(f.chk3),          IntToText(f.scol),
          IntToText(f.sep1),           IntToText(f.sep2),
          IntToText(f.unt1),           BoolToText(f.gapMarks),
          BoolToText(f.exactCurves),   BoolToText(f.subtractHoles),
          AreaTableToText(f.triangleTable), IntToText(static_cast<int32_t>(f.figureFinding)),
          IntToText(f.roomWidth),      IntToText(f.openingWidth),
          BoolToText(f.areaSchedule)};
}

void LoadSettingsFile(const std::u16string& file, TSettingsFields& fields,
                      TWindowPosition& position) {
  fields = TSettingsFields{};
  position = TWindowPosition{};
  if (!IsFile(file)) return;
  TextLines text;
  if (!ReadTextFile(PathFromText(file), text)) return;
  SettingsFromLines(text.lines, fields, position);
}

bool SaveSettingsFile(const std::u16string& file, const TSettingsFields& fields,
                      const TWindowPosition& position) {
  // No delete on failure: the atomic replace keeps the user's previous settings intact.
  return WriteTextFileAtomic(PathFromText(file), SettingsToLines(fields, position),
                             TextEncoding::Utf8);
}

}  // namespace qz58

// The settings file: the window position and the dialog's thirteen settings, one decimal
// number per line, kept beside the program from one run to the next.
#pragma once

#include <string>
#include <vector>

#include "app/settings/SettingsFields.h"

namespace qz58 {

// Number of lines the file holds: left, top, col1 to unt1 (the first fifteen), then the
// later settings: gap marks, exact curves, subtract holes, triangle table, figure finding, room width, opening width, area schedule.
inline constexpr int kSettingsLineCount = 23;
// The first fifteen lines; older programs read only these and ignore the rest.
inline constexpr int kBaseSettingsLineCount = 15;

// Applies the lines of a settings file, starting from the defaults: line k sets its field,
// missing lines keep the default, a line without a valid number gives 0 (false for the check
// boxes), lines after the 23rd are ignored; then the ranges are enforced.
void SettingsFromLines(const std::vector<std::u16string>& lines, TSettingsFields& fields,
                       TWindowPosition& position);

// The 23 lines that SaveSettingsFile writes.
std::vector<std::u16string> SettingsToLines(const TSettingsFields& fields,
                                            const TWindowPosition& position);

// Brings scol, sep1, sep2, unt1, figureFinding, roomWidth and openingWidth into their ranges, in the order the
// reader needs.
void NormalizeSettings(TSettingsFields& fields);

// Loads `file`; a missing or unreadable file leaves the defaults (and the window at 50, 50).
void LoadSettingsFile(const std::u16string& file, TSettingsFields& fields,
                      TWindowPosition& position);

// Writes `file` as UTF-8 with signature and CR LF line ends. The new file replaces the old
// one in a single step, so a failed write leaves the previous settings in place. False when
// the write failed.
bool SaveSettingsFile(const std::u16string& file, const TSettingsFields& fields,
                      const TWindowPosition& position);

}  // namespace qz58

// What every answer of a computing mode must be, beyond arriving whole: the solids of a figure
// all turning one way (the outline's, which may be either), area labels that equal the area of the triangles drawn for their figure,
// and an answer that never ends silent. Each check returns an empty text when the answer keeps
// the promise, or what it broke; the fuzz targets abort on a non-empty one, and a test feeds
// the checks answers made to break each promise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextHelpers.h"
#include "platform/TextLineReading.h"

namespace qz58::fuzz {

// What the checks must know of the run: the settings that decide what the answer holds.
struct AnswerSettings {
  bool solids = false;         // every figure's triangles drawn as solids
  bool exactCurves = false;    // areas of the true curves, not of the triangles
  bool triangleTable = false;  // more texts between the solids and the label
  bool areaSchedule = false;   // a table of texts after the figures
  bool squareMetres = false;   // labels in square metres, not square millimetres
};

namespace answer {

inline std::vector<std::u16string> Lines(std::string_view bytes) {
  std::vector<std::u16string> lines;
  ForEachTextLine(bytes, [&lines](const std::u16string& line) { lines.push_back(line); });
  return lines;
}

inline bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

inline bool EndsWith(std::u16string_view text, std::u16string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The numbers after the keyword of a record line; empty when one of them is no number.
inline std::vector<double> Numbers(std::u16string_view line) {
  std::vector<double> numbers;
  const std::string text = Utf16ToUtf8(std::u16string(line));
  size_t at = text.find(' ');
  while (at != std::string::npos && at < text.size()) {
    const size_t begin = text.find_first_not_of(' ', at);
    if (begin == std::string::npos) break;
    size_t end = text.find(' ', begin);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(begin, end - begin);
    char* stop = nullptr;
    const double value = std::strtod(word.c_str(), &stop);
    if (stop != word.c_str() + word.size()) return {};
    numbers.push_back(value);
    at = end;
  }
  return numbers;
}

// Twice the signed area of a solid's corners (x, y pairs in order), and the largest
// coordinate it holds, for the rounding the written digits allow.
struct Corners {
  double twiceArea = 0;
  double largest = 0;
};

inline Corners SolidCorners(const std::vector<double>& xy) {
  Corners c;
  const size_t n = xy.size() / 2;
  for (size_t k = 0; k < n; ++k) {
    const size_t next = (k + 1) % n;
    c.twiceArea += xy[2 * k] * xy[2 * next + 1] - xy[2 * next] * xy[2 * k + 1];
    c.largest = std::max({c.largest, std::fabs(xy[2 * k]), std::fabs(xy[2 * k + 1])});
  }
  return c;
}

// The rounding of coordinates written to 15 significant digits, as twice an area.
inline double WrittenRounding(const Corners& c) {
  return 1e-13 * c.largest * c.largest;
}

// The number of an area label ("1,125.0000mm^u2"), without its group separators; NaN when the
// text is no area label.
inline double LabelArea(std::u16string_view line, bool squareMetres) {
  const size_t quote = line.find(u'"');
  if (quote == std::u16string_view::npos) return std::nan("");
  std::u16string_view text = line.substr(quote + 1);
  const std::u16string_view unit = squareMetres ? u"ｍ^u2" : u"mm^u2";
  if (!EndsWith(text, unit)) return std::nan("");
  text.remove_suffix(unit.size());
  std::string digits;
  for (const char16_t c : text) {
    if (c == u',') continue;
    if (c > 0x7F) return std::nan("");
    digits.push_back(static_cast<char>(c));
  }
  char* stop = nullptr;
  const double value = std::strtod(digits.c_str(), &stop);
  if (digits.empty() || stop != digits.c_str() + digits.size()) return std::nan("");
  return value;
}

}  // namespace answer

// The solids of a figure (those since the label before) all turn the same way: the way its
// outline turns, which may be either.
inline std::string SolidTurnFault(std::string_view bytes) {
  int turn = 0;
  for (const std::u16string& line : answer::Lines(bytes)) {
    if (answer::StartsWith(line, u"ch ")) {
      turn = 0;
      continue;
    }
    if (!answer::StartsWith(line, u"sl ")) continue;
    const std::vector<double> xy = answer::Numbers(line);
    if (xy.size() != 6 && xy.size() != 8) return "a solid of other than 3 or 4 corners";
    const answer::Corners c = answer::SolidCorners(xy);
    if (std::fabs(c.twiceArea) <= answer::WrittenRounding(c)) continue;
    const int sign = c.twiceArea > 0 ? 1 : -1;
    if (turn != 0 && sign != turn) return "a solid turning against its figure: " + Utf16ToUtf8(line);
    turn = sign;
  }
  return {};
}

// Every area label equals the area of the solids drawn for its figure (those since the label
// before it), to the label's last digit. Checked only where the answer holds exactly that
// figure's triangles: with solids, without the true curves, tables or schedules, and when no
// stop cut the drawing short.
inline std::string AreaLabelFault(std::string_view bytes, const AnswerSettings& settings,
                                  bool stopped) {
  if (!settings.solids || settings.exactCurves || settings.triangleTable ||
      settings.areaSchedule || stopped) {
    return {};
  }
  const double unit = settings.squareMetres ? 1e6 : 1.0;
  double twiceSum = 0;
  double rounding = 0;
  for (const std::u16string& line : answer::Lines(bytes)) {
    if (answer::StartsWith(line, u"sl ")) {
      const answer::Corners c = answer::SolidCorners(answer::Numbers(line));
      twiceSum += c.twiceArea;
      rounding += answer::WrittenRounding(c) + 1e-15 * std::fabs(c.twiceArea);
      continue;
    }
    if (!answer::StartsWith(line, u"ch ")) continue;
    const double label = answer::LabelArea(line, settings.squareMetres);
    if (std::isnan(label)) continue;
    // Half a unit of the label's last digit, and what the written corners may have lost.
    const double tolerance = 0.5e-4 * unit + rounding / 2 + 1e-12 * std::fabs(label) * unit;
    if (!(std::fabs(label * unit - std::fabs(twiceSum) / 2) <= tolerance)) {
      return "area label " + Utf16ToUtf8(line) + " against its solids' " +
             std::to_string(std::fabs(twiceSum) / 2);
    }
    twiceSum = 0;
    rounding = 0;
  }
  return {};
}

// An answer tells the user something: at least one area label or one comment. A comment that
// counts figures left out counts at least one.
inline std::string SilentAnswerFault(std::string_view bytes) {
  bool told = false;
  for (const std::u16string& line : answer::Lines(bytes)) {
    if (answer::StartsWith(line, u"h#")) {
      told = true;
      const size_t count = line.find(u" 個は計算しませんでした。");
      if (count != std::u16string::npos) {
        const size_t space = line.rfind(u' ', count - 1);
        const std::u16string digits =
            line.substr(space == std::u16string::npos ? 2 : space + 1,
                        count - (space == std::u16string::npos ? 2 : space + 1));
        if (digits.empty() || digits == u"0" || digits.find(u'-') != std::u16string::npos) {
          return "a comment that counts no figure: " + Utf16ToUtf8(line);
        }
      }
    }
    if (answer::StartsWith(line, u"ch ") && (answer::EndsWith(line, u"mm^u2") ||
                                             answer::EndsWith(line, u"ｍ^u2"))) {
      told = true;
    }
  }
  return told ? std::string() : "an answer without a label or a comment";
}

// The first broken promise of the three, or an empty text.
inline std::string AnswerFault(std::string_view bytes, const AnswerSettings& settings,
                               bool stopped) {
  std::string fault = SolidTurnFault(bytes);
  if (fault.empty()) fault = AreaLabelFault(bytes, settings, stopped);
  if (fault.empty()) fault = SilentAnswerFault(bytes);
  return fault;
}

}  // namespace qz58::fuzz

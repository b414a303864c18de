// The area schedule (面積表): after the results of a run, one table of every measured figure
// in result order with its number (also written beside the figure's area text), its room
// name (the texts of the selection inside it), its area, its area in 坪 and the total, placed
// to the right of everything the selection and the answer hold.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/settings/SettingsFields.h"
#include "exchange/TJGdata.h"
#include "geometry/Records.h"

namespace qz58 {

// The comment for areas too large to print with the table's decimals.
inline constexpr char16_t kScheduleTooLargeComment[] =
    u"面積が大きすぎるため面積表を作図できません。";

// The rows of one run of a computing mode. While an object exists with the setting on, every
// result the result drawing finishes is noted in it (NoteScheduledResult), so that the modes
// need not hand it through every step; Draw appends the table after the last result.
class AreaScheduleRun {
 public:
  // `roomNames`: look for the texts of the selection inside the figures (the figure mode).
  AreaScheduleRun(const TSettingsFields& settings, bool roomNames);
  ~AreaScheduleRun();
  AreaScheduleRun(const AreaScheduleRun&) = delete;
  AreaScheduleRun& operator=(const AreaScheduleRun&) = delete;

  // Appends the table, when the setting is on and some figure was measured.
  void Draw(TJGdata& JG) const;

  struct Row {
    double area = 0;  // in the drawing's unit squared (mm²)
    std::vector<T3pField> triangles;  // the figure net of its holes
  };

 private:
  friend void NoteScheduledResult(TJGdata&, std::span<const T3pField>, double, double, double,
                                  const std::u16string&);
  const TSettingsFields& settings_;
  bool active_;
  bool roomNames_;
  AreaScheduleRun* outer_ = nullptr;
  std::vector<Row> rows_;
};

// Notes one drawn result in the run being collected (nothing without one) and writes its
// number beside its area text `label`, which starts at (x, y).
void NoteScheduledResult(TJGdata& JG, std::span<const T3pField> triangles, double area, double x,
                         double y, const std::u16string& label);

// The printed cells of the schedule, worked out from the rows; exposed for tests.
struct ScheduleCells {
  std::vector<std::u16string> area;   // per row, 2 decimals
  std::vector<std::u16string> tsubo;  // per row, 2 decimals, from the printed area
  std::u16string totalArea;           // the sum of the printed areas
  std::u16string totalTsubo;          // the sum of the printed 坪
  std::u16string exactTotal;          // the unrounded areas' sum to 2 decimals, when it differs
};
// False when an area is too large for the table's decimals.
bool ScheduleCellsOf(std::span<const double> areas, int32_t unt1, char16_t decimal,
                     char16_t thousands, ScheduleCells& cells);

// The room name of each figure: the texts whose start point lies in the figure's triangles
// (the first such figure in result order takes a text), joined with "・" top to bottom, left to
// right. Points and triangles in output coordinates.
struct NamedPoint {
  double x = 0;
  double y = 0;
  double height = 0;  // the text's height: start points closer than half of it are one row
  std::u16string text;
};
std::vector<std::u16string> RoomNames(std::span<const AreaScheduleRun::Row> rows,
                                      std::span<const NamedPoint> texts);

}  // namespace qz58

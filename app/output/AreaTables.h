// The area tables of one run (settings line 19): the triangle table (三斜求積表) or the
// coordinate table (座標求積表) of every measured figure. What belongs on a figure (triangle
// numbers, heights, corner numbers) is drawn with the figure's result; the tables themselves
// are collected during the run and laid out together at its end, to the right of the
// selection and of everything the answer holds, stacked in result order one text height
// apart and continued in a further column where the drawing is not tall enough, so that no
// table covers a figure, a result or another table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/output/ArcSegmentRows.h"
#include "app/output/TextTableLayout.h"
#include "app/settings/SettingsFields.h"
#include "exchange/TJGdata.h"
#include "geometry/PolygonLabel.h"
#include "geometry/Records.h"

namespace qz58 {

// The tables of one run of a computing mode. While an object exists with the setting on,
// every result the result drawing finishes is counted (NoteTabledResult) and every table is
// queued (QueueAreaTable); Draw appends them after the last result.
class AreaTableRun {
 public:
  explicit AreaTableRun(const TSettingsFields& settings);
  ~AreaTableRun();
  AreaTableRun(const AreaTableRun&) = delete;
  AreaTableRun& operator=(const AreaTableRun&) = delete;

  void Draw(TJGdata& JG) const;

 private:
  friend void NoteTabledResult(TJGdata&, double, double, const std::u16string&, bool);
  friend size_t CurrentTabledFigure();
  friend bool QueueAreaTable(TextTable);
  bool active_;
  AreaTableRun* outer_ = nullptr;
  size_t results_ = 0;
  std::vector<TextTable> tables_;
};

// Counts one drawn result in the run being collected (nothing without one) and, unless
// `numberWritten` (the area schedule writes the same number), writes its number beside its
// area text `label`, which starts at (x, y).
void NoteTabledResult(TJGdata& JG, double x, double y, const std::u16string& label,
                      bool numberWritten);

// The number of the last result counted in the current run; 0 without one.
size_t CurrentTabledFigure();

// Queues a table for the end of the run; false without a run (the caller places it itself).
bool QueueAreaTable(TextTable table);

// The texts of `tables` laid out to the right of `drawn`, top-aligned with it, in order, one
// text height apart. A column ends at the bottom of `drawn` (but holds at least a dozen rows);
// the next starts two text heights right of the widest text of the one before, and a table
// cut there goes on under its title marked "（続き）" and its header row (the first row) again.
std::vector<PlacedText> StackTables(std::span<const TextTable> tables, const TableTextSize& size,
                                    const Extent& drawn);

// The table of settings line 19 for one drawn result: the triangles of its division, the
// rings of the region measured (outline first, then holes; the outline ring alone where there
// are no holes) and the slivers of its true arcs.
void DrawAreaTable(TJGdata& JG, const TSettingsFields& settings,
                   std::span<const T3pField> triangles, const PolygonRings& rings,
                   std::span<const ArcSegmentPieces> segments = {});

}  // namespace qz58

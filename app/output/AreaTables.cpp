/*
 * Collects the area tables of one run and lays them out together. The innermost active
 * AreaTableRun is registered in a thread-local pointer. While it is registered, NoteTabledResult
 * numbers each finished result and QueueAreaTable stores each table, and Draw passes them to
 * StackTables after the last result. StackTables fills columns from the top, to the right of the
 * drawn extent. A table is split only at the top of an empty column, and each later piece repeats
 * the header row and marks its title continued. DrawAreaTable picks the triangle or coordinate
 * table from the setting.
 */
#include "app/output/AreaTables.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/output/AreaTableRows.h"
#include "app/output/CoordinateTable.h"
#include "app/output/FigureNumber.h"
#include "app/output/TriangleTable.h"

namespace qz58 {

namespace {

// The run whose tables are being collected; the innermost one when runs nest (tests).
thread_local AreaTableRun* currentRun = nullptr;

// The tables stand kTableClearance text heights clear of everything else and of the column
// before.
// A column holds at least this many rows, however low the drawing.
constexpr double kLeastColumnRows = 12;

constexpr char16_t kContinued[] = u"（続き）";

// Rows [from, to) of `table` with its title (marked continued unless from is 1) and its header.
TextTable Piece(const TextTable& table, size_t from, size_t to) {
  TextTable piece;
  piece.leftAlignedColumns = table.leftAlignedColumns;
  piece.title = from <= 1 ? table.title : table.title + kContinued;
  // Trailers may be fewer than rows; a missing one becomes an empty string, so the piece's
  // trailers always match its rows in number.
  auto trailer = [&](size_t r) {
    return r < table.trailers.size() ? table.trailers[r] : std::u16string();
  };
  if (!table.rows.empty()) {
    piece.rows.push_back(table.rows[0]);
    piece.trailers.push_back(trailer(0));
  }
  // Starting at 1 keeps row 0, already pushed as the header, from being pushed twice when `from`
  // is 0.
  for (size_t r = std::max<size_t>(from, 1); r < to; ++r) {
    piece.rows.push_back(table.rows[r]);
    piece.trailers.push_back(trailer(r));
  }
  return piece;
}

}  // namespace

// Only an active run registers itself, so an inactive run leaves the outer run current. Runs must
// end in the reverse order of their construction for `outer_` to restore the right one.
AreaTableRun::AreaTableRun(const TSettingsFields& settings)
    : active_(settings.triangleTable != kNoAreaTable) {
  if (!active_) return;
  outer_ = currentRun;
  currentRun = this;
}

AreaTableRun::~AreaTableRun() {
  if (active_) currentRun = outer_;
}

void NoteTabledResult(TJGdata& JG, double x, double y, const std::u16string& label,
                      bool numberWritten) {
  AreaTableRun* run = currentRun;
  if (run == nullptr) return;
  // Counting before writing numbers the results from 1.
  ++run->results_;
  if (!numberWritten) WriteFigureNumber(JG, run->results_, x, y, label);
}

size_t CurrentTabledFigure() {
  return currentRun == nullptr ? 0 : currentRun->results_;
}

bool QueueAreaTable(TextTable table) {
  if (currentRun == nullptr) return false;
  currentRun->tables_.push_back(std::move(table));
  return true;
}

std::vector<PlacedText> StackTables(std::span<const TextTable> tables, const TableTextSize& size,
                                    const Extent& drawn) {
  std::vector<PlacedText> out;
  // With nothing drawn, no tables are placed.
  if (drawn.Empty()) return out;
  const double h = size.height;
  const double pitch = kTableRowPitch * h;
  const double top = drawn.maxY;
  // With h 1 and a pitch of 2, a drawing 10 tall still gets a column reaching 25 below its top (1
  // + 12 × 2).
  const double bottom = std::min(drawn.minY, top - h - kLeastColumnRows * pitch);
  double columnLeft = drawn.maxX + kTableClearance * h;
  double columnRight = columnLeft;
  double cursor = top;  // the top of the next table
  bool columnEmpty = true;
  auto newColumn = [&] {
    columnLeft = columnRight + kTableClearance * h;
    columnRight = columnLeft;
    cursor = top;
    columnEmpty = true;
  };
  for (const TextTable& table : tables) {
    size_t next = 0;  // the first row not yet placed
    // An empty table goes round once, placing its title only, then leaves at the break below.
    while (next < table.rows.size() || (next == 0 && table.rows.empty())) {
      // Rows that fit below the title; a continued piece repeats the header row.
      const double room = std::floor((cursor - h - bottom) / pitch);
      const size_t fits = room > 0 ? static_cast<size_t>(room) : 0;
      const size_t header = next == 0 ? 0 : 1;
      const size_t remaining = table.rows.size() - next;
      // A table that does not fit whole moves to a new column, so splitting happens only at the
      // top of an empty column.
      if (!columnEmpty && fits < remaining + header) {
        newColumn();
        continue;
      }
      // Reserves one row for a repeated header. A first piece takes at least two rows (header and
      // one row), a later piece at least one, so every pass makes progress. With 5 fitting, a
      // repeated header and 10 remaining, 4 rows are taken and the piece has 5 rows.
      const size_t take = std::min(remaining, std::max<size_t>(fits > header ? fits - header : 0,
                                                               next == 0 ? 2 : 1));
      const TextTable piece =
          next == 0 && take == table.rows.size() ? table : Piece(table, next, next + take);
      for (PlacedText& text : PlaceTextTable(piece, size, columnLeft, cursor)) {
        columnRight = std::max(columnRight, PlacedTextBox(text, size).maxX);
        out.push_back(std::move(text));
      }
      // Steps down past the title, the rows and a gap of one text height.
      cursor -= h + static_cast<double>(piece.rows.size()) * pitch + h;
      columnEmpty = false;
      next += take;
      if (table.rows.empty()) break;
    }
  }
  return out;
}

void AreaTableRun::Draw(TJGdata& JG) const {
  if (!active_ || tables_.empty()) return;
  // The extent is measured with the table text size, so the tables clear everything already drawn.
  const TableTextSize size = CurrentTextSize(JG);
  WriteTableTexts(JG, StackTables(tables_, size, DrawnExtent(JG, size)));
}

// Any other setting value draws no table.
void DrawAreaTable(TJGdata& JG, const TSettingsFields& settings,
                   std::span<const T3pField> triangles, const PolygonRings& rings,
                   std::span<const ArcSegmentPieces> segments) {
  if (settings.triangleTable == kTriangleAreaTable) {
    DrawTriangleTable(JG, settings, triangles, segments);
  } else if (settings.triangleTable == kCoordinateAreaTable) {
    DrawCoordinateTable(JG, rings, segments);
  }
}

}  // namespace qz58

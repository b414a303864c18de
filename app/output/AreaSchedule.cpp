/*
 * Collects every result drawn during a run of a computing mode and, at the end, draws the area
 * schedule table. When the setting is on, AreaScheduleRun registers itself in a thread-local
 * pointer on construction and restores the outer run on destruction. This lets NoteScheduledResult
 * reach it from deep inside the result drawing and store each area with its triangles. Draw then
 * formats the printed areas and 坪 through ScheduleCellsOf, looks up room names from the
 * selection's texts when asked, and places the table to the right of what is drawn.
 */
#include "app/output/AreaSchedule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "app/output/AreaTableRows.h"
#include "app/output/DecimalCells.h"
#include "app/figures/ToleranceScale.h"
#include "app/output/FigureNumber.h"
#include "app/output/TextTableLayout.h"
#include "platform/RegionalFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// The run whose results are being noted; the innermost one when runs nest (tests).
thread_local AreaScheduleRun* currentRun = nullptr;

// Areas and 坪 are printed with two decimals.
constexpr int32_t kDecimals = 2;
// 1 坪 = 400/121 m² exactly (6 尺 squared, 1 尺 = 10/33 m).
constexpr int32_t kTsuboNumerator = 121;
constexpr int32_t kTsuboDenominator = 400;
constexpr double kSquareMillimetresPerSquareMetre = 1000000.0;


constexpr char16_t kTitleMetres[] = u"面積表（単位 ｍ^u2、坪）";
constexpr char16_t kTitleMillimetres[] = u"面積表（単位 mm^u2、坪）";
constexpr std::array<const char16_t*, 4> kHeaders = {u"番号", u"室名", u"面積", u"坪"};
constexpr char16_t kTotalLabel[] = u"合計";
constexpr char16_t kNameSeparator[] = u"・";

// n / d rounded half away from zero, d > 0.
DecimalUnits RoundedQuotient(DecimalUnits n, DecimalUnits d) {
  // Adding d before dividing by 2d rounds the magnitude half up: n = 5, d = 2 gives 12 / 4 = 3, so
  // 2.5 becomes 3 and −2.5 becomes −3.
  const DecimalUnits magnitude = (2 * (n < 0 ? -n : n) + d) / (2 * d);
  return n < 0 ? -magnitude : magnitude;
}

// The printed area in units of its last digit: hundredths of m², or of mm² with unt1 0.
std::optional<FixedDecimal> PrintedArea(double areaSquareMillimetres, int32_t unt1) {
  // With unt1 0 the hundredths are of mm². Otherwise 12,345,678 mm² becomes 1234.5678 hundredths
  // of m², printed as 12.35.
  const double units = unt1 == 0 ? areaSquareMillimetres * 100.0
                                 : areaSquareMillimetres / (kSquareMillimetresPerSquareMetre / 100);
  return RoundToUnits(units, kDecimals);
}

// 坪 to two decimals from the printed area: what a checker gets from the printed cell.
FixedDecimal TsuboOf(const FixedDecimal& printed, int32_t unt1) {
  DecimalUnits denominator = kTsuboDenominator;
  if (unt1 == 0) denominator *= static_cast<DecimalUnits>(kSquareMillimetresPerSquareMetre);
  // Works on the printed units so the 坪 cell follows from the area cell: 1235 hundredths of m²
  // times 121 over 400 is 373.5875, giving 3.74 坪. With unt1 0 the printed units are hundredths of
  // mm², hence the extra factor.
  return FixedDecimal{RoundedQuotient(printed.units * kTsuboNumerator, denominator), kDecimals};
}

// ---- Room names ------------------------------------------------------------------------------

double Cross(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Inside or on the boundary of the triangle, whichever way it turns.
bool InTriangle(const T3pField& t, double x, double y) {
  const double d1 = Cross(t.x1, t.y1, t.x2, t.y2, x, y);
  const double d2 = Cross(t.x2, t.y2, t.x3, t.y3, x, y);
  const double d3 = Cross(t.x3, t.y3, t.x1, t.y1, x, y);
  // A point is rejected only when the edges see it on both sides. A zero, on an edge or a corner,
  // never rejects, and either winding passes.
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

Extent TrianglesExtent(std::span<const T3pField> triangles) {
  Extent e;
  for (const T3pField& t : triangles) {
    e.Add(t.x1, t.y1);
    e.Add(t.x2, t.y2);
    e.Add(t.x3, t.y3);
  }
  return e;
}

std::u16string JoinedInReadingOrder(std::vector<NamedPoint> names) {
  // Sorted top first (larger y). The sort is stable, so texts at equal height keep the order they
  // came in.
  std::stable_sort(names.begin(), names.end(),
                   [](const NamedPoint& a, const NamedPoint& b) { return a.y > b.y; });
  // Rows: a text whose start lies within half a text height below the row's first joins it.
  std::vector<std::vector<NamedPoint>> rows;
  for (const NamedPoint& n : names) {
    if (!rows.empty()) {
      const NamedPoint& first = rows.back().front();
      // Each text is compared with the row's first text, not the previous one, so a row cannot
      // creep downward. A first text at y = 100 with height 4 takes a text at 98.5 (reach 2) but
      // not one at 97.
      const double reach = 0.5 * std::max(first.height, n.height);
      if (first.y - n.y <= reach) {
        rows.back().push_back(n);
        continue;
      }
    }
    rows.push_back({n});
  }
  std::u16string joined;
  for (std::vector<NamedPoint>& row : rows) {
    std::stable_sort(row.begin(), row.end(),
                     [](const NamedPoint& a, const NamedPoint& b) { return a.x < b.x; });
    for (const NamedPoint& n : row) {
      if (!joined.empty()) joined += kNameSeparator;
      joined += n.text;
    }
  }
  return joined;
}

std::vector<NamedPoint> SelectionTexts(const TJGdata& JG, const TableTextSize& current) {
  std::vector<NamedPoint> texts;
  const double scale = ToleranceScale(JG);
  for (int32_t i = 0; i < JG.EntTextN; ++i) {
    const TJwwEntText& t = JG.EntText[static_cast<size_t>(i)];
    if (RemoveBlanks(t.st).empty()) continue;
    // The start point is scaled by its layer group's conversion factor and the tolerance scale
    // into the output coordinates the triangles use.
    const double f = ConversionFactor(JG, t.att.LGrp) * scale;
    texts.push_back(
        NamedPoint{t.x1 * f, t.y1 * f, RecordTextSize(t, scale, current).height, t.st});
  }
  return texts;
}

// ---- The table -------------------------------------------------------------------------------

}  // namespace

AreaScheduleRun::AreaScheduleRun(const TSettingsFields& settings, bool roomNames)
    : settings_(settings), active_(settings.areaSchedule), roomNames_(roomNames) {
  // Without the setting the object stays out of the chain, so results go to the outer run, or
  // nowhere.
  if (!active_) return;
  outer_ = currentRun;
  currentRun = this;
}

AreaScheduleRun::~AreaScheduleRun() {
  if (active_) currentRun = outer_;
}

void NoteScheduledResult(TJGdata& JG, std::span<const T3pField> triangles, double area, double x,
                         double y, const std::u16string& label) {
  AreaScheduleRun* run = currentRun;
  if (run == nullptr) return;
  run->rows_.push_back(
      AreaScheduleRun::Row{area, std::vector<T3pField>(triangles.begin(), triangles.end())});
  // rows_.size() after the push is the row's 1-based number, the same as the table's number
  // column.
  WriteFigureNumber(JG, run->rows_.size(), x, y, label);
}

bool ScheduleCellsOf(std::span<const double> areas, int32_t unt1, char16_t decimal,
                     char16_t thousands, ScheduleCells& cells) {
  // Reset first, so on a false return the cells hold only the rows before the failing area.
  cells = ScheduleCells();
  FixedDecimal totalArea{0, kDecimals};
  FixedDecimal totalTsubo{0, kDecimals};
  // The unrounded sum, compensated so that thousands of rooms lose no digit to it.
  long double exact = 0;
  long double compensation = 0;
  for (double area : areas) {
    const std::optional<FixedDecimal> printed = PrintedArea(area, unt1);
    if (!printed) return false;
    // The 坪 total adds the printed 坪 cells, not the 坪 of the area total, so each column sums as
    // printed.
    const FixedDecimal tsubo = TsuboOf(*printed, unt1);
    if (!AddTo(totalArea, *printed) || !AddTo(totalTsubo, tsubo)) return false;
    cells.area.push_back(DecimalText(*printed, decimal, thousands));
    cells.tsubo.push_back(DecimalText(tsubo, decimal, thousands));
    // Compensated summation in long double: compensation carries the low-order bits lost when each
    // area is added to the running sum.
    const long double y = static_cast<long double>(area) - compensation;
    const long double t = exact + y;
    compensation = (t - exact) - y;
    exact = t;
  }
  cells.totalArea = DecimalText(totalArea, decimal, thousands);
  cells.totalTsubo = DecimalText(totalTsubo, decimal, thousands);
  const std::optional<FixedDecimal> exactTotal = PrintedArea(static_cast<double>(exact), unt1);
  if (!exactTotal) return false;
  // Example: three rooms of 1.004 m² print 1.00 each and total 3.00, while the unrounded sum
  // prints 3.01, so the title shows it.
  if (exactTotal->units != totalArea.units) {
    cells.exactTotal = DecimalText(*exactTotal, decimal, thousands);
  }
  return true;
}

std::vector<std::u16string> RoomNames(std::span<const AreaScheduleRun::Row> rows,
                                      std::span<const NamedPoint> texts) {
  std::vector<Extent> boxes;
  boxes.reserve(rows.size());
  for (const AreaScheduleRun::Row& row : rows) boxes.push_back(TrianglesExtent(row.triangles));
  std::vector<std::vector<NamedPoint>> inside(rows.size());
  for (const NamedPoint& text : texts) {
    for (size_t r = 0; r < rows.size(); ++r) {
      const Extent& b = boxes[r];
      if (text.x < b.minX || text.x > b.maxX || text.y < b.minY || text.y > b.maxY) continue;
      const auto& tris = rows[r].triangles;
      if (std::any_of(tris.begin(), tris.end(),
                      [&](const T3pField& t) { return InTriangle(t, text.x, text.y); })) {
        inside[r].push_back(text);
        // Because of the break, a text inside several figures names only the first in result
        // order. A text inside none is dropped, and a figure with none gets an empty name.
        break;
      }
    }
  }
  std::vector<std::u16string> names;
  names.reserve(rows.size());
  for (std::vector<NamedPoint>& row : inside) names.push_back(JoinedInReadingOrder(std::move(row)));
  return names;
}

void AreaScheduleRun::Draw(TJGdata& JG) const {
  if (!active_ || rows_.empty()) return;
  const NumberSeparators separators = UserNumberSeparators();
  std::vector<double> areas;
  areas.reserve(rows_.size());
  for (const Row& row : rows_) areas.push_back(row.area);
  ScheduleCells cells;
  // Areas too large for two decimals give a comment instead of the table.
  if (!ScheduleCellsOf(areas, settings_.unt1, separators.decimal, separators.thousands, cells)) {
    JG.S_Comment(kScheduleTooLargeComment);
    return;
  }
  const TableTextSize size = CurrentTextSize(JG);
  std::vector<std::u16string> names(rows_.size());
  // Names stay empty strings unless room names were asked for, so the name column is always
  // present.
  if (roomNames_) names = RoomNames(rows_, SelectionTexts(JG, size));

  TextTable table;
  table.leftAlignedColumns = {1};
  table.rows.push_back({kHeaders[0], kHeaders[1], kHeaders[2], kHeaders[3]});
  for (size_t k = 0; k < rows_.size(); ++k) {
    table.rows.push_back({IntToText(static_cast<int32_t>(k + 1)), names[k], cells.area[k],
                          cells.tsubo[k]});
  }
  table.rows.push_back({kTotalLabel, u"", cells.totalArea, cells.totalTsubo});
  const char16_t* unit = settings_.unt1 == 0 ? u"mm^u2" : u"ｍ^u2";
  std::u16string& title = table.title;
  title = settings_.unt1 == 0 ? kTitleMillimetres : kTitleMetres;
  if (!cells.exactTotal.empty()) {
    title += u"　丸める前の面積の合計 " + cells.exactTotal + unit;
  }

  // Top-aligned with everything drawn so far, two text heights to the right of it.
  const Extent drawn = DrawnExtent(JG, size);
  // With nothing drawn there is no place to anchor the table, so none is drawn.
  if (drawn.Empty()) return;
  WriteTableTexts(JG, PlaceTextTable(table, size, drawn.maxX + kTableClearance * size.height,
                                      drawn.maxY));
}

}  // namespace qz58

/*
 * Builds the triangle-method table of one figure. PrintedRows takes each triangle's base and
 * height from BaseAndHeight, rounds them to kLengthDecimals and multiplies them into double areas
 * summed exactly as FixedDecimal. PrintedSegmentRows adds the arc slivers to the same total, and
 * the area is half of it. DrawTriangleTable then draws dashed heights and centred numbers and
 * builds a TextTable, which is queued through QueueAreaTable or placed beside the figure. If any
 * rounding or sum fails, only kTableTooLargeComment is written.
 */
#include "app/output/TriangleTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "app/output/AreaTableRows.h"
#include "app/output/AreaTables.h"
#include "app/output/DecimalCells.h"
#include "app/output/FigureNumber.h"
#include "app/figures/ToleranceScale.h"
#include "geometry/Outline.h"
#include "platform/RegionalFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// Turns the coordinate areas, in mm², into m² for the comparison with the printed area.
constexpr double kSquareMillimetresPerSquareMetre = 1000000.0;
// Above this difference between the table's area and the area from the coordinates (m²), the
// title says where it comes from.
constexpr double kNotedDifference = 0.01;

// The host's dashed line type for the heights, in the program's numbering.
constexpr int32_t kDashedLineType = 2;

constexpr char16_t kTitleName[] = u"三斜求積表";
constexpr std::array<const char16_t*, 4> kHeaders = {u"番号", u"底辺", u"高さ", u"倍面積"};
constexpr char16_t kTotalLabel[] = u"合計";

struct Corner {
  double x = 0;
  double y = 0;
};

// One row of the table, as printed.
struct TriangleRow {
  TriangleHeight geometry;
  Corner centroid;
  FixedDecimal base;
  FixedDecimal height;
  FixedDecimal doubleArea;
};

// The mean of the three corners, taken as offsets from the first.
Corner TriangleCentre(const T3pField& t) {
  // From the first corner, so that drawings far from the origin keep their digits.
  return Corner{t.x1 + ((t.x2 - t.x1) + (t.x3 - t.x1)) / 3.0,
                t.y1 + ((t.y2 - t.y1) + (t.y3 - t.y1)) / 3.0};
}

// Returns nullopt at the first base or height that cannot be rounded, or at an overflowing sum;
// `total` is then partial. The total carries twice the length decimals, because each double area
// is a product of two rounded lengths.
std::optional<std::vector<TriangleRow>> PrintedRows(std::span<const T3pField> triangles,
                                                    FixedDecimal& total) {
  std::vector<TriangleRow> rows;
  rows.reserve(triangles.size());
  total = FixedDecimal{0, 2 * kLengthDecimals};
  for (const T3pField& t : triangles) {
    TriangleRow row;
    row.geometry = BaseAndHeight(t);
    row.centroid = TriangleCentre(t);
    const std::optional<FixedDecimal> base = RoundToUnits(row.geometry.baseLength, kLengthDecimals);
    const std::optional<FixedDecimal> height = RoundToUnits(row.geometry.height, kLengthDecimals);
    if (!base || !height) return std::nullopt;
    row.base = *base;
    row.height = *height;
    // The product uses the rounded values, so multiplying the printed base and height gives
    // exactly the printed double area.
    row.doubleArea = Multiply(row.base, row.height);
    if (!AddTo(total, row.doubleArea)) return std::nullopt;
    rows.push_back(row);
  }
  return rows;
}

// `curvedArea` (mm²) is what the figure's true curves add to its triangles.
std::u16string DifferenceNote(const FixedDecimal& area, std::span<const T3pField> triangles,
                              double curvedArea) {
  const std::vector<T3pField> tris(triangles.begin(), triangles.end());
  double gx = 0;
  double gy = 0;
  double fromCoordinates = 0;
  // Only the area from the coordinates is used; gx and gy are discarded.
  TrianglesCentroid(static_cast<int32_t>(tris.size()), tris, gx, gy, fromCoordinates);
  // The difference is taken in m². For example, a printed area of 12.35 against 12,330,000 mm²
  // from the coordinates, with no curves, gives 0.02, which is above 0.01, so the note appears
  // with four decimals.
  const double difference =
      ToDouble(area) - (fromCoordinates + curvedArea) / kSquareMillimetresPerSquareMetre;
  // The negated test means a NaN difference, or exactly 0.01, gives no note.
  if (!(std::fabs(difference) > kNotedDifference)) return {};
  return u"　座標による面積との差 " + DoubleToFixedText(4, difference) + kSquareMetres +
         u" は辺長と高さの丸めによる";
}

}  // namespace

// Example: corners (0,0), (4,0), (1,3) have sides 4, 4.24 and 3.16, so side 2–3 is the base, with
// a = (4,0), b = (1,3) and c = (0,0). The cross product is 12, so the height is 12 / 4.24 = 2.83,
// and along = 12 / 18 puts the foot at (2,2).
TriangleHeight BaseAndHeight(const T3pField& t) {
  const std::array<Corner, 3> p = {Corner{t.x1, t.y1}, Corner{t.x2, t.y2}, Corner{t.x3, t.y3}};
  size_t best = 0;
  // Starting at -1 makes even a zero-length first side win, and the strict comparison keeps the
  // earlier side on ties.
  double bestLength = -1;
  for (size_t k = 0; k < 3; ++k) {
    const Corner& a = p[k];
    const Corner& b = p[(k + 1) % 3];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length > bestLength) {
      best = k;
      bestLength = length;
    }
  }
  const Corner& a = p[best];
  const Corner& b = p[(best + 1) % 3];
  const Corner& c = p[(best + 2) % 3];
  TriangleHeight h;
  h.baseLength = bestLength;
  h.cornerX = c.x;
  h.cornerY = c.y;
  h.footX = c.x;
  h.footY = c.y;
  // A zero or NaN base returns with height 0 and the foot still at the opposite corner.
  if (!(bestLength > 0)) return h;
  const double ux = b.x - a.x;
  const double uy = b.y - a.y;
  const double vx = c.x - a.x;
  const double vy = c.y - a.y;
  h.height = std::fabs(ux * vy - uy * vx) / bestLength;
  // Because the base is the longest side, neither angle at its ends is obtuse, so `along` stays
  // within 0 to 1.
  const double along = (ux * vx + uy * vy) / (bestLength * bestLength);
  h.footX = a.x + along * ux;
  h.footY = a.y + along * uy;
  return h;
}

void DrawTriangleTable(TJGdata& JG, const TSettingsFields& settings,
                       std::span<const T3pField> triangles,
                       std::span<const ArcSegmentPieces> segments) {
  // An empty figure returns before anything is written.
  if (triangles.empty()) return;
  const NumberSeparators separators = UserNumberSeparators();
  FixedDecimal total;
  const std::optional<std::vector<TriangleRow>> rows = PrintedRows(triangles, total);
  // Segment rows are only tried when the triangle rows succeeded. Either failure writes the one
  // comment and draws nothing.
  const std::optional<std::vector<SegmentRow>> segmentRows =
      rows ? PrintedSegmentRows(segments, separators.decimal, separators.thousands, total)
           : std::nullopt;
  if (!rows || !segmentRows) {
    JG.S_Comment(kTableTooLargeComment);
    return;
  }
  const FixedDecimal area = Half(total);
  auto cell = [&](const FixedDecimal& v) { return Cell(v, separators); };

  // The heights, dashed, in the division lines' colour and width.
  JG.S_Col(settings.col2, kProgramNumbers);
  JG.S_Ltp(kDashedLineType, kProgramNumbers);
  JG.S_Wid(settings.wid2);
  for (const TriangleRow& row : *rows) {
    const TriangleHeight& h = row.geometry;
    JG.S_Line(h.cornerX, h.cornerY, h.footX, h.footY);
  }

  // The numbers, centred on the triangles' centroids, in the host's current text settings.
  const TableTextSize size = CurrentTextSize(JG);
  // The host's text settings are restated before the numbers, as WriteTableTexts does.
  JG.S_Font(JG.CurFont);
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, kHostNumbers);
  JG.S_Mbs(0);
  for (size_t k = 0; k < rows->size(); ++k) {
    const std::u16string number = IntToText(static_cast<int32_t>(k + 1));
    const Corner& c = (*rows)[k].centroid;
    // Shifting by half the run and half the height centres each number's box on the centroid.
    JG.S_Text(0, c.x - TextRunLength(number, size) / 2, c.y - size.height / 2, 1.0, 0.0, number);
  }

  TextTable table;
  // The header is the first row, so its cells count towards the column widths.
  table.rows.push_back({kHeaders[0], kHeaders[1], kHeaders[2], kHeaders[3]});
  for (size_t k = 0; k < rows->size(); ++k) {
    const TriangleRow& row = (*rows)[k];
    table.rows.push_back({IntToText(static_cast<int32_t>(k + 1)), cell(row.base),
                          cell(row.height), cell(row.doubleArea)});
  }
  double curvedArea = 0;
  // The curved area uses the unrounded double areas, halved, and serves only the difference note.
  for (const SegmentRow& row : *segmentRows) curvedArea += row.unroundedDoubleArea / 2;
  AppendSegmentRows(table, *segmentRows, separators);
  AppendSumAndArea(table, kTotalLabel, total, area, separators);
  table.title = AreaTableTitle(kTitleName) + DifferenceNote(area, triangles, curvedArea);
  // A queued table is placed later, elsewhere; nothing more is drawn here.
  if (QueueAreaTable(table)) return;

  // Alone, the table stands top-aligned beside the figure's bounding box.
  double maxX = triangles[0].x1;
  double maxY = triangles[0].y1;
  for (const T3pField& t : triangles) {
    maxX = std::max({maxX, t.x1, t.x2, t.x3});
    maxY = std::max({maxY, t.y1, t.y2, t.y3});
  }
  WriteTableTexts(JG, PlaceTextTable(table, size, maxX + kTableClearance * size.height, maxY));
}

}  // namespace qz58

/*
 * Draws the coordinate-method table for one region. CoordinateOrigin picks the point the
 * coordinates are printed from. PrintedCoordinateRings orients each ring, rounds every corner to a
 * printed whole number of millimetres and sums the exact products Xn·(Yn+1 − Yn−1) into a shared
 * total. DrawCoordinateTable adds the arc segments to that total and halves it for the area. It
 * then writes the corner numbers on the drawing and builds the table rows, queueing the table for
 * the run or placing it beside the figure. If any value cannot be kept exact, only a comment is
 * written.
 */
#include "app/output/CoordinateTable.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/output/AreaTableRows.h"
#include "app/output/AreaTables.h"
#include "app/output/FigureNumber.h"
#include "app/output/TextTableLayout.h"
#include "platform/RegionalFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// Beyond a kilometre from the drawing's origin the coordinates are printed from a 100 m grid
// point below the figure.
constexpr double kFarFromOrigin = 1000000.0;
constexpr double kOriginGrid = 100000.0;
// A corner's number stands this many text heights out from the corner, along its bisector.
constexpr double kCornerNumberOffset = 0.9;

constexpr char16_t kTitleName[] = u"座標求積表";
constexpr std::array<const char16_t*, 4> kHeaders = {u"番号", u"X", u"Y", u"Xn(Yn+1−Yn−1)"};
constexpr char16_t kHoleLabel[] = u"穴";
constexpr char16_t kDoubleAreaLabel[] = u"倍面積";

// The corners of a ring without a last corner that repeats the first.
std::vector<Vec2> OpenCorners(const std::vector<Vec2>& ring) {
  // Strips every trailing repeat of the first corner but always keeps one corner.
  std::vector<Vec2> corners = ring;
  while (corners.size() > 1 && corners.back().x == corners.front().x &&
         corners.back().y == corners.front().y) {
    corners.pop_back();
  }
  return corners;
}

// Twice the signed area, from the first corner.
double SignedDoubleArea(const std::vector<Vec2>& c) {
  double sum = 0;
  // A fan of triangles from c[0]. Subtracting c[0] keeps the products small far from the origin.
  // For the square (0,0),(1,0),(1,1),(0,1) the two terms are 1 and 1, giving 2: positive, so
  // counter-clockwise.
  for (size_t k = 1; k + 1 < c.size(); ++k) {
    sum += (c[k].x - c[0].x) * (c[k + 1].y - c[0].y) - (c[k + 1].x - c[0].x) * (c[k].y - c[0].y);
  }
  return sum;
}

// Where a corner's number goes: out from the corner along the bisector of the outward normals
// of its two sides (outward is to the right of a counter-clockwise outline and of a clockwise
// hole, away from the region).
Vec2 NumberPoint(const std::vector<Vec2>& c, size_t k, double distance) {
  const Vec2& p = c[(k + c.size() - 1) % c.size()];
  const Vec2& v = c[k];
  const Vec2& n = c[(k + 1) % c.size()];
  auto unitNormal = [](double dx, double dy) {
    const double l = std::hypot(dx, dy);
    // (dy, −dx) points to the right of the side's direction; a side of zero length gives no
    // normal.
    return l > 0 ? Vec2{dy / l, -dx / l} : Vec2{0, 0};
  };
  const Vec2 n1 = unitNormal(v.x - p.x, v.y - p.y);
  const Vec2 n2 = unitNormal(n.x - v.x, n.y - v.y);
  double bx = n1.x + n2.x;
  double by = n1.y + n2.y;
  const double l = std::hypot(bx, by);
  // Opposite normals, as at a corner where the sides fold back, cancel out; the number then goes
  // along the first side's normal.
  if (l > 1e-9) {
    bx /= l;
    by /= l;
  } else {
    bx = n1.x;
    by = n1.y;
  }
  return Vec2{v.x + bx * distance, v.y + by * distance};
}

}  // namespace

Vec2 CoordinateOrigin(const PolygonRings& rings) {
  double farthest = 0;
  double minX = 0;
  double minY = 0;
  bool first = true;
  for (const std::vector<Vec2>& ring : rings) {
    for (const Vec2& p : ring) {
      // Non-finite corners take no part in the origin.
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.y)});
      minX = first ? p.x : std::min(minX, p.x);
      minY = first ? p.y : std::min(minY, p.y);
      first = false;
    }
  }
  if (!(farthest >= kFarFromOrigin)) return Vec2{0, 0};
  // floor rounds down for negatives too: a lowest X of 1234567 gives 1200000, and −150000 gives
  // −200000.
  return Vec2{std::floor(minX / kOriginGrid) * kOriginGrid,
              std::floor(minY / kOriginGrid) * kOriginGrid};
}

// `total` is added to, not reset; the caller sets its decimals.
std::optional<std::vector<CoordinateRing>> PrintedCoordinateRings(const PolygonRings& rings,
                                                                  Vec2 origin,
                                                                  FixedDecimal& total) {
  std::vector<CoordinateRing> printed;
  for (size_t r = 0; r < rings.size(); ++r) {
    CoordinateRing ring;
    ring.corners = OpenCorners(rings[r]);
    // A skipped ring does not count, so the first ring kept becomes the outline.
    if (ring.corners.size() < 3) continue;
    const bool counterClockwise = SignedDoubleArea(ring.corners) > 0;
    // The outline turns counter-clockwise, every hole clockwise.
    if (counterClockwise != printed.empty()) std::reverse(ring.corners.begin(), ring.corners.end());
    for (const Vec2& p : ring.corners) {
      // The difference is rounded to a whole drawing unit and read with three decimals, so one
      // drawing unit prints as one millimetre.
      const std::optional<FixedDecimal> x = RoundToUnits(p.x - origin.x, kLengthDecimals);
      const std::optional<FixedDecimal> y = RoundToUnits(p.y - origin.y, kLengthDecimals);
      if (!x || !y) return std::nullopt;
      ring.x.push_back(*x);
      ring.y.push_back(*y);
    }
    const size_t n = ring.corners.size();
    for (size_t k = 0; k < n; ++k) {
      const FixedDecimal& next = ring.y[(k + 1) % n];
      const FixedDecimal& previous = ring.y[(k + n - 1) % n];
      // The rise uses the printed Y cells, so a checker's arithmetic gives the same product. With
      // X 1.000 and a rise of 1.000, the product is 1.000000, with six decimals like `total`.
      const FixedDecimal rise{next.units - previous.units, kLengthDecimals};
      const FixedDecimal product = Multiply(ring.x[k], rise);
      if (!AddTo(total, product)) return std::nullopt;
      ring.products.push_back(product);
    }
    printed.push_back(std::move(ring));
  }
  return printed;
}

void DrawCoordinateTable(TJGdata& JG, const PolygonRings& rings,
                         std::span<const ArcSegmentPieces> segments) {
  const NumberSeparators separators = UserNumberSeparators();
  const Vec2 origin = CoordinateOrigin(rings);
  // Six decimals, the decimals of two printed lengths multiplied.
  FixedDecimal total{0, 2 * kLengthDecimals};
  const std::optional<std::vector<CoordinateRing>> printed =
      PrintedCoordinateRings(rings, origin, total);
  const std::optional<std::vector<SegmentRow>> segmentRows =
      printed ? PrintedSegmentRows(segments, separators.decimal, separators.thousands, total)
              : std::nullopt;
  // If either the rings or the segments fail, no corner number or table is drawn.
  if (!printed || !segmentRows) {
    JG.S_Comment(kCoordinateTableTooLargeComment);
    return;
  }
  // No ring with three corners: nothing to draw.
  if (printed->empty()) return;
  const FixedDecimal area = Half(total);
  auto cell = [&](const FixedDecimal& v) { return Cell(v, separators); };

  // The corner numbers, just outside the corners, in the host's current text settings.
  const TableTextSize size = CurrentTextSize(JG);
  JG.S_Font(JG.CurFont);
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, kHostNumbers);
  JG.S_Mbs(0);
  // Numbering runs on across rings, so hole corners follow the outline's.
  int32_t number = 0;
  TextTable table;
  table.rows.push_back({kHeaders[0], kHeaders[1], kHeaders[2], kHeaders[3]});
  for (size_t r = 0; r < printed->size(); ++r) {
    const CoordinateRing& ring = (*printed)[r];
    if (r > 0) table.rows.push_back({kHoleLabel, u"", u"", u""});
    for (size_t k = 0; k < ring.corners.size(); ++k) {
      const std::u16string label = IntToText(++number);
      const Vec2 at = NumberPoint(ring.corners, k, kCornerNumberOffset * size.height);
      // Centred on the number point, horizontally by the label's length and vertically by half a
      // text height.
      JG.S_Text(0, at.x - TextRunLength(label, size) / 2, at.y - size.height / 2, 1.0, 0.0,
                label);
      table.rows.push_back({label, cell(ring.x[k]), cell(ring.y[k]), cell(ring.products[k])});
    }
  }
  AppendSegmentRows(table, *segmentRows, separators);
  AppendSumAndArea(table, kDoubleAreaLabel, total, area, separators);

  table.title = AreaTableTitle(kTitleName);
  if (origin.x != 0 || origin.y != 0) {
    // The origin is a whole multiple of the grid, so the cast is exact. For example, 1200000
    // prints as 1200.000.
    const FixedDecimal ox{static_cast<DecimalUnits>(origin.x), kLengthDecimals};
    const FixedDecimal oy{static_cast<DecimalUnits>(origin.y), kLengthDecimals};
    table.title += u"　原点 X=" + cell(ox) + u" Y=" + cell(oy);
  }
  // A queued table is placed by the run's Draw.
  if (QueueAreaTable(table)) return;

  // Alone, the table stands top-aligned beside the figure's bounding box.
  Extent box;
  for (const CoordinateRing& ring : *printed) {
    for (const Vec2& p : ring.corners) box.Add(p.x, p.y);
  }
  // The box covers the corners only, not the corner numbers.
  WriteTableTexts(JG, PlaceTextTable(table, size, box.maxX + kTableClearance * size.height, box.maxY));
}

}  // namespace qz58

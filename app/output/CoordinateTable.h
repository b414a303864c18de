// The coordinate-method area table (座標求積表) of one measured figure: its corners numbered
// on the drawing in order, and a table of every corner's X and Y with its product
// Xn·(Yn+1 − Yn−1), their sum (the doubled area) and the area, all worked out exactly from
// the printed cells, so that a checker can recompute every row by hand. Far from the
// drawing's origin the coordinates are printed relative to an origin named in the title.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/output/ArcSegmentRows.h"
#include "app/output/DecimalCells.h"
#include "exchange/TJGdata.h"
#include "geometry/PolygonLabel.h"

namespace qz58 {

// The comment for a figure whose coordinates are too large to print with the table's decimals.
inline constexpr char16_t kCoordinateTableTooLargeComment[] =
    u"座標値が大きすぎるため座標求積表を作図できません。";

// The origin the coordinates are printed from: (0, 0) while every corner lies within a
// kilometre of the drawing's origin, else the corner of the 100 m grid at or below the lowest
// X and Y (a whole number of metres, so that the printed differences stay exact).
Vec2 CoordinateOrigin(const PolygonRings& rings);

// One ring as printed: its corners in the order numbered (the outline counter-clockwise, a
// hole clockwise, so that every ring's products add up to the region's doubled area).
struct CoordinateRing {
  std::vector<Vec2> corners;  // drawing coordinates
  std::vector<FixedDecimal> x;  // metres, 3 decimals, from the origin
  std::vector<FixedDecimal> y;
  std::vector<FixedDecimal> products;  // 6 decimals
};

// The printed rings (rings with fewer than three corners left out) and the sum of their
// products added to `total`; nothing when a value is too large to print.
std::optional<std::vector<CoordinateRing>> PrintedCoordinateRings(const PolygonRings& rings,
                                                                  Vec2 origin,
                                                                  FixedDecimal& total);

// Appends the corner numbers and the table (queued for the end of the run when an area table
// run collects them, else beside the figure) of the region `rings`, outline first; each entry
// of `segments` adds a 弓形 row as the triangle table does.
void DrawCoordinateTable(TJGdata& JG, const PolygonRings& rings,
                         std::span<const ArcSegmentPieces> segments = {});

}  // namespace qz58

// The triangle-method area table (三斜求積表) of one measured figure: every triangle of its
// division numbered at its centroid, its height drawn from the corner opposite its base (the
// longest side) to the foot on the base, and beside the figure a table of base, height and
// double area per triangle with their total and the area, so that a checker can recompute
// every row from the printed values by hand.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/output/ArcSegmentRows.h"
#include "app/output/TextTableLayout.h"
#include "app/settings/SettingsFields.h"
#include "exchange/TJGdata.h"
#include "geometry/Records.h"

namespace qz58 {

// The comment for a figure whose sides are too long to print with the table's decimals.
inline constexpr char16_t kTableTooLargeComment[] =
    u"辺長が大きすぎるため三斜求積表を作図できません。";

// The base of a triangle and its height, in drawing units.
struct TriangleHeight {
  double baseLength = 0;
  double height = 0;
  double cornerX = 0;  // the corner opposite the base
  double cornerY = 0;
  double footX = 0;  // the foot of the height on the base
  double footY = 0;
};

// The longest side is the base (ties to the first of 1–2, 2–3, 3–1), so that the foot of the
// height lies on it. A triangle whose corners coincide has base and height 0 and its foot at
// the opposite corner.
TriangleHeight BaseAndHeight(const T3pField& t);

// Appends the numbers and heights of the figure divided into `triangles`, after the figure's
// own result, and its table: queued for the end of the run when an area table run collects
// them (its title then names the figure's number), else placed beside the figure. Appends only the comment kTableTooLargeComment when a printed length
// would need more than 15 digits. Each entry of `segments` adds a 弓形 row after the triangles:
// the slivers between the polygon and the figure's true arcs, their doubled area worked out
// from the printed radius and piece angle with the formula printed beside it, counted into the
// total.
void DrawTriangleTable(TJGdata& JG, const TSettingsFields& settings,
                       std::span<const T3pField> triangles,
                       std::span<const ArcSegmentPieces> segments = {});

}  // namespace qz58

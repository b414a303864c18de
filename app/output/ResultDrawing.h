// The result drawing sequence: the ordered commands that draw one polygon's result (solid
// fill, outline, division lines, triangle centroids, polygon centroid and area text). Both
// computing modes use it; the figure mode leaves the outline out and lets Esc stop it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "app/settings/SettingsFields.h"
#include "exchange/TJGdata.h"
#include "geometry/PolygonLabel.h"
#include "geometry/Records.h"

namespace qz58 {

// An area and a centroid known better than the triangles' sum tells them: those of the true
// curves, or of a figure without its holes.
struct AreaCentroid {
  double area = 0;
  double gx = 0;
  double gy = 0;
};

struct ResultGeometry {
  std::span<const T3pField> triangles;
  std::span<const T2pField> divisionLines;
  std::span<const T2pField> outline;  // drawn only when drawOutline is set
  bool drawOutline = false;
  // When set, the centroid mark and the area text show these instead of the triangles' sum.
  std::optional<AreaCentroid> areaCentroid;
  // The region measured (outline and holes). When given and the centroid lies outside it (an
  // L- or U-shaped room, a ring), the area text goes to the region's visual centre instead:
  // the point inside farthest from its outline. The centroid mark stays at the centroid.
  const PolygonRings* region = nullptr;
};

enum class EscPolling { Off, On };

enum class DrawOutcome {
  Drawn,      // the whole sequence was appended
  Stopped,    // Esc stopped it; what was appended so far stays
  NotFinite,  // a coordinate, the area or the centroid is not a finite number; nothing appended
};

// The comment for a polygon whose coordinates are so large that its division, area or centroid
// cannot be computed in doubles.
inline constexpr char16_t kNotComputableComment[] = u"座標値が大きすぎるため計算できません。";

// The area label: 4 decimals with the regional separators, then the unit ("mm^u2" for unt1 0,
// else the value divided by 1000000 and "ｍ^u2").
std::u16string AreaLabel(double area, int32_t unt1);

DrawOutcome DrawResultSequence(TJGdata& JG, const TSettingsFields& settings,
                               const ResultGeometry& geometry, EscPolling esc);

}  // namespace qz58

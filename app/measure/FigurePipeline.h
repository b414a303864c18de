// The figure mode's steps after nesting: every outer figure becomes a polygon, which is
// checked, divided and drawn. Each step returns false when Esc stopped the run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/measure/FigureArcSegments.h"
#include "app/measure/ModeWorkArea.h"
#include "app/figures/RenEntity.h"
#include "app/output/ResultDrawing.h"
#include "app/settings/SettingsFields.h"
#include "exchange/TJGdata.h"

namespace qz58 {

// What the steps share during one run: the exchange state they draw into, the settings, the
// work area (the figures in res, the arrays of the figure at hand, the tallies of dropped
// figures) and the scale from element to output coordinates.
struct FigureRun {
  TJGdata& JG;
  const TSettingsFields& settings;
  ModeWorkArea& work;
  double scale;
};

// Every outer figure of work.res in turn; with subtractHoles, through ComputeFiguresWithHoles.
bool ComputeOuterFigures(const FigureRun& run);

// One figure on its own, without holes: its polygon, the true area and 弓形 rows when asked
// for, then ComputeFigure.
// `region`, when given, is where the area text may go instead of the outline's (see
// ResultGeometry::region).
bool MeasureFigure(const FigureRun& run, const TRenEntities& figure,
                   const PolygonRings* region = nullptr);

// The polygon of one figure into work.vt1 (in output coordinates: element coordinates · scale),
// circles and full ellipses by sep1 chords, arcs by sep2 pieces.
bool MakeFigurePolygon(const TRenEntities& figure, double scale, int32_t sep1, int32_t sep2,
                       ModeWorkArea& work);

// The checks, division and drawing of the polygon in work.vt1 (a failing check drops it and
// counts it under its reason), with the area and centroid of `areaCentroid` instead of the
// triangles' when given.
bool ComputeFigure(const FigureRun& run, const std::optional<AreaCentroid>& areaCentroid = {},
                   std::span<const ArcSegmentPieces> segments = {},
                   const PolygonRings* region = nullptr);

// The first n points of a polygon as a ring of corners.
std::vector<Vec2> OutlineRing(const std::vector<T1paField>& pts, int32_t n);

// With subtractHoles: the figures inside an outer figure are its holes; the outer figures are
// divided and measured without them.
bool ComputeFiguresWithHoles(const FigureRun& run);

// One outer figure with its holes (the cleaned polygons `outer` and `holes`, the figures
// `holeFigures` for the true areas): holes touching the outline or each other are joined into
// the region's parts, each part bridged and divided, then the net area and centroid drawn
// (with `region`, the outline and holes, for the area text when given). A region the holes
// cover is counted as having no area. False when Esc stopped it.
bool MeasureFigureWithHoles(const FigureRun& run, const TRenEntities& figure,
                            const std::vector<T1paField>& outer,
                            const std::vector<const TRenEntities*>& holeFigures,
                            const std::vector<std::vector<T1paField>>& holes,
                            const PolygonRings* region = nullptr);

}  // namespace qz58

// The figure mode's road for each outer figure: its polygon, the checks that may drop it, the
// division and the drawing of its result.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/figures/ChainTolerance.h"
#include "app/measure/ExactCurveArea.h"
#include "app/measure/FigurePipeline.h"
#include "app/output/AreaTables.h"
#include "geometry/Division.h"
#include "geometry/EscPressed.h"
#include "geometry/Outline.h"

namespace qz58 {

namespace {

bool FinitePoints(const std::vector<T1paField>& pts, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const T1paField& p = pts[static_cast<size_t>(k)];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

// Corners of a figure's polygon that the chaining would take for one point (EndsAgree in
// element coordinates, the polygon's divided by the scale): each run of them becomes its first
// corner, and a last corner that agrees with the first becomes exactly the first. Far from the
// origin a figure closes with its ends a few units in the last place apart (an arc's end is
// computed, the line's written), and the outline routines, which compare within 1e-10 of the
// scale, would keep that sliver of an edge and could find it crossing its neighbours.
void JoinAgreeingCorners(std::vector<T1paField>& pts, int32_t& n, double scale) {
  auto agree = [scale](const T1paField& a, const T1paField& b) {
    return EndsAgree(a.x / scale, a.y / scale, b.x / scale, b.y / scale);
  };
  if (n < 2 || !(scale > 0)) return;
  int32_t kept = 1;
  for (int32_t k = 1; k < n; ++k) {
    const T1paField& p = pts[static_cast<size_t>(k)];
    if (agree(pts[static_cast<size_t>(kept - 1)], p)) continue;
    pts[static_cast<size_t>(kept++)] = p;
  }
  // The closing corner was dropped into its predecessor, or still stands apart from the first.
  if (kept >= 2 && agree(pts[static_cast<size_t>(kept - 1)], pts[0])) {
    pts[static_cast<size_t>(kept - 1)] = pts[0];
  } else if (agree(pts[static_cast<size_t>(n - 1)], pts[0])) {
    pts[static_cast<size_t>(kept++)] = pts[0];
  }
  n = kept;
}

}  // namespace

std::vector<Vec2> OutlineRing(const std::vector<T1paField>& pts, int32_t n) {
  std::vector<Vec2> ring;
  ring.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int32_t k = 0; k < n && static_cast<size_t>(k) < pts.size(); ++k) {
    ring.push_back({pts[static_cast<size_t>(k)].x, pts[static_cast<size_t>(k)].y});
  }
  return ring;
}

bool ComputeOuterFigures(const FigureRun& run) {
  if (run.settings.subtractHoles) return ComputeFiguresWithHoles(run);
  ModeWorkArea& work = run.work;
  for (int32_t j = 0; j < work.ren; ++j) {
    if (EscPressed()) return false;
    work.vtn1 = 0;
    work.vt1.clear();
    const TRenEntities& figure = work.res[static_cast<size_t>(j)];
    if (figure.io != -1) continue;
    if (!MeasureFigure(run, figure)) return false;
  }
  return true;
}

bool MeasureFigure(const FigureRun& run, const TRenEntities& figure, const PolygonRings* region) {
  const TSettingsFields& settings = run.settings;
  if (!MakeFigurePolygon(figure, run.scale, settings.sep1, settings.sep2, run.work)) return false;
  std::optional<AreaCentroid> exact;
  std::vector<ArcSegmentPieces> segments;
  if (settings.exactCurves) {
    exact = TrueAreaCentroid(figure, run.scale);
    if (settings.triangleTable != kNoAreaTable) {
      segments = FigureArcSegments(figure, settings.sep1, settings.sep2, run.scale);
    }
  }
  return ComputeFigure(run, exact, segments, region);
}

bool ComputeFigure(const FigureRun& run, const std::optional<AreaCentroid>& areaCentroid,
                   std::span<const ArcSegmentPieces> segments, const PolygonRings* region) {
  ModeWorkArea& work = run.work;
  const double scale = run.scale;
  // Each early return drops the figure and counts it under its reason; the arrays are emptied
  // in any case. They keep their room for the next figure: allocating them afresh for each of
  // ten thousand figures costs more than the figures' own arithmetic.
  struct Release {
    ModeWorkArea& w;
    ~Release() {
      w.vtn1 = 0;
      w.vt1.clear();
      w.vt2.clear();
      w.lt2.clear();
      w.tr.clear();
    }
  } release{work};

  if (work.vtn1 < 4) {
    ++work.degenerateFigures;
    return true;
  }
  // Finite elements can still give infinite points once scaled.
  if (!FinitePoints(work.vt1, work.vtn1)) {
    ++work.uncomputableFigures;
    return true;
  }
  JoinAgreeingCorners(work.vt1, work.vtn1, scale);
  work.vt2.assign(static_cast<size_t>(work.vtn1) + 10, T1paField{});
  work.vtn2 = SimplifyPolygon(work.vtn1, work.vt1, scale, work.vt2);
  // The raw points are done with: their room is given back before the division needs its own.
  work.vtn1 = 0;
  work.vt1 = {};
  if (work.vtn2 <= 3) {
    ++work.degenerateFigures;
    return true;
  }
  if (!WithinComputableExtent(work.vtn2, work.vt2)) {
    ++work.uncomputableFigures;
    return true;
  }

  const SelfCrossing crossing = PolygonSelfCross(work.vtn2, work.vt2, scale, true);
  if (crossing == SelfCrossing::kStopped) return false;
  if (crossing == SelfCrossing::kCrosses) {
    ++work.selfCrossingFigures;
    return true;
  }

  work.lt2.assign(static_cast<size_t>(work.vtn2), T2pField{});
  work.tr.assign(static_cast<size_t>(work.vtn2), T3pField{});
  if (!DividePolygonEx(work.vtn2, work.ltn2, work.trn, scale, work.vt2, work.lt2, work.tr, true)) {
    return false;
  }

  ResultGeometry geometry;
  geometry.triangles = std::span<const T3pField>(work.tr.data(), static_cast<size_t>(work.trn));
  geometry.divisionLines =
      std::span<const T2pField>(work.lt2.data(), static_cast<size_t>(work.ltn2));
  geometry.areaCentroid = areaCentroid;
  const PolygonRings outline{OutlineRing(work.vt2, work.vtn2)};
  geometry.region = region ? region : &outline;
  const DrawOutcome outcome = DrawResultSequence(run.JG, run.settings, geometry, EscPolling::On);
  if (outcome == DrawOutcome::NotFinite) ++work.uncomputableFigures;
  if (outcome == DrawOutcome::Drawn && run.settings.triangleTable != kNoAreaTable) {
    DrawAreaTable(run.JG, run.settings, geometry.triangles, *geometry.region, segments);
  }
  return outcome != DrawOutcome::Stopped;
}

}  // namespace qz58

#include <algorithm>
#include <cmath>

#include "app/measure/ExactCurveArea.h"
#include "app/measure/FigurePipeline.h"
#include "app/figures/ToleranceScale.h"
#include "app/figures/TouchingPoints.h"
#include "app/output/AreaTables.h"
#include "geometry/Division.h"
#include "geometry/EscPoll.h"
#include "geometry/EscPressed.h"
#include "geometry/HoleBridge.h"
#include "geometry/HoleBridgeRings.h"
#include "geometry/Outline.h"
#include "geometry/PolygonRings.h"
#include "geometry/Predicates.h"
#include "geometry/RingNesting.h"

namespace qz58 {

namespace {

bool BoxStrictlyWithin(const TRenEntities& in, const TRenEntities& out) {
  // As the nesting of the figure mode compares boxes.
  constexpr double kMargin = 1e-10;
  return out.minx + kMargin < in.minx && out.miny + kMargin < in.miny &&
         out.maxx - kMargin > in.maxx && out.maxy - kMargin > in.maxy;
}

int32_t Depth(const std::vector<int32_t>& container, size_t k) {
  int32_t depth = 0;
  for (int32_t c = container[k]; c >= 0; c = container[static_cast<size_t>(c)]) ++depth;
  return depth;
}

// Figures with the same corners as an earlier one are drawn twice over: measured once.
int32_t DropRepeatedFigures(const std::vector<std::vector<T1paField>>& polygons,
                            std::vector<bool>& present) {
  std::vector<size_t> order;
  for (size_t k = 0; k < polygons.size(); ++k) {
    if (present[k]) order.push_back(k);
  }
  auto lowest = [&](size_t k) {
    const std::vector<T1paField>& p = polygons[k];
    Vec2 low{p[0].x, p[0].y};
    for (const T1paField& q : p) {
      if (q.x < low.x || (q.x == low.x && q.y < low.y)) low = {q.x, q.y};
    }
    return low;
  };
  std::vector<Vec2> key(polygons.size());
  for (size_t k : order) key[k] = lowest(k);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (key[a].x != key[b].x) return key[a].x < key[b].x;
    if (key[a].y != key[b].y) return key[a].y < key[b].y;
    return polygons[a].size() < polygons[b].size();
  });
  int32_t dropped = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (!present[order[i]]) continue;
    for (size_t j = i + 1; j < order.size(); ++j) {
      const size_t a = order[i];
      const size_t b = order[j];
      if (key[a].x != key[b].x || key[a].y != key[b].y) break;
      if (present[b] && SameCorners(polygons[a], polygons[b])) {
        // The one met first in the figure list stays.
        const size_t later = std::max(a, b);
        present[later] = false;
        ++dropped;
        if (later == a) break;
      }
    }
  }
  return dropped;
}

}  // namespace

bool ComputeFiguresWithHoles(const FigureRun& run) {
  const double scale = run.scale;
  const TSettingsFields& settings = run.settings;
  ModeWorkArea& work = run.work;
  const std::vector<TRenEntities>& res = work.res;
  // The cleaned polygon of every figure that the figure mode would measure, empty for the
  // others (too few corners, beyond the computable extent). A figure that crosses itself is
  // refused with everything inside it, as the figure mode refuses it; one that only touches
  // itself may still be a hole.
  std::vector<std::vector<T1paField>> polygons(res.size());
  std::vector<bool> present(res.size(), false);
  std::vector<bool> touchesItself(res.size(), false);
  std::vector<bool> refused(res.size(), false);
  for (size_t j = 0; j < res.size(); ++j) {
    if (EscPressed()) return false;
    if (!MakeFigurePolygon(res[j], scale, settings.sep1, settings.sep2, work)) return false;
    std::vector<T1paField> cleaned(static_cast<size_t>(work.vtn1) + 10);
    const int32_t m = work.vtn1 < 4 ? 0 : SimplifyPolygon(work.vtn1, work.vt1, scale, cleaned);
    work.vt1 = {};
    work.vtn1 = 0;
    if (m <= 3) continue;
    if (!WithinComputableExtent(m, cleaned)) {
      ++work.uncomputableFigures;  // told once at the end, as without holes
      continue;
    }
    cleaned.resize(static_cast<size_t>(m));
    const SelfCrossing crossing = PolygonSelfCross(m, cleaned, scale, true);
    if (crossing == SelfCrossing::kStopped) return false;
    if (crossing == SelfCrossing::kCrosses) {
      if (!OnlyTouchesItself(cleaned)) {
        refused[j] = true;
        continue;
      }
      touchesItself[j] = true;
    }
    polygons[j] = std::move(cleaned);
    present[j] = true;
  }
  // Touching as the chaining tells it; drawn twice, measured once.
  JoinTouchingPoints(polygons, scale);
  work.repeatedFigures += DropRepeatedFigures(polygons, present);

  std::vector<int32_t> container;
  auto nest = [&] {
    std::vector<std::vector<T1paField>> kept(polygons.size());
    for (size_t k = 0; k < polygons.size(); ++k) {
      if (present[k]) kept[k] = polygons[k];
    }
    return ImmediateContainers(kept, container);
  };
  if (!nest()) return false;
  // A figure that touches itself is a hole at most; as an outer figure it is refused.
  bool anyRefused = false;
  for (size_t k = 0; k < res.size(); ++k) {
    if (present[k] && touchesItself[k] && Depth(container, k) % 2 == 0) {
      refused[k] = true;
      present[k] = false;
    }
    anyRefused = anyRefused || refused[k];
  }
  if (anyRefused) {
    // What lies in a refused figure goes with it: by its box, as the figure mode nests, and,
    // for one that only touches itself, by the figure itself (a hole touching it lies in its
    // box without a margin).
    std::vector<bool> inRefused(res.size(), false);
    for (size_t i = 0; i < res.size(); ++i) {
      for (int32_t c = container[i]; c >= 0 && !inRefused[i];
           c = container[static_cast<size_t>(c)]) {
        inRefused[i] = refused[static_cast<size_t>(c)];
      }
    }
    for (size_t k = 0; k < res.size(); ++k) {
      if (!refused[k]) continue;
      ++work.selfCrossingFigures;
      for (size_t i = 0; i < res.size(); ++i) {
        if (i != k && present[i] && BoxStrictlyWithin(res[i], res[k])) present[i] = false;
      }
    }
    for (size_t i = 0; i < res.size(); ++i) {
      if (inRefused[i]) present[i] = false;
    }
    if (!nest()) return false;
  }

  for (const RingWithHoles& f : OuterRingsWithHoles(container, present)) {
    if (EscPressed()) return false;
    const TRenEntities& figure = res[static_cast<size_t>(f.ring)];
    if (f.holes.empty()) {
      // Exactly the figure mode's own road.
      if (!MeasureFigure(run, figure)) return false;
      continue;
    }
    std::vector<std::vector<T1paField>> holes;
    std::vector<const TRenEntities*> holeFigures;
    for (int32_t h : f.holes) {
      holes.push_back(polygons[static_cast<size_t>(h)]);
      holeFigures.push_back(&res[static_cast<size_t>(h)]);
    }
    // The area text stays at the net centroid here, as it always has with holes subtracted.
    if (!MeasureFigureWithHoles(run, figure, polygons[static_cast<size_t>(f.ring)], holeFigures,
                                holes)) {
      return false;
    }
  }
  return true;
}

bool MeasureFigureWithHoles(const FigureRun& run, const TRenEntities& figure,
                            const std::vector<T1paField>& outer,
                            const std::vector<const TRenEntities*>& holeFigures,
                            const std::vector<std::vector<T1paField>>& holes,
                            const PolygonRings* region) {
  const double scale = run.scale;
  const TSettingsFields& settings = run.settings;
  ModeWorkArea& work = run.work;
  const std::vector<RegionPart> parts = NetRegionParts(outer, holes);
  if (parts.empty()) {
    ++work.degenerateFigures;  // the holes cover it: nothing is left to measure
    return true;
  }
  int32_t nLines = 0;
  int32_t nTris = 0;
  std::vector<T2pField> lines;
  std::vector<T3pField> tris;
  for (const RegionPart& part : parts) {
    const BridgedOutline bridged = BridgeHoles(part.outline, part.holes, scale);
    int32_t partLines = 0;
    int32_t partTris = 0;
    std::vector<T2pField> pl;
    std::vector<T3pField> pt;
    if (!DivideBridgedOutline(bridged, scale, partLines, partTris, pl, pt, true)) return false;
    AppendDivision(lines, nLines, tris, nTris, pl, partLines, pt, partTris);
  }

  // The net area and centroid, measured from one point of the outer figure.
  AreaCentroid net;
  if (settings.exactCurves) {
    double ox = 0;
    double oy = 0;
    FigureLocalOrigin(figure, ox, oy);
    std::vector<AreaMoments> holeMoments;
    for (const TRenEntities* h : holeFigures) holeMoments.push_back(FigureTrueMoments(*h, ox, oy));
    net = NetAreaCentroid(FigureTrueMoments(figure, ox, oy), holeMoments, ox, oy);
    net.area *= scale * scale;
    net.gx *= scale;
    net.gy *= scale;
  } else {
    const double ox = outer[0].x;
    const double oy = outer[0].y;
    std::vector<AreaMoments> holeMoments;
    for (const std::vector<T1paField>& h : holes) holeMoments.push_back(PolygonMoments(h, ox, oy));
    net = NetAreaCentroid(PolygonMoments(outer, ox, oy), holeMoments, ox, oy);
  }
  ResultGeometry geometry;
  geometry.triangles = std::span<const T3pField>(tris.data(), static_cast<size_t>(nTris));
  geometry.divisionLines = std::span<const T2pField>(lines.data(), static_cast<size_t>(nLines));
  geometry.areaCentroid = net;
  geometry.region = region;
  const DrawOutcome outcome = DrawResultSequence(run.JG, settings, geometry, EscPolling::On);
  if (outcome == DrawOutcome::NotFinite) ++work.uncomputableFigures;
  if (outcome == DrawOutcome::Stopped) return false;
  if (outcome == DrawOutcome::Drawn && settings.triangleTable != kNoAreaTable) {
    PolygonRings rings;
    if (region == nullptr) {
      rings.push_back(OutlineRing(outer, static_cast<int32_t>(outer.size())));
      for (const std::vector<T1paField>& h : holes) {
        rings.push_back(OutlineRing(h, static_cast<int32_t>(h.size())));
      }
    }
    DrawAreaTable(run.JG, settings, geometry.triangles, region ? *region : rings);
  }
  return true;
}

}  // namespace qz58

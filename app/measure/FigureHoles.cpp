#include "app/measure/FigureHoles.h"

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
#include "geometry/Predicates.h"

namespace qz58 {

namespace {

Vec2 At(const T1paField& p) {
  return {p.x, p.y};
}

bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
  // The box first: it rules out nearly every pair without the exact orientation.
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y) && Orient(a, b, p) == 0;
}

// 1 inside, 0 on the outline, -1 outside; by the crossings of a ray to the right, exactly.
int PointInPolygon(Vec2 p, const std::vector<T1paField>& closed) {
  bool inside = false;
  for (size_t k = 1; k < closed.size(); ++k) {
    const Vec2 a = At(closed[k - 1]);
    const Vec2 b = At(closed[k]);
    if (OnSegment(p, a, b)) return 0;
    if ((a.y > p.y) != (b.y > p.y)) {
      // The edge crosses the ray's line; it crosses the ray when p lies left of the upward edge.
      const int side = a.y < b.y ? Orient(a, b, p) : Orient(b, a, p);
      if (side > 0) inside = !inside;
    }
  }
  return inside ? 1 : -1;
}

bool ProperlyCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  return Orient(a, b, c) * Orient(a, b, d) < 0 && Orient(c, d, a) * Orient(c, d, b) < 0;
}

// Where the edge a–b lies against the closed outline: -1 when a part of it is outside, 1 when
// a part is strictly inside and none outside, 0 when it runs along the outline. An edge whose
// ends are inside or on the outline and that crosses no outline edge properly can still leave
// the figure through outline corners lying on it (a notch touched at its two corners), so the
// edge is cut at those corners and the middle of every piece that does not run along an
// outline edge is located.
int EdgeAgainstOutline(Vec2 a, Vec2 b, const std::vector<T1paField>& outer) {
  std::vector<Vec2> stops{a, b};
  for (size_t o = 1; o < outer.size(); ++o) {
    const Vec2 v = At(outer[o]);
    if (OnSegment(v, a, b)) stops.push_back(v);
  }
  const bool alongX = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
  const bool forward = alongX ? a.x <= b.x : a.y <= b.y;
  std::sort(stops.begin(), stops.end(), [&](Vec2 p, Vec2 q) {
    const double dp = alongX ? p.x : p.y;
    const double dq = alongX ? q.x : q.y;
    return forward ? dp < dq : dp > dq;
  });
  int result = 0;
  for (size_t s = 1; s < stops.size(); ++s) {
    const Vec2 p = stops[s - 1];
    const Vec2 q = stops[s];
    if (p.x == q.x && p.y == q.y) continue;
    bool alongOutline = false;
    for (size_t o = 1; o < outer.size() && !alongOutline; ++o) {
      alongOutline = OnSegment(p, At(outer[o - 1]), At(outer[o])) &&
                     OnSegment(q, At(outer[o - 1]), At(outer[o]));
    }
    if (alongOutline) continue;
    const int where = PointInPolygon({p.x / 2 + q.x / 2, p.y / 2 + q.y / 2}, outer);
    if (where < 0) return -1;
    result = std::max(result, where);
  }
  return result;
}

struct Box {
  double minx = 0;
  double miny = 0;
  double maxx = 0;
  double maxy = 0;
};

Box BoxOf(const std::vector<T1paField>& pts) {
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const T1paField& p : pts) {
    b.minx = std::min(b.minx, p.x);
    b.miny = std::min(b.miny, p.y);
    b.maxx = std::max(b.maxx, p.x);
    b.maxy = std::max(b.maxy, p.y);
  }
  return b;
}

bool BoxWithin(const Box& in, const Box& out) {
  return out.minx <= in.minx && out.miny <= in.miny && in.maxx <= out.maxx && in.maxy <= out.maxy;
}

}  // namespace

bool PolygonLiesInside(const std::vector<T1paField>& inner, const std::vector<T1paField>& outer) {
  if (inner.size() < 4 || outer.size() < 4) return false;
  const double innerArea = PolygonArea(static_cast<int32_t>(inner.size()), inner);
  const double outerArea = PolygonArea(static_cast<int32_t>(outer.size()), outer);
  if (!(innerArea < outerArea)) return false;
  bool strictlyInside = false;
  for (size_t k = 0; k + 1 < inner.size(); ++k) {
    const int where = PointInPolygon(At(inner[k]), outer);
    if (where < 0) return false;
    strictlyInside = strictlyInside || where > 0;
  }
  for (size_t i = 1; i < inner.size(); ++i) {
    for (size_t o = 1; o < outer.size(); ++o) {
      if (ProperlyCross(At(inner[i - 1]), At(inner[i]), At(outer[o - 1]), At(outer[o]))) {
        return false;
      }
    }
  }
  for (size_t i = 1; i < inner.size(); ++i) {
    const int where = EdgeAgainstOutline(At(inner[i - 1]), At(inner[i]), outer);
    if (where < 0) return false;
    strictlyInside = strictlyInside || where > 0;
  }
  return strictlyInside;
}

bool ImmediateContainers(const std::vector<std::vector<T1paField>>& polygons,
                         std::vector<int32_t>& container) {
  const size_t count = polygons.size();
  container.assign(count, -1);
  std::vector<Box> boxes(count);
  std::vector<double> areas(count, 0);
  for (size_t k = 0; k < count; ++k) {
    if (polygons[k].empty()) continue;
    boxes[k] = BoxOf(polygons[k]);
    areas[k] = PolygonArea(static_cast<int32_t>(polygons[k].size()), polygons[k]);
  }
  // Figures by the left side of their boxes: a container starts at or left of what it holds.
  std::vector<size_t> byLeft;
  for (size_t k = 0; k < count; ++k) {
    if (!polygons[k].empty()) byLeft.push_back(k);
  }
  std::sort(byLeft.begin(), byLeft.end(),
            [&](size_t a, size_t b) { return boxes[a].minx < boxes[b].minx; });
  EscPoll poll(true, 64);
  for (size_t j = 0; j < count; ++j) {
    if (poll.Step()) return false;
    if (polygons[j].empty()) continue;
    for (size_t k : byLeft) {
      if (boxes[k].minx > boxes[j].minx) break;
      if (k == j || !BoxWithin(boxes[j], boxes[k])) continue;
      if (container[j] >= 0 && areas[k] >= areas[static_cast<size_t>(container[j])]) continue;
      if (poll.Step()) return false;
      if (PolygonLiesInside(polygons[j], polygons[k])) container[j] = static_cast<int32_t>(k);
    }
  }
  return true;
}

std::vector<FigureWithHoles> OuterFiguresWithHoles(const std::vector<int32_t>& container,
                                                   const std::vector<bool>& present) {
  const size_t count = container.size();
  std::vector<int32_t> depth(count, 0);
  for (size_t k = 0; k < count; ++k) {
    // Each container is strictly larger, so the chain ends.
    for (int32_t c = container[k]; c >= 0; c = container[static_cast<size_t>(c)]) ++depth[k];
  }
  std::vector<FigureWithHoles> out;
  std::vector<int32_t> slot(count, -1);
  for (size_t k = 0; k < count; ++k) {
    if (!present[k] || depth[k] % 2 != 0) continue;
    slot[k] = static_cast<int32_t>(out.size());
    out.push_back({static_cast<int32_t>(k), {}});
  }
  for (size_t k = 0; k < count; ++k) {
    if (!present[k] || depth[k] % 2 == 0) continue;
    const int32_t s = slot[static_cast<size_t>(container[k])];
    if (s >= 0) out[static_cast<size_t>(s)].holes.push_back(static_cast<int32_t>(k));
  }
  return out;
}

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

  for (const FigureWithHoles& f : OuterFiguresWithHoles(container, present)) {
    if (EscPressed()) return false;
    const TRenEntities& figure = res[static_cast<size_t>(f.figure)];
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
    if (!MeasureFigureWithHoles(run, figure, polygons[static_cast<size_t>(f.figure)], holeFigures,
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

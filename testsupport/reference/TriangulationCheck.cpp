/*
 * Checks exactly whether a list of triangles divides a closed outline. TriangulationFault runs the
 * cheap checks first: counts, then corner lookup by exact coordinates, then orientation and edge
 * bookkeeping. Each triangle side is counted in a map, and outline edges and lines are removed
 * from it as they are accepted. After that come a sweep over x for pairwise overlaps, decided by
 * InteriorsOverlap, and an exact area comparison through MissingTwiceArea. It returns at the first
 * fault, so later checks may assume the earlier ones passed.
 */
#include "TriangulationCheck.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "geometry/Expansion.h"
#include "geometry/Outline.h"
#include "geometry/Predicates.h"

namespace qz58 {

namespace {

using Corners = std::array<Vec2, 3>;

Corners CornersOf(const T3pField& t) {
  return {Vec2{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}};
}

// The corners counter-clockwise; false for a triangle without area.
bool CounterClockwise(const T3pField& t, Corners& c) {
  c = CornersOf(t);
  const int o = Orient(c[0], c[1], c[2]);
  if (o == 0) return false;
  // Swapping two corners makes the order counter-clockwise, so a negative Orient in
  // SeparatedByEdgeOf means the point lies outside that edge.
  if (o < 0) std::swap(c[1], c[2]);
  return true;
}

// Some edge of `a` has every corner of `b` on its outer side or on it.
bool SeparatedByEdgeOf(const Corners& a, const Corners& b) {
  for (int e = 0; e < 3; ++e) {
    const Vec2 u = a[e];
    const Vec2 v = a[(e + 1) % 3];
    bool allOutside = true;
    // A point on the edge line counts as outside, so triangles that only share a side or a corner
    // are separated.
    for (const Vec2& w : b) allOutside = allOutside && Orient(u, v, w) <= 0;
    if (allOutside) return true;
  }
  return false;
}

using Key = std::pair<double, double>;
using EdgeKey = std::pair<int32_t, int32_t>;

EdgeKey Undirected(int32_t a, int32_t b) {
  return a < b ? EdgeKey{a, b} : EdgeKey{b, a};
}

}  // namespace

bool InteriorsOverlap(const T3pField& a, const T3pField& b) {
  Corners ca;
  Corners cb;
  // A triangle without area has no interior and so never overlaps.
  if (!CounterClockwise(a, ca) || !CounterClockwise(b, cb)) return false;
  // Two triangles are convex, so their interiors are disjoint exactly when some edge of one of
  // them separates them.
  return !SeparatedByEdgeOf(ca, cb) && !SeparatedByEdgeOf(cb, ca);
}

double MissingTwiceArea(const std::vector<T1paField>& outline, const std::vector<T3pField>& tris,
                        int32_t nTris) {
  Expansion sum;
  for (int32_t k = 0; k < nTris; ++k) {
    const Corners c = CornersOf(tris[k]);
    const Expansion t = TwiceSignedArea(c[0], c[1], c[2]);
    // Each triangle adds its absolute twice area, so a triangle turning the wrong way still adds
    // area instead of cancelling.
    if (t.Sign() >= 0) {
      sum.Add(t);
    } else {
      sum.Subtract(t);
    }
  }
  const Expansion whole = TwiceSignedPolygonArea(static_cast<int32_t>(outline.size()), outline);
  // The outline's absolute twice area is taken off whichever way it turns, leaving zero for a
  // complete division.
  if (whole.Sign() >= 0) {
    sum.Subtract(whole);
  } else {
    sum.Add(whole);
  }
  return sum.Estimate();
}

std::string TriangulationFault(const std::vector<T1paField>& outline,
                               const std::vector<T3pField>& tris, int32_t nTris,
                               const std::vector<T2pField>& lines, int32_t nLines) {
  // The closing point repeats the first point, so a square given as 5 points has v = 4 and needs 2
  // triangles and 1 line.
  const int32_t v = static_cast<int32_t>(outline.size()) - 1;
  if (nTris != v - 2) {
    return "triangles: " + std::to_string(nTris) + " instead of " + std::to_string(v - 2);
  }
  if (nLines != v - 3) {
    return "lines: " + std::to_string(nLines) + " instead of " + std::to_string(v - 3);
  }
  std::map<Key, int32_t> index;
  // Only the v distinct vertices are indexed; the closing point maps to the same key as vertex 0.
  for (int32_t k = 0; k < v; ++k) index[{outline[k].x, outline[k].y}] = k;
  auto indexOf = [&](double x, double y) {
    auto it = index.find({x, y});
    return it == index.end() ? -1 : it->second;
  };
  const int outlineSign =
      TwiceSignedPolygonArea(static_cast<int32_t>(outline.size()), outline).Sign();
  std::map<EdgeKey, int> uses;
  for (int32_t k = 0; k < nTris; ++k) {
    const Corners c = CornersOf(tris[k]);
    std::array<int32_t, 3> id{};
    for (int i = 0; i < 3; ++i) {
      id[i] = indexOf(c[i].x, c[i].y);
      if (id[i] < 0) return "triangle " + std::to_string(k) + " has a corner off the outline";
    }
    const int o = Orient(c[0], c[1], c[2]);
    // Triangles without area are exempt from the turning check.
    if (o != 0 && o != outlineSign) {
      return "triangle " + std::to_string(k) + " turns against the outline";
    }
    for (int i = 0; i < 3; ++i) ++uses[Undirected(id[i], id[(i + 1) % 3])];
  }
  for (int32_t k = 0; k < v; ++k) {
    const EdgeKey e = Undirected(k, (k + 1) % v);
    // operator[] inserts a count of 0 for a missing edge, so that edge fails. Erasing accepted
    // edges leaves only the inner sides for the line checks.
    if (uses[e] != 1) return "outline edge " + std::to_string(k) + " not in exactly one triangle";
    uses.erase(e);
  }
  for (int32_t k = 0; k < nLines; ++k) {
    const int32_t a = indexOf(lines[k].x1, lines[k].y1);
    const int32_t b = indexOf(lines[k].x2, lines[k].y2);
    if (a < 0 || b < 0) return "line " + std::to_string(k) + " has an end off the outline";
    auto it = uses.find(Undirected(a, b));
    // Erasing an accepted line makes a second, duplicate line with the same ends fail here.
    if (it == uses.end() || it->second != 2) {
      return "line " + std::to_string(k) + " is not shared by exactly two triangles";
    }
    uses.erase(it);
  }
  if (!uses.empty()) return "a triangle side is neither an outline edge nor a line";
  // Overlaps, with the triangles swept by their left ends.
  std::vector<int32_t> order(nTris);
  for (int32_t k = 0; k < nTris; ++k) order[k] = k;
  auto left = [&](int32_t k) { return std::min({tris[k].x1, tris[k].x2, tris[k].x3}); };
  auto right = [&](int32_t k) { return std::max({tris[k].x1, tris[k].x2, tris[k].x3}); };
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return left(a) < left(b); });
  for (size_t i = 0; i < order.size(); ++i) {
    // The order is sorted by left end, so once a triangle starts beyond the right end of triangle
    // i, no later one can overlap i. The <= keeps triangles whose x ranges only touch.
    for (size_t j = i + 1; j < order.size() && left(order[j]) <= right(order[i]); ++j) {
      if (InteriorsOverlap(tris[order[i]], tris[order[j]])) {
        return "triangles " + std::to_string(order[i]) + " and " + std::to_string(order[j]) +
               " overlap";
      }
    }
  }
  // Runs last, after no overlaps were found, so a nonzero remainder means some area of the outline
  // is left uncovered.
  if (MissingTwiceArea(outline, tris, nTris) != 0) return "areas do not add up";
  return "";
}

}  // namespace qz58

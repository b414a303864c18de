#include "geometry/HoleBridgeRings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "geometry/PolygonRings.h"

namespace qz58 {

namespace {

using Ring = std::vector<Vec2>;

bool Equal(Vec2 a, Vec2 b) {
  return a.x == b.x && a.y == b.y;
}

bool Before(Vec2 a, Vec2 b) {
  return a.x != b.x ? a.x < b.x : a.y < b.y;
}

Ring OpenRing(const std::vector<T1paField>& closed) {
  Ring ring;
  for (const T1paField& p : closed) {
    if (ring.empty() || !Equal(ring.back(), {p.x, p.y})) ring.push_back({p.x, p.y});
  }
  while (ring.size() > 1 && Equal(ring.front(), ring.back())) ring.pop_back();
  return ring;
}

std::vector<T1paField> ClosedList(const Ring& ring) {
  std::vector<T1paField> closed;
  closed.reserve(ring.size() + 1);
  for (const Vec2& p : ring) closed.push_back(T1paField{p.x, p.y, 0, 0, 0});
  closed.push_back(closed.front());
  return closed;
}

// 1 inside, 0 on the ring, -1 outside; exactly.
int Locate(Vec2 p, const Ring& ring) {
  return PointInRing(p, std::span<const Vec2>(ring), FillRule::kEvenOdd);
}

// The half turn that a direction from v to w lies in: 0 for angles in [0°, 180°), 1 for
// [180°, 360°).
int Half(Vec2 v, Vec2 w) {
  return (w.y > v.y || (w.y == v.y && w.x > v.x)) ? 0 : 1;
}

// The direction v→a comes before v→b counter-clockwise from the positive x axis; exactly.
bool AngleBefore(Vec2 v, Vec2 a, Vec2 b) {
  const int ha = Half(v, a);
  const int hb = Half(v, b);
  if (ha != hb) return ha < hb;
  return Orient(v, a, b) > 0;
}

bool SameDirection(Vec2 v, Vec2 a, Vec2 b) {
  return Half(v, a) == Half(v, b) && Orient(v, a, b) == 0;
}

struct DirectedEdge {
  int32_t from;
  int32_t to;
};

}  // namespace

Expansion DoubledArea(const std::vector<Vec2>& ring) {
  Expansion sum;
  for (size_t k = 0; k < ring.size(); ++k) {
    const Vec2 p = ring[k];
    const Vec2 q = ring[(k + 1) % ring.size()];
    sum.AddProduct(p.x, q.y);
    sum.AddProduct(-q.x, p.y);
    if (k % 64 == 63) sum.Compress();
  }
  return sum;
}

void SplitEdgesAtTouchingVertices(std::vector<std::vector<Vec2>*>& rings) {
  std::vector<Vec2> vertices;
  for (const Ring* r : rings) vertices.insert(vertices.end(), r->begin(), r->end());
  std::sort(vertices.begin(), vertices.end(), Before);
  vertices.erase(std::unique(vertices.begin(), vertices.end(), Equal), vertices.end());
  for (Ring* r : rings) {
    Ring split;
    split.reserve(r->size());
    for (size_t k = 0; k < r->size(); ++k) {
      const Vec2 a = (*r)[k];
      const Vec2 b = (*r)[(k + 1) % r->size()];
      split.push_back(a);
      std::vector<Vec2> inside;
      auto it = std::lower_bound(vertices.begin(), vertices.end(), std::min(a.x, b.x),
                                 [](Vec2 p, double x) { return p.x < x; });
      const double minY = std::min(a.y, b.y);
      const double maxY = std::max(a.y, b.y);
      for (; it != vertices.end() && it->x <= std::max(a.x, b.x); ++it) {
        if (it->y < minY || it->y > maxY) continue;
        if (!Equal(*it, a) && !Equal(*it, b) && OnSegment(*it, a, b)) inside.push_back(*it);
      }
      // Along the edge from a to b.
      std::sort(inside.begin(), inside.end(), [a](Vec2 p, Vec2 q) {
        return std::fabs(p.x - a.x) + std::fabs(p.y - a.y) <
               std::fabs(q.x - a.x) + std::fabs(q.y - a.y);
      });
      split.insert(split.end(), inside.begin(), inside.end());
    }
    *r = std::move(split);
  }
}

std::vector<RegionPart> NetRegionParts(const std::vector<T1paField>& outline,
                                       const std::vector<std::vector<T1paField>>& holes) {
  std::vector<Ring> rings;
  rings.push_back(OpenRing(outline));
  for (const std::vector<T1paField>& h : holes) rings.push_back(OpenRing(h));
  // The outline counter-clockwise, the holes clockwise: the region on the left of every edge.
  for (size_t r = 0; r < rings.size(); ++r) {
    const int wanted = r == 0 ? 1 : -1;
    if (rings[r].size() >= 3 && DoubledArea(rings[r]).Sign() == -wanted) {
      std::reverse(rings[r].begin(), rings[r].end());
    }
  }
  std::vector<Ring*> pointers;
  for (Ring& r : rings) pointers.push_back(&r);
  SplitEdgesAtTouchingVertices(pointers);

  // The vertices by number.
  std::vector<Vec2> points;
  for (const Ring& r : rings) {
    if (r.size() >= 3) points.insert(points.end(), r.begin(), r.end());
  }
  std::sort(points.begin(), points.end(), Before);
  points.erase(std::unique(points.begin(), points.end(), Equal), points.end());
  auto id = [&](Vec2 p) {
    return static_cast<int32_t>(std::lower_bound(points.begin(), points.end(), p, Before) -
                                points.begin());
  };

  // Every edge once; a stretch walked both ways bounds nothing and goes.
  std::vector<DirectedEdge> all;
  for (const Ring& r : rings) {
    if (r.size() < 3) continue;
    for (size_t k = 0; k < r.size(); ++k) {
      const int32_t a = id(r[k]);
      const int32_t b = id(r[(k + 1) % r.size()]);
      if (a != b) all.push_back({a, b});
    }
  }
  std::sort(all.begin(), all.end(), [](const DirectedEdge& e, const DirectedEdge& f) {
    const auto ke = std::minmax(e.from, e.to);
    const auto kf = std::minmax(f.from, f.to);
    return ke < kf;
  });
  std::vector<DirectedEdge> edges;
  for (size_t s = 0; s < all.size();) {
    size_t t = s;
    int32_t net = 0;
    const int32_t low = std::min(all[s].from, all[s].to);
    const int32_t high = std::max(all[s].from, all[s].to);
    for (; t < all.size() && std::min(all[t].from, all[t].to) == low &&
           std::max(all[t].from, all[t].to) == high;
         ++t) {
      net += all[t].from == low ? 1 : -1;
    }
    for (int32_t k = 0; k < std::abs(net); ++k) {
      edges.push_back(net > 0 ? DirectedEdge{low, high} : DirectedEdge{high, low});
    }
    s = t;
  }

  // The edges leaving each vertex, counter-clockwise from the positive x axis.
  const size_t n = points.size();
  std::vector<size_t> start(n + 1, 0);
  for (const DirectedEdge& e : edges) ++start[static_cast<size_t>(e.from) + 1];
  for (size_t v = 0; v < n; ++v) start[v + 1] += start[v];
  std::vector<size_t> leaving(edges.size());
  {
    std::vector<size_t> fill(start.begin(), start.end() - 1);
    for (size_t e = 0; e < edges.size(); ++e) leaving[fill[edges[e].from]++] = e;
  }
  for (size_t v = 0; v < n; ++v) {
    const Vec2 at = points[v];
    std::sort(leaving.begin() + static_cast<std::ptrdiff_t>(start[v]),
              leaving.begin() + static_cast<std::ptrdiff_t>(start[v + 1]), [&](size_t a, size_t b) {
                return AngleBefore(at, points[edges[a].to], points[edges[b].to]);
              });
  }

  // After an edge u→v comes the edge leaving v first clockwise from the way back to u: the
  // region on the left of u→v is the region on the left of that edge.
  std::vector<bool> claimed(edges.size(), false);
  std::vector<size_t> next(edges.size(), edges.size());
  for (size_t e = 0; e < edges.size(); ++e) {
    const size_t v = static_cast<size_t>(edges[e].to);
    const size_t first = start[v];
    const size_t count = start[v + 1] - first;
    if (count == 0) continue;
    const Vec2 at = points[v];
    const Vec2 back = points[static_cast<size_t>(edges[e].from)];
    // The last leaving edge before the way back, counter-clockwise; the way back itself (a
    // stretch walked more often one way) comes last.
    size_t pick = count - 1;
    for (size_t k = 0; k < count; ++k) {
      const Vec2 w = points[static_cast<size_t>(edges[leaving[first + k]].to)];
      if (AngleBefore(at, w, back) && !SameDirection(at, w, back)) pick = k;
    }
    for (size_t tries = 0; tries < count; ++tries) {
      const size_t k = (pick + count - tries) % count;
      if (!claimed[leaving[first + k]]) {
        claimed[leaving[first + k]] = true;
        next[e] = leaving[first + k];
        break;
      }
    }
  }

  // The rings, and their areas' signs.
  std::vector<Ring> outers;
  std::vector<Expansion> outerAreas;
  std::vector<Ring> inners;
  std::vector<bool> used(edges.size(), false);
  for (size_t s = 0; s < edges.size(); ++s) {
    if (used[s]) continue;
    Ring ring;
    size_t e = s;
    while (e < edges.size() && !used[e]) {
      used[e] = true;
      ring.push_back(points[static_cast<size_t>(edges[e].from)]);
      e = next[e];
    }
    if (e != s || ring.size() < 3) continue;  // not closed: nothing to divide
    Expansion area = DoubledArea(ring);
    const int sign = area.Sign();
    if (sign > 0) {
      outers.push_back(std::move(ring));
      outerAreas.push_back(std::move(area));
    } else if (sign < 0) {
      inners.push_back(std::move(ring));
    }
  }

  std::vector<RegionPart> parts(outers.size());
  for (size_t o = 0; o < outers.size(); ++o) parts[o].outline = ClosedList(outers[o]);
  if (outers.empty()) return parts;
  std::vector<size_t> bySize(outers.size());
  std::iota(bySize.begin(), bySize.end(), 0);
  std::sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) {
    Expansion d = outerAreas[a];
    d.Subtract(outerAreas[b]);
    return d.Sign() < 0;
  });
  for (const Ring& inner : inners) {
    // The smallest part that holds the hole; one vertex of the hole off the part's outline
    // tells, since rings do not cross.
    size_t holder = bySize.back();
    if (outers.size() > 1) {
      for (size_t o : bySize) {
        int where = 0;
        for (size_t k = 0; k < inner.size() && where == 0; ++k) where = Locate(inner[k], outers[o]);
        if (where > 0) {
          holder = o;
          break;
        }
      }
    }
    parts[holder].holes.push_back(ClosedList(inner));
  }
  return parts;
}

}  // namespace qz58

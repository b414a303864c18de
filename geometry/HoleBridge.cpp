#include "geometry/HoleBridge.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "geometry/Division.h"
#include "geometry/EscPoll.h"
#include "geometry/HoleBridgeRings.h"
#include "geometry/Outline.h"
#include "geometry/PolygonRings.h"
#include "geometry/Predicates.h"
#include "geometry/Primitives.h"
#include "geometry/SegmentTree.h"

namespace qz58 {

namespace {

using Ring = std::vector<Vec2>;

bool Equal(Vec2 a, Vec2 b) {
  return a.x == b.x && a.y == b.y;
}

// The vertices of a closed point list without its closing point.
Ring OpenRing(const std::vector<T1paField>& closed) {
  Ring ring;
  for (const T1paField& p : closed) ring.push_back({p.x, p.y});
  if (ring.size() > 1 && Equal(ring.front(), ring.back())) ring.pop_back();
  return ring;
}

int SignedAreaSign(const Ring& ring) {
  return DoubledArea(ring).Sign();
}

void Orientate(Ring& ring, int wanted) {
  if (SignedAreaSign(ring) == -wanted) std::reverse(ring.begin(), ring.end());
}

// w lies strictly inside the corner prev → v → next on its left, where the region is (the
// outline runs counter-clockwise, the holes clockwise). Points on the corner's edges are not
// inside.
bool StrictlyInCorner(Vec2 prev, Vec2 v, Vec2 next, Vec2 w) {
  const bool leftOfIn = Orient(prev, v, w) > 0;
  const bool leftOfOut = Orient(v, next, w) > 0;
  if (Orient(prev, v, next) > 0) return leftOfIn && leftOfOut;
  return leftOfIn || leftOfOut;
}

// The closed segments a–b and c–d have a point in common, exactly.
bool SegmentsShareAPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (ProperlyCross(a, b, c, d)) return true;
  return OnSegment(c, a, b) || OnSegment(d, a, b) || OnSegment(a, c, d) || OnSegment(b, c, d);
}

struct Edge {
  Vec2 a;
  Vec2 b;
};

// A ring that passes a point twice must claim two separate parts of the region around it. When
// a hole touches the outline (or the holes already joined) at a second point, the region falls
// into two parts there, and the two passes claim overlapping parts; relinking them there gives
// each part of the region its own ring.
std::vector<Ring> SplitAtCrossingPasses(Ring ring) {
  std::vector<Ring> done;
  std::vector<Ring> todo{std::move(ring)};
  while (!todo.empty()) {
    Ring r = std::move(todo.back());
    todo.pop_back();
    const size_t n = r.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return r[a].x != r[b].x ? r[a].x < r[b].x : (r[a].y != r[b].y ? r[a].y < r[b].y : a < b);
    });
    bool split = false;
    for (size_t s = 0; s + 1 < n && !split; ++s) {
      for (size_t t = s + 1; t < n && Equal(r[order[s]], r[order[t]]) && !split; ++t) {
        const size_t i = std::min(order[s], order[t]);
        const size_t j = std::max(order[s], order[t]);
        const Vec2 v = r[i];
        const Vec2 a1 = r[(i + n - 1) % n];
        const Vec2 b1 = r[(i + 1) % n];
        const Vec2 a2 = r[(j + n - 1) % n];
        const Vec2 b2 = r[(j + 1) % n];
        // The two passes claim parts of the region around v that overlap (one of them has an
        // edge inside the other's corner): relinked, each ring claims one part.
        if (!StrictlyInCorner(a1, v, b1, a2) && !StrictlyInCorner(a1, v, b1, b2)) continue;
        todo.push_back(Ring(r.begin() + static_cast<std::ptrdiff_t>(i),
                            r.begin() + static_cast<std::ptrdiff_t>(j)));
        Ring rest(r.begin() + static_cast<std::ptrdiff_t>(j), r.end());
        rest.insert(rest.end(), r.begin(), r.begin() + static_cast<std::ptrdiff_t>(i));
        todo.push_back(std::move(rest));
        split = true;
      }
    }
    if (!split && n >= 3) done.push_back(std::move(r));
  }
  return done;
}

class Bridger {
 public:
  Bridger(Ring outline, std::vector<Ring> holes, double scale)
      : ring_(std::move(outline)), holes_(std::move(holes)), scale_(scale) {}

  BridgedOutline Run();

 private:
  bool JoinAtSharedVertex(size_t h);
  bool JoinByBridge(size_t h, bool keepClear);
  bool Clear(Vec2 from, Vec2 to, bool keepClear) const;
  void Splice(size_t i, const Ring& hole, size_t j, bool withBridge);
  void CollectEdges(size_t h);

  Ring ring_;
  std::vector<Ring> holes_;
  std::vector<bool> joined_;
  std::vector<Edge> edges_;
  double scale_;
  BridgedOutline out_;
};

void Bridger::CollectEdges(size_t h) {
  // The joined outline and every hole still waiting, this one included: a bridge may cross
  // none of them.
  edges_.clear();
  for (size_t k = 0; k < ring_.size(); ++k)
    edges_.push_back({ring_[k], ring_[(k + 1) % ring_.size()]});
  for (size_t o = 0; o < holes_.size(); ++o) {
    if (joined_[o] && o != h) continue;
    const Ring& r = holes_[o];
    for (size_t k = 0; k < r.size(); ++k) edges_.push_back({r[k], r[(k + 1) % r.size()]});
  }
}

bool Bridger::Clear(Vec2 from, Vec2 to, bool keepClear) const {
  for (const Edge& e : edges_) {
    const bool atFrom = Equal(e.a, from) || Equal(e.b, from);
    const bool atTo = Equal(e.a, to) || Equal(e.b, to);
    if (atFrom && atTo) return false;
    if (atFrom || atTo) {
      // An edge at an end of the bridge may only leave it, not run along it.
      const Vec2 other = Equal(e.a, from) || Equal(e.a, to) ? e.b : e.a;
      if (OnSegment(other, from, to)) return false;
      if (keepClear && PointTouchesSegment(other, from, to, scale_)) return false;
      continue;
    }
    if (keepClear ? SegmentsMeet(from, to, e.a, e.b, scale_)
                  : SegmentsShareAPoint(from, to, e.a, e.b)) {
      return false;
    }
  }
  return true;
}

void Bridger::Splice(size_t i, const Ring& hole, size_t j, bool withBridge) {
  Ring merged(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  const size_t m = hole.size();
  if (withBridge) merged.push_back(hole[j]);
  for (size_t k = 1; k < m; ++k) merged.push_back(hole[(j + k) % m]);
  if (withBridge) merged.push_back(hole[j]);
  merged.push_back(ring_[i]);
  merged.insert(merged.end(), ring_.begin() + static_cast<std::ptrdiff_t>(i) + 1, ring_.end());
  if (withBridge) {
    out_.bridges.push_back(T2pField{hole[j].x, hole[j].y, ring_[i].x, ring_[i].y, 0});
  }
  ring_ = std::move(merged);
}

bool Bridger::JoinAtSharedVertex(size_t h) {
  const Ring& hole = holes_[h];
  const size_t m = hole.size();
  const size_t n = ring_.size();
  for (size_t j = 0; j < m; ++j) {
    const Vec2 hp = hole[(j + m - 1) % m];
    const Vec2 hv = hole[j];
    const Vec2 hn = hole[(j + 1) % m];
    for (size_t i = 0; i < n; ++i) {
      if (!Equal(ring_[i], hv)) continue;
      const Vec2 rp = ring_[(i + n - 1) % n];
      const Vec2 rn = ring_[(i + 1) % n];
      // Each side's edges at the shared vertex lie in the other's part of the region.
      if (StrictlyInCorner(rp, hv, rn, hp) && StrictlyInCorner(rp, hv, rn, hn) &&
          StrictlyInCorner(hp, hv, hn, rp) && StrictlyInCorner(hp, hv, hn, rn)) {
        Splice(i, hole, j, false);
        return true;
      }
    }
  }
  return false;
}

bool Bridger::JoinByBridge(size_t h, bool keepClear) {
  const Ring& hole = holes_[h];
  const size_t m = hole.size();
  // The hole's vertices from the right, as the classic hole elimination starts; the outline's
  // vertices nearest first.
  std::vector<size_t> holeOrder(m);
  std::iota(holeOrder.begin(), holeOrder.end(), 0);
  std::sort(holeOrder.begin(), holeOrder.end(), [&](size_t a, size_t b) {
    return hole[a].x != hole[b].x ? hole[a].x > hole[b].x : hole[a].y > hole[b].y;
  });
  const size_t n = ring_.size();
  std::vector<size_t> nearest(n);
  std::vector<double> distance(n);
  // Nearest first, equal distances in outline order; taken one at a time from a heap, since
  // the first few nearly always give the bridge and sorting them all would cost n log n.
  const auto farther = [&](size_t a, size_t b) {
    return distance[a] != distance[b] ? distance[a] > distance[b] : a > b;
  };
  for (size_t j : holeOrder) {
    const Vec2 hv = hole[j];
    const Vec2 hp = hole[(j + m - 1) % m];
    const Vec2 hn = hole[(j + 1) % m];
    for (size_t i = 0; i < n; ++i) {
      const double dx = ring_[i].x - hv.x;
      const double dy = ring_[i].y - hv.y;
      distance[i] = dx * dx + dy * dy;
    }
    std::iota(nearest.begin(), nearest.end(), 0);
    std::make_heap(nearest.begin(), nearest.end(), farther);
    for (auto end = nearest.end(); end != nearest.begin(); --end) {
      std::pop_heap(nearest.begin(), end, farther);
      const size_t i = *(end - 1);
      const Vec2 rv = ring_[i];
      if (Equal(rv, hv)) continue;
      const Vec2 rp = ring_[(i + n - 1) % n];
      const Vec2 rn = ring_[(i + 1) % n];
      if (!StrictlyInCorner(rp, rv, rn, hv) || !StrictlyInCorner(hp, hv, hn, rv)) continue;
      if (!Clear(hv, rv, keepClear)) continue;
      Splice(i, hole, j, true);
      return true;
    }
  }
  return false;
}

BridgedOutline Bridger::Run() {
  Orientate(ring_, 1);
  for (Ring& h : holes_) Orientate(h, -1);
  std::vector<Ring*> rings{&ring_};
  for (Ring& h : holes_) rings.push_back(&h);
  SplitEdgesAtTouchingVertices(rings);
  // Holes from the right: each one's bridge can then reach the outline or a hole already
  // joined on its right.
  std::vector<size_t> order(holes_.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> rightmost(holes_.size(), 0);
  for (size_t h = 0; h < holes_.size(); ++h) {
    if (holes_[h].empty()) continue;
    rightmost[h] = holes_[h][0].x;
    for (const Vec2& p : holes_[h]) rightmost[h] = std::max(rightmost[h], p.x);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return rightmost[a] > rightmost[b]; });
  joined_.assign(holes_.size(), false);
  for (size_t h = 0; h < holes_.size(); ++h) {
    if (holes_[h].size() < 3) joined_[h] = true;  // no hole at all
  }
  for (size_t h : order) {
    if (joined_[h]) continue;
    CollectEdges(h);
    const bool done = JoinAtSharedVertex(h) || JoinByBridge(h, true) || JoinByBridge(h, false);
    joined_[h] = true;
    if (!done) ++out_.holesLeftOut;
  }
  for (const Ring& part : SplitAtCrossingPasses(std::move(ring_))) {
    std::vector<T1paField> closed;
    for (const Vec2& p : part) closed.push_back(T1paField{p.x, p.y, 0, 0, 0});
    if (!closed.empty()) closed.push_back(closed.front());
    out_.outlines.push_back(std::move(closed));
  }
  return std::move(out_);
}

// ---- Division of the bridged outline ----

Vec2 Corner(const T3pField& t, int k) {
  return k == 0 ? Vec2{t.x1, t.y1} : k == 1 ? Vec2{t.x2, t.y2} : Vec2{t.x3, t.y3};
}

bool StrictlyInsideTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 w) {
  const int o1 = Orient(a, b, w);
  const int o2 = Orient(b, c, w);
  const int o3 = Orient(c, a, w);
  return o1 != 0 && o1 == o2 && o2 == o3;
}

// The triangles cover the outline exactly once: their areas add up to the outline's, exactly,
// and no vertex of the outline lies inside one of them.
bool CoversOnce(const Ring& ring, const std::vector<T3pField>& tris, int32_t nTris) {
  const Expansion outline = DoubledArea(ring);
  const int sign = outline.Sign();
  Expansion sum;
  for (int32_t t = 0; t < nTris; ++t) {
    Expansion twice = TwiceSignedArea(Corner(tris[t], 0), Corner(tris[t], 1), Corner(tris[t], 2));
    if (twice.Sign() == -sign) return false;
    sum.Add(twice);
    sum.Compress();
  }
  sum.Subtract(outline);
  if (sum.Sign() != 0) return false;

  std::vector<Vec2> byX(ring);
  std::sort(byX.begin(), byX.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  for (int32_t t = 0; t < nTris; ++t) {
    const Vec2 a = Corner(tris[t], 0);
    const Vec2 b = Corner(tris[t], 1);
    const Vec2 c = Corner(tris[t], 2);
    const double minX = std::min({a.x, b.x, c.x});
    const double maxX = std::max({a.x, b.x, c.x});
    auto it =
        std::lower_bound(byX.begin(), byX.end(), minX, [](Vec2 p, double x) { return p.x < x; });
    for (; it != byX.end() && it->x <= maxX; ++it) {
      if (StrictlyInsideTriangle(a, b, c, *it)) return false;
    }
  }
  return true;
}

double AngleAt(Vec2 prev, Vec2 v, Vec2 next) {
  double angle = 0;
  if (!InnerAngleDeg(angle, prev.x - v.x, prev.y - v.y, next.x - v.x, next.y - v.y)) return 0;
  return angle;
}

// An edge at another pass through corner p of the ear p, v, q runs into the ear, or along its
// diagonal p–q (other than as the edge p–q itself, walked back).
bool EntersAtCorner(Vec2 p, Vec2 v, Vec2 q, Vec2 x) {
  if (Equal(x, q) || Equal(x, p)) return false;
  const int side = Orient(p, q, x);
  if (side == 0) {
    return (x.x - p.x) * (q.x - p.x) + (x.y - p.y) * (q.y - p.y) > 0;
  }
  return Orient(p, v, x) == Orient(p, v, q) && side == Orient(p, q, v);
}

// The edge a–b meets the diagonal p–q other than at p or q, exactly: the outline is valid
// exactly, while holes may come closer to each other than the drawing tolerance.
bool DiagonalTouchesRingEdge(Vec2 p, Vec2 q, Vec2 a, Vec2 b) {
  const bool aShared = Equal(a, p) || Equal(a, q);
  const bool bShared = Equal(b, p) || Equal(b, q);
  if (aShared && bShared) return true;
  if (aShared) return OnSegment(b, p, q);
  if (bShared) return OnSegment(a, p, q);
  return SegmentsShareAPoint(p, q, a, b);
}

T1paField Point(Vec2 p) {
  return T1paField{p.x, p.y, 0, 0, 0};
}

// The ear at vertex v of the ring (its neighbours p and q): a true corner of the region, its
// diagonal meets no edge (an edge lying exactly on the diagonal is the diagonal walked the
// other way, as a bridge is), and nothing of the outline lies in it or enters it through a
// vertex met twice. The edges and vertices to check are those near the ear, found in an edge
// tree and a grid of the vertices, so that a check costs the ear's neighbourhood, not the
// whole ring.
class NearbyEarCutter {
 public:
  NearbyEarCutter(Ring w, bool esc) : w_(std::move(w)), poll_(esc, 16) {}

  // Cuts ears, the sharpest known first, until three vertices remain or no ear is left.
  // False when Esc stopped it.
  bool Run(int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
           std::vector<T3pField>& tris);

 private:
  struct Entry {
    double angle;
    int32_t vertex;
    uint32_t stamp;
    bool operator<(const Entry& o) const {
      return angle != o.angle ? angle > o.angle : vertex > o.vertex;
    }
  };

  bool IsEar(int32_t v);
  void Push(int32_t v);
  template <class Visit>
  void ForEachVertexIn(double minX, double minY, double maxX, double maxY, Visit&& visit) const;

  Ring w_;
  EscPoll poll_;
  std::vector<int32_t> prev_;
  std::vector<int32_t> next_;
  std::vector<bool> present_;
  std::vector<uint32_t> stamp_;
  std::vector<Entry> heap_;
  SegmentTree edges_{0, 0};
  int outlineSign_ = 0;
  // The grid: cells of the vertices' box, each with the vertices in it.
  double gridX_ = 0;
  double gridY_ = 0;
  double cellW_ = 1;
  double cellH_ = 1;
  int32_t columns_ = 1;
  int32_t rows_ = 1;
  std::vector<int32_t> cellStart_;
  std::vector<int32_t> cellVertices_;
};

template <class Visit>
void NearbyEarCutter::ForEachVertexIn(double minX, double minY, double maxX, double maxY,
                                      Visit&& visit) const {
  auto column = [&](double x) {
    return std::clamp(static_cast<int32_t>(std::floor((x - gridX_) / cellW_)), 0, columns_ - 1);
  };
  auto row = [&](double y) {
    return std::clamp(static_cast<int32_t>(std::floor((y - gridY_) / cellH_)), 0, rows_ - 1);
  };
  const int32_t c0 = column(minX);
  const int32_t c1 = column(maxX);
  const int32_t r0 = row(minY);
  const int32_t r1 = row(maxY);
  for (int32_t r = r0; r <= r1; ++r) {
    for (int32_t c = c0; c <= c1; ++c) {
      const size_t cell =
          static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
      for (int32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int32_t v = cellVertices_[static_cast<size_t>(k)];
        if (present_[static_cast<size_t>(v)] && !visit(v)) return;
      }
    }
  }
}

bool NearbyEarCutter::IsEar(int32_t v) {
  const int32_t ip = prev_[static_cast<size_t>(v)];
  const int32_t in = next_[static_cast<size_t>(v)];
  const Vec2 p = w_[static_cast<size_t>(ip)];
  const Vec2 x = w_[static_cast<size_t>(v)];
  const Vec2 q = w_[static_cast<size_t>(in)];
  if (Equal(p, q) || Orient(p, x, q) != outlineSign_) return false;
  bool ear = true;
  edges_.ForEachNear(
      p, q,
      [&](int32_t k) {
        if (k == ip || k == v) return true;  // the ear's own sides
        const Vec2 a = w_[static_cast<size_t>(k)];
        const Vec2 b = w_[static_cast<size_t>(next_[static_cast<size_t>(k)])];
        if ((Equal(a, p) && Equal(b, q)) || (Equal(a, q) && Equal(b, p))) return true;
        if (DiagonalTouchesRingEdge(p, q, a, b)) ear = false;
        return ear;
      },
      [] { return false; });
  if (!ear) return false;
  ForEachVertexIn(
      std::min({p.x, x.x, q.x}), std::min({p.y, x.y, q.y}), std::max({p.x, x.x, q.x}),
      std::max({p.y, x.y, q.y}), [&](int32_t k) {
        if (k == ip || k == v || k == in) return true;
        const Vec2 y = w_[static_cast<size_t>(k)];
        const Vec2 yp = w_[static_cast<size_t>(prev_[static_cast<size_t>(k)])];
        const Vec2 yn = w_[static_cast<size_t>(next_[static_cast<size_t>(k)])];
        if (StrictlyInsideTriangle(p, x, q, y) ||
            (Equal(y, p) && (EntersAtCorner(p, x, q, yp) || EntersAtCorner(p, x, q, yn))) ||
            (Equal(y, q) && (EntersAtCorner(q, x, p, yp) || EntersAtCorner(q, x, p, yn)))) {
          ear = false;
        }
        return ear;
      });
  return ear;
}

void NearbyEarCutter::Push(int32_t v) {
  const size_t k = static_cast<size_t>(v);
  const double angle =
      AngleAt(w_[static_cast<size_t>(prev_[k])], w_[k], w_[static_cast<size_t>(next_[k])]);
  heap_.push_back({angle, v, ++stamp_[k]});
  std::push_heap(heap_.begin(), heap_.end());
}

bool NearbyEarCutter::Run(int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
                          std::vector<T3pField>& tris) {
  nLines = 0;
  nTris = 0;
  const int32_t n = static_cast<int32_t>(w_.size());
  if (n < 3) return true;
  outlineSign_ = SignedAreaSign(w_);
  prev_.resize(static_cast<size_t>(n));
  next_.resize(static_cast<size_t>(n));
  present_.assign(static_cast<size_t>(n), true);
  stamp_.assign(static_cast<size_t>(n), 0);
  for (int32_t v = 0; v < n; ++v) {
    prev_[static_cast<size_t>(v)] = v == 0 ? n - 1 : v - 1;
    next_[static_cast<size_t>(v)] = v + 1 == n ? 0 : v + 1;
  }
  // Edges by their start vertex; the boxes grown a little beyond rounding, since the checks
  // are exact.
  double size = 0;
  double minX = w_[0].x, minY = w_[0].y, maxX = w_[0].x, maxY = w_[0].y;
  for (const Vec2& p : w_) {
    size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  edges_.Reset(1e-12 * (size + 1), n);
  std::vector<SegmentTree::Segment> segments;
  segments.reserve(static_cast<size_t>(n));
  for (int32_t v = 0; v < n; ++v) {
    segments.push_back(
        {v, w_[static_cast<size_t>(v)], w_[static_cast<size_t>(next_[static_cast<size_t>(v)])]});
  }
  if (!edges_.Build(segments, [this] { return poll_.Step(); })) return false;
  // About one vertex a cell.
  const int32_t side = std::max(1, static_cast<int32_t>(std::sqrt(static_cast<double>(n))));
  columns_ = side;
  rows_ = side;
  gridX_ = minX;
  gridY_ = minY;
  cellW_ = maxX > minX ? (maxX - minX) / side : 1;
  cellH_ = maxY > minY ? (maxY - minY) / side : 1;
  cellStart_.assign(static_cast<size_t>(side) * static_cast<size_t>(side) + 1, 0);
  std::vector<size_t> cellOf(static_cast<size_t>(n));
  for (int32_t v = 0; v < n; ++v) {
    const Vec2 p = w_[static_cast<size_t>(v)];
    const int32_t c =
        std::clamp(static_cast<int32_t>(std::floor((p.x - gridX_) / cellW_)), 0, columns_ - 1);
    const int32_t r =
        std::clamp(static_cast<int32_t>(std::floor((p.y - gridY_) / cellH_)), 0, rows_ - 1);
    cellOf[static_cast<size_t>(v)] =
        static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
    ++cellStart_[cellOf[static_cast<size_t>(v)] + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellVertices_.assign(static_cast<size_t>(n), 0);
  {
    std::vector<int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int32_t v = 0; v < n; ++v)
      cellVertices_[static_cast<size_t>(fill[cellOf[static_cast<size_t>(v)]]++)] = v;
  }

  heap_.clear();
  for (int32_t v = 0; v < n; ++v) Push(v);
  int32_t remaining = n;
  std::vector<int32_t> waiting;
  bool cutThisRound = false;
  while (remaining > 3) {
    if (poll_.Step()) return false;
    if (heap_.empty()) {
      // Every known corner was refused; the cuts since may have cleared some: once more,
      // unless nothing was cut.
      if (!cutThisRound) return true;
      cutThisRound = false;
      for (int32_t v : waiting) {
        if (present_[static_cast<size_t>(v)]) Push(v);
      }
      waiting.clear();
      continue;
    }
    std::pop_heap(heap_.begin(), heap_.end());
    const Entry top = heap_.back();
    heap_.pop_back();
    const size_t k = static_cast<size_t>(top.vertex);
    if (!present_[k] || stamp_[k] != top.stamp) continue;
    if (!IsEar(top.vertex)) {
      waiting.push_back(top.vertex);
      continue;
    }
    const int32_t ip = prev_[k];
    const int32_t in = next_[k];
    const Vec2 p = w_[static_cast<size_t>(ip)];
    const Vec2 q = w_[static_cast<size_t>(in)];
    EmitLine(lines, nLines, Point(p), Point(q));
    EmitTriangle(tris, nTris, Point(p), Point(w_[k]), Point(q));
    present_[k] = false;
    next_[static_cast<size_t>(ip)] = in;
    prev_[static_cast<size_t>(in)] = ip;
    edges_.Remove(top.vertex);
    edges_.Update(ip, p, q);
    --remaining;
    cutThisRound = true;
    Push(ip);
    Push(in);
  }
  if (remaining == 3) {
    int32_t v = 0;
    while (!present_[static_cast<size_t>(v)]) ++v;
    const int32_t a = v;
    const int32_t b = next_[static_cast<size_t>(a)];
    const int32_t c = next_[static_cast<size_t>(b)];
    EmitTriangle(tris, nTris, Point(w_[static_cast<size_t>(a)]), Point(w_[static_cast<size_t>(b)]),
                 Point(w_[static_cast<size_t>(c)]));
  }
  return true;
}

}  // namespace

BridgedOutline BridgeHoles(const std::vector<T1paField>& outline,
                           const std::vector<std::vector<T1paField>>& holes, double scale) {
  std::vector<Ring> open;
  open.reserve(holes.size());
  for (const std::vector<T1paField>& h : holes) open.push_back(OpenRing(h));
  return Bridger(OpenRing(outline), std::move(open), scale).Run();
}

bool DivideBridgedOutline(const BridgedOutline& outline, double scale, int32_t& nLines,
                          int32_t& nTris, std::vector<T2pField>& lines, std::vector<T3pField>& tris,
                          bool esc) {
  nLines = 0;
  nTris = 0;
  std::vector<T2pField> partLines;
  std::vector<T3pField> partTris;
  for (const std::vector<T1paField>& part : outline.outlines) {
    const int32_t n = static_cast<int32_t>(part.size());
    int32_t partLineCount = 0;
    int32_t partTriCount = 0;
    if (!DivideJoinedOutline(n, partLineCount, partTriCount, scale, part, partLines, partTris,
                             esc)) {
      return false;
    }
    const Ring ring = OpenRing(part);
    if (!CoversOnce(ring, partTris, partTriCount) &&
        !NearbyEarCutter(ring, esc).Run(partLineCount, partTriCount, partLines, partTris)) {
      return false;
    }
    AppendDivision(lines, nLines, tris, nTris, partLines, partLineCount, partTris, partTriCount);
  }
  // Triangles of no area (a bridge's two sides closing on each other) are not drawn, nor
  // division lines of no length; the bridges divide the region as the division lines do.
  int32_t kept = 0;
  for (int32_t t = 0; t < nTris; ++t) {
    if (Orient(Corner(tris[t], 0), Corner(tris[t], 1), Corner(tris[t], 2)) != 0) {
      tris[kept++] = tris[t];
    }
  }
  nTris = kept;
  kept = 0;
  for (int32_t l = 0; l < nLines; ++l) {
    if (lines[l].x1 != lines[l].x2 || lines[l].y1 != lines[l].y2) lines[kept++] = lines[l];
  }
  nLines = kept;
  for (const T2pField& b : outline.bridges) {
    bool drawn = false;
    for (int32_t l = 0; l < nLines && !drawn; ++l) {
      const T2pField& d = lines[l];
      drawn = (d.x1 == b.x1 && d.y1 == b.y1 && d.x2 == b.x2 && d.y2 == b.y2) ||
              (d.x1 == b.x2 && d.y1 == b.y2 && d.x2 == b.x1 && d.y2 == b.y1);
    }
    if (!drawn) {
      EmitLine(lines, nLines, T1paField{b.x1, b.y1, 0, 0, 0}, T1paField{b.x2, b.y2, 0, 0, 0});
    }
  }
  return true;
}

}  // namespace qz58

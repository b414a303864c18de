// The division, kept incremental: cutting an ear changes the ratings of its two neighbours
// only, and the diagonal tests of other vertices only where their diagonals meet the two
// removed edges or the new one. The candidates wait in a set ordered by (inner angle, outline
// position); edges and candidate diagonals sit in two bounding-box trees; a refused candidate
// keeps one edge that blocks it. A pass so costs a few local tests instead of rating every
// vertex against every edge, and cuts the same ear as the pass-by-pass form (CutOneEar on the
// rebuilt remaining list, DiagonalCrosses against all its edges): the same triangles and lines
// in the same order.
#include "geometry/Division.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "geometry/EscPoll.h"
#include "geometry/Predicates.h"
#include "geometry/Primitives.h"
#include "geometry/SegmentTree.h"

namespace qz58 {

namespace {

// Points within the tolerance count as touching; the boxes of the trees are grown by a few
// tolerances so that every pair that can touch is found.
constexpr double kMarginTolerances = 4;
constexpr double kUnit = 1.1102230246251565e-16;  // 2^-53

class EarCutter {
 public:
  EarCutter(const std::vector<T1paField>& pts, int32_t vertices, double scale, bool esc);

  // Cuts ears until three vertices remain, no ear is left or the user stops; false on a stop.
  bool Run(int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
           std::vector<T3pField>& tris);

 private:
  struct Vertex {
    int32_t prev = 0;
    int32_t next = 0;
    double angle = 0;      // the inner angle rating
    bool tracked = false;  // a possible ear: its diagonal is in the diagonal tree
    int32_t blocker = -1;  // an edge (by its start) that meets its diagonal, -1 when none does
    bool present = true;
  };

  Vec2 At(int32_t v) const { return {pts_[v].x, pts_[v].y}; }
  bool Stop() { return stopped_ = stopped_ || poll_.Step(); }
  bool Meets(int32_t vertex, int32_t edgeStart, int32_t edgeEnd) {
    Stop();
    const Vertex& x = vertex_[vertex];
    return DiagonalMeetsEdge(At(x.prev), At(x.next), At(edgeStart), At(edgeEnd), scale_);
  }
  bool Queued(int32_t v) const { return vertex_[v].tracked && vertex_[v].blocker < 0; }
  void Queue(int32_t v) { candidates_.insert({vertex_[v].angle, v}); }
  void Unqueue(int32_t v) { candidates_.erase({vertex_[v].angle, v}); }

  Expansion ExactOutline() const;
  int OutlineSign();
  bool MayBeEar(int32_t v);
  void Rate(int32_t v);
  void RateAll();
  void Untrack(int32_t v);
  int32_t FindBlocker(int32_t v);
  int32_t ChooseEar();
  void Cut(int32_t ear, int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
           std::vector<T3pField>& tris);
  void AdjustBlockers(int32_t p, int32_t ear, int32_t q);

  const std::vector<T1paField>& pts_;
  int32_t remaining_;
  int32_t anyPresent_ = 0;
  double scale_;
  EscPoll poll_;
  bool stopped_ = false;
  std::vector<Vertex> vertex_;
  // Twice the signed area of the remaining outline lies within outlineError_ of outlineApprox_;
  // the exact value is summed from the remaining vertices when that is not enough.
  double outlineApprox_ = 0;
  double outlineError_ = 0;
  std::set<std::pair<double, int32_t>> candidates_;
  SegmentTree edges_;      // edge ids are their start vertices
  SegmentTree diagonals_;  // diagonal ids are their vertices
  std::vector<int32_t> touched_;
};

EarCutter::EarCutter(const std::vector<T1paField>& pts, int32_t vertices, double scale, bool esc)
    : pts_(pts),
      remaining_(vertices),
      scale_(scale),
      poll_(esc, 1024),
      vertex_(vertices),
      edges_(kMarginTolerances * kEps * scale, vertices),
      diagonals_(kMarginTolerances * kEps * scale, vertices) {
  std::vector<SegmentTree::Segment> edges;
  edges.reserve(vertices);
  for (int32_t v = 0; v < vertices; ++v) {
    vertex_[v].prev = v == 0 ? vertices - 1 : v - 1;
    vertex_[v].next = v + 1 == vertices ? 0 : v + 1;
    edges.push_back({v, At(v), At(vertex_[v].next)});
  }
  edges_.Build(edges, [this] { return Stop(); });
  outlineApprox_ = ExactOutline().Estimate();
  outlineError_ = 4 * kUnit * std::fabs(outlineApprox_);
}

Expansion EarCutter::ExactOutline() const {
  Expansion sum;
  int32_t v = anyPresent_;
  do {
    const int32_t w = vertex_[v].next;
    sum.AddProduct(pts_[v].x, pts_[w].y);
    sum.AddProduct(-pts_[w].x, pts_[v].y);
    v = w;
  } while (v != anyPresent_);
  return sum;
}

int EarCutter::OutlineSign() {
  if (std::fabs(outlineApprox_) <= outlineError_) {
    outlineApprox_ = ExactOutline().Estimate();
    outlineError_ = 4 * kUnit * std::fabs(outlineApprox_);
    if (outlineApprox_ == 0) return 0;
  }
  return outlineApprox_ > 0 ? 1 : -1;
}

void EarCutter::Untrack(int32_t v) {
  Vertex& x = vertex_[v];
  if (!x.tracked) return;
  if (x.blocker < 0) Unqueue(v);
  diagonals_.Remove(v);
  x.tracked = false;
  x.blocker = -1;
}

bool EarCutter::MayBeEar(int32_t v) {
  Vertex& x = vertex_[v];
  x.angle = EarAngle(pts_[x.prev], pts_[v], pts_[x.next]);
  if (!(x.angle > kEps)) return false;
  // A corner that turns against the outline fails the area test for good (until a neighbour
  // changes); its diagonal need not be followed. The full area test is made when the vertex
  // comes up as the best ear, because the outline's area shrinks with every cut.
  const int turn = Orient(At(x.prev), At(v), At(x.next));
  return turn == 0 || turn == OutlineSign();
}

void EarCutter::Rate(int32_t v) {
  Vertex& x = vertex_[v];
  if (Queued(v)) Unqueue(v);
  x.blocker = -1;
  if (!MayBeEar(v)) {
    if (x.tracked) diagonals_.Remove(v);
    x.tracked = false;
    return;
  }
  if (x.tracked) {
    diagonals_.Update(v, At(x.prev), At(x.next));
  } else {
    diagonals_.Insert(v, At(x.prev), At(x.next));
  }
  x.tracked = true;
  x.blocker = FindBlocker(v);
  if (x.blocker < 0) Queue(v);
}

void EarCutter::RateAll() {
  std::vector<SegmentTree::Segment> diagonals;
  for (int32_t v = 0; v < static_cast<int32_t>(vertex_.size()) && !Stop(); ++v) {
    Vertex& x = vertex_[v];
    x.tracked = MayBeEar(v);
    if (x.tracked) diagonals.push_back({v, At(x.prev), At(x.next)});
  }
  if (!diagonals_.Build(diagonals, [this] { return Stop(); })) return;
  for (const SegmentTree::Segment& d : diagonals) {
    if (Stop()) return;
    Vertex& x = vertex_[d.id];
    x.blocker = FindBlocker(d.id);
    if (x.blocker < 0) Queue(d.id);
  }
}

int32_t EarCutter::FindBlocker(int32_t v) {
  // One edge that meets the diagonal is enough to refuse the ear; the search ends there.
  int32_t found = -1;
  const Vertex& x = vertex_[v];
  edges_.ForEachNear(
      At(x.prev), At(x.next),
      [&](int32_t e) {
        if (Meets(v, e, vertex_[e].next)) found = e;
        return found < 0;
      },
      [&] { return Stop(); });
  return found;
}

int32_t EarCutter::ChooseEar() {
  while (!candidates_.empty()) {
    const int32_t v = candidates_.begin()->second;
    const Vertex& x = vertex_[v];
    if (EarAreaTestHolds(At(x.prev), At(v), At(x.next), outlineApprox_, outlineError_,
                         [this] { return ExactOutline(); })) {
      return v;
    }
    Untrack(v);  // stays refused until a neighbour is cut
  }
  return -1;
}

void EarCutter::AdjustBlockers(int32_t p, int32_t ear, int32_t q) {
  // The edges p→ear and ear→q are gone and p→q is new (it keeps the id p). Only diagonals that
  // meet one of these three edges can change; all three lie in the ear's triangle. The links
  // and the edge tree already hold the new edge; the diagonals of p and q are rated afresh.
  const Vec2 changed[3][2] = {{At(p), At(ear)}, {At(ear), At(q)}, {At(p), At(q)}};
  touched_.clear();
  diagonals_.ForEachNearAny(
      changed, 3,
      [&](int32_t d) {
        if (d != p && d != q) touched_.push_back(d);
        return true;
      },
      [&] { return Stop(); });
  for (int32_t d : touched_) {
    Vertex& x = vertex_[d];
    const bool lostBlocker = x.blocker == p || x.blocker == ear;
    if (x.blocker >= 0 && !lostBlocker) continue;  // still blocked by an edge that stays
    const bool wasFree = x.blocker < 0;
    if (Meets(d, p, q)) {
      x.blocker = p;
    } else if (lostBlocker) {
      x.blocker = FindBlocker(d);
    }
    if (wasFree && x.blocker >= 0) Unqueue(d);
    if (!wasFree && x.blocker < 0) Queue(d);
  }
}

void EarCutter::Cut(int32_t ear, int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
                    std::vector<T3pField>& tris) {
  const int32_t p = vertex_[ear].prev;
  const int32_t q = vertex_[ear].next;
  EmitLine(lines, nLines, pts_[p], pts_[q]);
  EmitTriangle(tris, nTris, pts_[p], pts_[ear], pts_[q]);
  double triangleError = 0;
  outlineApprox_ -= TwiceSignedAreaEstimate(At(p), At(ear), At(q), triangleError);
  outlineError_ += triangleError + 2 * kUnit * std::fabs(outlineApprox_);
  Untrack(ear);
  vertex_[ear].present = false;
  vertex_[p].next = q;
  vertex_[q].prev = p;
  anyPresent_ = p;
  --remaining_;
  edges_.Remove(ear);
  edges_.Update(p, At(p), At(q));
  AdjustBlockers(p, ear, q);
  Rate(p);
  Rate(q);
}

bool EarCutter::Run(int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
                    std::vector<T3pField>& tris) {
  RateAll();
  while (remaining_ > 3 && !Stop()) {
    const int32_t ear = ChooseEar();
    if (ear < 0) return !stopped_;  // no ear left: the division stalls
    Cut(ear, nLines, nTris, lines, tris);
  }
  if (stopped_) return false;
  if (remaining_ == 3) {
    // The last triangle, its corners in outline order.
    int32_t corners[3];
    int32_t found = 0;
    for (int32_t v = 0; found < 3; ++v) {
      if (vertex_[v].present) corners[found++] = v;
    }
    EmitTriangle(tris, nTris, pts_[corners[0]], pts_[corners[1]], pts_[corners[2]]);
  }
  return true;
}

}  // namespace

bool DividePolygonEx(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                     const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                     std::vector<T3pField>& tris, bool esc) {
  n = std::min<int64_t>(std::max(n, 0), static_cast<int64_t>(pts.size()));
  nLines = 0;
  nTris = 0;
  if (n < 4) return true;
  // The closing point is never taken: the n − 1 vertices close on the first one.
  EarCutter cutter(pts, n - 1, scale, esc);
  return cutter.Run(nLines, nTris, lines, tris);
}

bool DividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                   const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                   std::vector<T3pField>& tris) {
  return DividePolygonEx(n, nLines, nTris, scale, pts, lines, tris, false);
}

}  // namespace qz58

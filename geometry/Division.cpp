// The division, kept incremental: cutting an ear changes the ratings of its two neighbours
// only. The possible ears wait in a heap ordered by (inner angle, outline position); the first
// one is checked against the edges only when it comes up. One that is refused there keeps the
// edge that blocks it and waits, on that edge's list, until the edge goes. Every vertex ahead
// of the chosen ear is then known to be refused, so the ear is the one the pass-by-pass form
// cuts (every vertex rated against every edge): the same triangles and lines in the same order.
//
// The edges a diagonal is checked against are found in two ways, which together give every
// edge the test can refuse it for. The test starts by comparing the boxes of the diagonal and
// the edge grown by the tolerance, so an edge it refuses reaches within the tolerance of the
// diagonal's box and in fact (the cases of DiagonalMeetsEdge: an end on or near the diagonal,
// a crossing of it, or lying along it past an end) within the tolerance and a rounding error
// of the diagonal itself. A short edge, no longer along either axis than kShortEdge, then has
// its start within kShortEdge and that margin of the diagonal: the start corners are found in
// a static index of the corners (DivisionCornerIndex), built once. The few longer edges, and
// the diagonals that grow long as ears are cut, are kept in a bounding-box tree.
#include "geometry/Division.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/DivisionCornerIndex.h"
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
// Thin ears wait behind every rated one (ratings are at most 180), in outline order.
constexpr double kThinEarKey = 1000;

// The corners of the outline for the corner index; none when a coordinate is not finite (then
// every edge counts as long and goes to the tree).
std::vector<Vec2> CornerPoints(const std::vector<T1paField>& pts, int32_t vertices) {
  std::vector<Vec2> at(vertices);
  for (int32_t v = 0; v < vertices; ++v) {
    if (!std::isfinite(pts[v].x) || !std::isfinite(pts[v].y)) return {};
    at[v] = {pts[v].x, pts[v].y};
  }
  return at;
}

// The length along an axis up to which an edge is found from its start corner: twice the
// median edge's, so that the diagonals of ears cut early still count as short, but no more than
// a few times the spacing of corners spread evenly over the outline's box, so that a query
// near a diagonal meets few corners when edges are long (spiky outlines). −1 when the corners
// cannot be indexed.
double ShortEdgeLength(const std::vector<T1paField>& pts, int32_t vertices) {
  if (vertices < 1) return -1;
  std::vector<double> lengths(vertices);
  double minX = pts[0].x, minY = pts[0].y, maxX = pts[0].x, maxY = pts[0].y;
  for (int32_t v = 0; v < vertices; ++v) {
    const T1paField& a = pts[v];
    const T1paField& b = pts[v + 1 == vertices ? 0 : v + 1];
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return -1;
    lengths[v] = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    if (!std::isfinite(lengths[v])) return -1;
    minX = std::min(minX, a.x);
    minY = std::min(minY, a.y);
    maxX = std::max(maxX, a.x);
    maxY = std::max(maxY, a.y);
  }
  std::nth_element(lengths.begin(), lengths.begin() + vertices / 2, lengths.end());
  const double spacing = std::sqrt((maxX - minX) * (maxY - minY) / vertices);
  const double length = std::min(2 * lengths[vertices / 2], 4 * spacing);
  return std::isfinite(length) ? length : -1;
}

class EarCutter {
 public:
  EarCutter(const std::vector<T1paField>& pts, int32_t vertices, double scale, bool esc);

  // Cuts ears until three vertices remain, no ear is left or the user stops; false on a stop.
  bool Run(int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
           std::vector<T3pField>& tris);

 private:
  enum class State {
    kRefused,    // not an ear until a neighbour changes: no angle, or turning the wrong way
    kCandidate,  // in the candidate set, not yet checked against the edges
    kBlocked,    // an edge meets its diagonal; the diagonal is in the blocked tree
  };

  struct Vertex {
    int32_t prev = 0;
    int32_t next = 0;
    double angle = 0;  // the inner angle rating
    State state = State::kRefused;
    int32_t blocker = -1;  // for kBlocked: the edge (by its start) that meets the diagonal
    // The vertices blocked by the same edge form a list, so that they are found when it goes.
    int32_t blockedPrev = -1;
    int32_t blockedNext = -1;
    bool longEdge = false;  // the edge from this vertex is in the tree of long edges
    bool present = true;
    // Counts the vertex's entries into the candidate heap; an entry with an older stamp is
    // stale and is dropped when it comes to the top.
    uint32_t stamp = 0;
  };

  struct Candidate {
    double angle;
    int32_t vertex;
    uint32_t stamp;
  };
  // The heap keeps its least (angle, vertex) at the front, the order of the pass-by-pass
  // choice: the smallest angle, ties to the vertex first in the outline.
  static bool After(const Candidate& a, const Candidate& b) {
    return a.angle != b.angle ? a.angle > b.angle : a.vertex > b.vertex;
  }

  Vec2 At(int32_t v) const { return {pts_[v].x, pts_[v].y}; }
  bool Stop() { return stopped_ = stopped_ || poll_.Step(); }
  bool Meets(int32_t vertex, int32_t edgeStart, int32_t edgeEnd) {
    Stop();
    const Vertex& x = vertex_[vertex];
    return DiagonalMeetsEdge(At(x.prev), At(x.next), At(edgeStart), At(edgeEnd), scale_);
  }

  Expansion ExactOutline() const;
  int OutlineSign();
  bool MayBeEar(int32_t v);
  void SetState(int32_t v, State state);
  void Rate(int32_t v);
  int32_t FindBlocker(int32_t v);
  bool IsLong(Vec2 a, Vec2 b) const;
  void SetEdge(int32_t v);
  void Block(int32_t v, int32_t blocker);
  void Unblock(int32_t v);
  int32_t BestCandidate();
  int32_t ChooseEar();
  int32_t LastResortEar();
  void Cut(int32_t ear, int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
           std::vector<T3pField>& tris);
  void ReleaseBlocked(int32_t p, int32_t ear, int32_t q);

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
  std::vector<Candidate> candidates_;
  // Edges longer than shortEdge_ along an axis, by their start vertices; the others are found
  // from their start in corners_.
  double shortEdge_ = -1;
  double tolerance_;
  SegmentTree longEdges_;
  DivisionCornerIndex corners_;
  std::vector<int32_t> blockedBy_;  // per edge (by its start): the first vertex it blocks
  std::vector<int32_t> touched_;
};

EarCutter::EarCutter(const std::vector<T1paField>& pts, int32_t vertices, double scale, bool esc)
    : pts_(pts),
      remaining_(vertices),
      scale_(scale),
      poll_(esc, 1024),
      vertex_(vertices),
      tolerance_(kEps * scale),
      longEdges_(kMarginTolerances * kEps * scale, vertices),
      corners_(CornerPoints(pts, vertices)),
      blockedBy_(vertices, -1) {
  shortEdge_ = ShortEdgeLength(pts, vertices);
  std::vector<SegmentTree::Segment> edges;
  for (int32_t v = 0; v < vertices; ++v) {
    vertex_[v].prev = v == 0 ? vertices - 1 : v - 1;
    vertex_[v].next = v + 1 == vertices ? 0 : v + 1;
    vertex_[v].longEdge = IsLong(At(v), At(vertex_[v].next));
    if (vertex_[v].longEdge) edges.push_back({v, At(v), At(vertex_[v].next)});
  }
  longEdges_.Build(edges, [this] { return Stop(); });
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

void EarCutter::SetState(int32_t v, State state) {
  Vertex& x = vertex_[v];
  if (x.state == State::kBlocked) Unblock(v);
  x.state = state;
  if (state == State::kCandidate) {
    candidates_.push_back({x.angle, v, ++x.stamp});
    std::push_heap(candidates_.begin(), candidates_.end(), After);
  }
}

bool EarCutter::MayBeEar(int32_t v) {
  Vertex& x = vertex_[v];
  x.angle = EarAngle(pts_[x.prev], pts_[v], pts_[x.next]);
  if (!(x.angle > kEps)) {
    if (!IsThinCorner(pts_[x.prev], pts_[v], pts_[x.next])) return false;
    x.angle = kThinEarKey;
  }
  // A corner that turns against the outline fails the area test for good (until a neighbour
  // changes). The full area test is made when the vertex comes up as the best ear, because
  // the outline's area shrinks with every cut.
  const int turn = Orient(At(x.prev), At(v), At(x.next));
  return turn == 0 || turn == OutlineSign();
}

void EarCutter::Rate(int32_t v) {
  SetState(v, State::kRefused);
  if (MayBeEar(v)) SetState(v, State::kCandidate);
}

bool EarCutter::IsLong(Vec2 a, Vec2 b) const {
  // Not certainly short: an edge with a coordinate that is not finite counts as long.
  return !(std::fabs(b.x - a.x) <= shortEdge_ && std::fabs(b.y - a.y) <= shortEdge_);
}

int32_t EarCutter::FindBlocker(int32_t v) {
  // One edge that meets the diagonal is enough to refuse the ear; the search ends there.
  int32_t found = -1;
  const Vertex& x = vertex_[v];
  const Vec2 a = At(x.prev);
  const Vec2 b = At(x.next);
  if (shortEdge_ >= 0) {
    // The start of a short edge that meets the diagonal lies within the edge's length, the
    // tolerance and the rounding of the test of the diagonal (see the top of this file).
    const double reach = shortEdge_ * (1 + 1e-12) + 4 * tolerance_ +
                         1e-12 * (std::fabs(b.x - a.x) + std::fabs(b.y - a.y));
    corners_.ForEachNear(a, b, reach, [&](int32_t w) {
      if (!vertex_[w].longEdge && Meets(v, w, vertex_[w].next)) found = w;
      return found < 0 && !stopped_;
    });
    if (found >= 0 || stopped_) return found;
  }
  longEdges_.ForEachNear(
      a, b,
      [&](int32_t e) {
        if (Meets(v, e, vertex_[e].next)) found = e;
        return found < 0;
      },
      [&] { return Stop(); });
  return found;
}

void EarCutter::Block(int32_t v, int32_t blocker) {
  Vertex& x = vertex_[v];
  x.blocker = blocker;
  x.blockedPrev = -1;
  x.blockedNext = blockedBy_[blocker];
  if (x.blockedNext >= 0) vertex_[x.blockedNext].blockedPrev = v;
  blockedBy_[blocker] = v;
}

void EarCutter::Unblock(int32_t v) {
  Vertex& x = vertex_[v];
  if (x.blockedPrev >= 0) {
    vertex_[x.blockedPrev].blockedNext = x.blockedNext;
  } else {
    blockedBy_[x.blocker] = x.blockedNext;
  }
  if (x.blockedNext >= 0) vertex_[x.blockedNext].blockedPrev = x.blockedPrev;
  x.blockedPrev = x.blockedNext = -1;
}

int32_t EarCutter::BestCandidate() {
  while (!candidates_.empty()) {
    const Candidate& top = candidates_.front();
    const Vertex& x = vertex_[top.vertex];
    if (x.state == State::kCandidate && x.stamp == top.stamp) return top.vertex;
    std::pop_heap(candidates_.begin(), candidates_.end(), After);
    candidates_.pop_back();
  }
  return -1;
}

int32_t EarCutter::ChooseEar() {
  for (int32_t v = BestCandidate(); v >= 0 && !stopped_; v = BestCandidate()) {
    Vertex& x = vertex_[v];
    const int32_t blocker = FindBlocker(v);
    if (blocker >= 0) {
      SetState(v, State::kBlocked);
      Block(v, blocker);
      continue;
    }
    if (EarAreaTestHolds(At(x.prev), At(v), At(x.next), outlineApprox_, outlineError_,
                         [this] { return ExactOutline(); })) {
      return v;
    }
    SetState(v, State::kRefused);  // stays refused until a neighbour is cut
  }
  return -1;
}

int32_t EarCutter::LastResortEar() {
  // As MarkLastResortEar on the remaining outline: the first present vertex in outline order.
  const int sign = OutlineSign();
  for (int32_t v = 0; v < static_cast<int32_t>(vertex_.size()) && !Stop(); ++v) {
    const Vertex& x = vertex_[v];
    if (!x.present) continue;
    const int turn = Orient(At(x.prev), At(v), At(x.next));
    if (turn == 0 || turn != sign) continue;
    bool meets = false;
    int32_t w = x.next;
    while (!meets && w != x.prev) {
      const int32_t after = vertex_[w].next;
      meets = DiagonalMeetsEdgeExactly(At(x.prev), At(x.next), At(w), At(after));
      w = after;
    }
    if (meets) continue;
    if (EarAreaTestHolds(At(x.prev), At(v), At(x.next), outlineApprox_, outlineError_,
                         [this] { return ExactOutline(); })) {
      return v;
    }
  }
  return -1;
}

void EarCutter::ReleaseBlocked(int32_t p, int32_t ear, int32_t q) {
  // The edges p→ear and ear→q are gone (p→q, new, keeps the id p). A blocked vertex whose
  // blocking edge was one of them looks for another; without one it is a candidate again.
  touched_.clear();
  for (const int32_t edge : {p, ear}) {
    for (int32_t d = blockedBy_[edge]; d >= 0; d = vertex_[d].blockedNext) {
      if (d != q) touched_.push_back(d);
    }
  }
  for (int32_t d : touched_) SetState(d, State::kRefused);  // off their lists
  for (int32_t d : touched_) {
    const int32_t blocker = FindBlocker(d);
    if (blocker >= 0) {
      SetState(d, State::kBlocked);
      Block(d, blocker);
    } else {
      SetState(d, State::kCandidate);
    }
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
  SetState(ear, State::kRefused);
  vertex_[ear].present = false;
  // The diagonals of p and q change: they leave their blocked lists before relinking.
  SetState(p, State::kRefused);
  SetState(q, State::kRefused);
  vertex_[p].next = q;
  vertex_[q].prev = p;
  anyPresent_ = p;
  --remaining_;
  corners_.Remove(ear);
  if (vertex_[ear].longEdge) longEdges_.Remove(ear);
  if (vertex_[p].longEdge) longEdges_.Remove(p);
  vertex_[p].longEdge = IsLong(At(p), At(q));
  if (vertex_[p].longEdge) longEdges_.Insert(p, At(p), At(q));
  ReleaseBlocked(p, ear, q);
  Rate(p);
  Rate(q);
}

bool EarCutter::Run(int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
                    std::vector<T3pField>& tris) {
  for (int32_t v = 0; v < static_cast<int32_t>(vertex_.size()) && !Stop(); ++v) Rate(v);
  while (remaining_ > 3 && !Stop()) {
    int32_t ear = ChooseEar();
    if (ear < 0 && !stopped_) ear = LastResortEar();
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

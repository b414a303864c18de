// The division, kept incremental: cutting an ear changes the ratings of its two neighbours
// only. The possible ears wait in a heap ordered by (inner angle, outline position); the first
// one is checked against the edges (kept in a bounding-box tree) only when it comes up. One
// that is refused there keeps the edge that blocks it and waits in a second tree until that
// edge goes. Every vertex ahead of the chosen ear is then known to be refused, so the ear is
// the one the pass-by-pass form cuts (CutOneEar on the rebuilt remaining list, DiagonalCrosses
// against all its edges): the same triangles and lines in the same order.
#include "geometry/Division.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "geometry/EdgeTreeHandover.h"
#include "geometry/EscPoll.h"
#include "geometry/Predicates.h"
#include "geometry/Primitives.h"
#include "geometry/SegmentTree.h"

namespace qz58 {

namespace {

constexpr double kUnit = 1.1102230246251565e-16;  // 2^-53
// Thin ears wait behind every rated one (ratings are at most 180, keys at most 2), in outline
// order.
constexpr double kThinEarKey = 1000;

enum class State {
  kRefused,    // not an ear until a neighbour changes: no angle, or turning the wrong way
  kCandidate,  // in the candidate set, not yet checked against the edges
  kBlocked,    // an edge meets its diagonal; the diagonal is in the blocked tree
};

struct Vertex {
  int32_t prev = 0;
  int32_t next = 0;
  double key = 0;     // EarAngleKey of the corner, or kThinEarKey
  double rating = 0;  // the inner angle rating, or not a number until it is needed
  State state = State::kRefused;
  int32_t blocker = -1;  // for kBlocked: the edge (by its start) that meets the diagonal
  bool present = true;
  // Counts the vertex's entries into the candidate heap; an entry with an older stamp is
  // stale and is dropped when it comes to the top.
  uint32_t stamp = 0;
};

// An entry of the candidate heap: the corner as it was when it became a candidate (a stale
// entry's vertex may have other neighbours by now), its key, and its rating once a comparison
// has needed it.
struct Candidate {
  double key;
  int32_t vertex;
  uint32_t stamp;
  int32_t prev;
  int32_t next;
  mutable double rating;
};

// The division's working arrays, kept from call to call: an outline no larger than one
// divided before allocates nothing, and the pages stay mapped instead of being handed back
// to the system after every call and faulted in again on the next.
struct Workspace {
  std::vector<Vertex> vertex;
  std::vector<int32_t> twin;  // the next vertex at the same point, itself when alone
  std::vector<Candidate> candidates;
  std::vector<int32_t> touched;
  std::vector<SegmentTree::Segment> segments;
  SegmentTree edges{0, 0};
  SegmentTree blocked{0, 0};
};

Workspace& ThreadWorkspace() {
  static thread_local Workspace workspace;
  return workspace;
}

class EarCutter {
 public:
  EarCutter(const std::vector<T1paField>& pts, int32_t vertices, double scale, bool esc,
            Workspace& workspace, bool guardRepeatedCorners = false);

  // Cuts ears until three vertices remain, no ear is left or the user stops; false on a stop.
  bool Run(int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
           std::vector<T3pField>& tris);

 private:
  Vec2 At(int32_t v) const { return {pts_[v].x, pts_[v].y}; }
  // The heap keeps its least (rating, vertex) at the front, the order of the pass-by-pass
  // choice: the smallest angle, ties to the vertex first in the outline. Keys far enough apart
  // give that order without the ratings; the ratings of nearly equal corners are worked out
  // when they first meet.
  bool After(const Candidate& a, const Candidate& b) const {
    if (a.key > b.key + kEarAngleKeyMargin) return true;
    if (b.key > a.key + kEarAngleKeyMargin) return false;
    const double ra = RatingOf(a);
    const double rb = RatingOf(b);
    return ra != rb ? ra > rb : a.vertex > b.vertex;
  }
  double RatingOf(const Candidate& c) const {
    if (std::isnan(c.rating)) c.rating = EarAngle(pts_[c.prev], pts_[c.vertex], pts_[c.next]);
    return c.rating;
  }
  bool Stop() { return stopped_ = stopped_ || poll_.Step(); }
  bool Meets(int32_t vertex, int32_t edgeStart, int32_t edgeEnd) {
    Stop();
    const Vertex& x = vertex_[vertex];
    const Vec2 a = At(x.prev);
    const Vec2 b = At(x.next);
    const Vec2 e1 = At(edgeStart);
    const Vec2 e2 = At(edgeEnd);
    // An edge whose box lies clear of the diagonal's by more than the tolerance (twice it
    // here, to stay clear of rounding) cannot meet it; many edges found near it end here.
    const double reach = 2 * kEps * scale_;
    if (std::min(a.x, b.x) - reach > std::max(e1.x, e2.x) ||
        std::min(e1.x, e2.x) - reach > std::max(a.x, b.x) ||
        std::min(a.y, b.y) - reach > std::max(e1.y, e2.y) ||
        std::min(e1.y, e2.y) - reach > std::max(a.y, b.y)) {
      return false;
    }
    // Nor can an edge whose line has both ends of the diagonal on one side, each further
    // from it than three tolerances (a corner within the tolerance in each coordinate is
    // within √2 of it). The room left for rounding, a millionth of a millionth of the
    // lengths involved, covers both these cross products' rounding and that of the distances
    // the full test works out, which are as large as the diagonal or the edge, whichever is
    // longer. Long edges near short diagonals mostly end here.
    const double ex = e2.x - e1.x;
    const double ey = e2.y - e1.y;
    const double crossA = ex * (a.y - e1.y) - ey * (a.x - e1.x);
    const double crossB = ex * (b.y - e1.y) - ey * (b.x - e1.x);
    if ((crossA > 0) == (crossB > 0) && crossA != 0 && crossB != 0) {
      const double nearest = std::min(std::fabs(crossA), std::fabs(crossB));
      const double rounding =
          1e-12 * (std::fabs(ex) + std::fabs(ey)) *
          (std::fabs(a.x - e1.x) + std::fabs(a.y - e1.y) + std::fabs(b.x - e1.x) +
           std::fabs(b.y - e1.y) + std::fabs(ex) + std::fabs(ey));
      const double clear = 3 * kEps * scale_;
      if (nearest - rounding > 0 &&
          (nearest - rounding) * (nearest - rounding) > clear * clear * (ex * ex + ey * ey)) {
        return false;
      }
    }
    return DiagonalMeetsEdge(a, b, e1, e2, scale_);
  }

  double OutlineEstimate(double& error) const;
  Expansion ExactOutline() const;
  int OutlineSign();
  bool MayBeEar(int32_t v);
  void SetState(int32_t v, State state);
  void Rate(int32_t v);
  int32_t FindBlocker(int32_t v);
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
  std::vector<Vertex>& vertex_;
  // Twice the signed area of the remaining outline lies within outlineError_ of outlineApprox_;
  // the exact value is summed from the remaining vertices when that is not enough.
  double outlineApprox_ = 0;
  double outlineError_ = 0;
  std::vector<Candidate>& candidates_;
  SegmentTree& edges_;    // edge ids are their start vertices
  SegmentTree& blocked_;  // diagonals of blocked vertices, by vertex
  std::vector<int32_t>& touched_;
  // Vertices met more than once (the ends of a bridge to a hole, corners where holes touch):
  // each is linked to the next at the same point. Only for the outlines that bridges have
  // joined to their holes; every other outline is divided exactly as ever.
  std::vector<int32_t>& twin_;
  bool anyTwin_ = false;
  bool EntersEar(int32_t corner, Vec2 v, Vec2 other) const;
};

EarCutter::EarCutter(const std::vector<T1paField>& pts, int32_t vertices, double scale, bool esc,
                     Workspace& workspace, bool guardRepeatedCorners)
    : pts_(pts),
      remaining_(vertices),
      scale_(scale),
      poll_(esc, 1024),
      vertex_(workspace.vertex),
      candidates_(workspace.candidates),
      edges_(workspace.edges),
      blocked_(workspace.blocked),
      touched_(workspace.touched),
      twin_(workspace.twin) {
  vertex_.assign(vertices, Vertex{});
  candidates_.clear();
  candidates_.reserve(2 * static_cast<size_t>(vertices));
  touched_.clear();
  for (int32_t v = 0; v < vertices; ++v) {
    vertex_[v].prev = v == 0 ? vertices - 1 : v - 1;
    vertex_[v].next = v + 1 == vertices ? 0 : v + 1;
  }
  // Points within the tolerance count as touching; the boxes of the trees are grown by a few
  // tolerances so that every pair that can touch is found. The edge tree is the one the
  // self-crossing test built when it was just run on this outline.
  const double margin = EdgeTreeMargin(scale);
  blocked_.Reset(margin, vertices);
  if (!EdgeTreeHandover::ForThisThread().Take(pts, vertices + 1, margin, edges_)) {
    edges_.Reset(margin, vertices);
    std::vector<SegmentTree::Segment>& edges = workspace.segments;
    edges.clear();
    edges.reserve(vertices);
    for (int32_t v = 0; v < vertices; ++v) edges.push_back({v, At(v), At(vertex_[v].next)});
    edges_.Build(edges, [this] { return Stop(); });
  }
  outlineApprox_ = OutlineEstimate(outlineError_);
  if (!guardRepeatedCorners) return;
  twin_.resize(static_cast<size_t>(vertices));
  for (int32_t v = 0; v < vertices; ++v) twin_[static_cast<size_t>(v)] = v;
  touched_.clear();
  for (int32_t v = 0; v < vertices; ++v) touched_.push_back(v);
  std::sort(touched_.begin(), touched_.end(), [&](int32_t a, int32_t b) {
    return pts_[a].x != pts_[b].x ? pts_[a].x < pts_[b].x : pts_[a].y < pts_[b].y;
  });
  for (size_t s = 0; s < touched_.size();) {
    size_t t = s + 1;
    while (t < touched_.size() && pts_[touched_[t]].x == pts_[touched_[s]].x &&
           pts_[touched_[t]].y == pts_[touched_[s]].y) {
      ++t;
    }
    for (size_t k = s; k + 1 < t; ++k) twin_[static_cast<size_t>(touched_[k])] = touched_[k + 1];
    if (t - s > 1) {
      twin_[static_cast<size_t>(touched_[t - 1])] = touched_[s];
      anyTwin_ = true;
    }
    s = t;
  }
  touched_.clear();
}

bool EarCutter::EntersEar(int32_t corner, Vec2 v, Vec2 other) const {
  // An edge at another pass through the ear's corner that runs into the ear, or along its
  // diagonal, would leave a hole (joined at that corner by its bridge) inside the ear.
  const Vec2 p = At(corner);
  for (int32_t t = twin_[static_cast<size_t>(corner)]; t != corner;
       t = twin_[static_cast<size_t>(t)]) {
    if (!vertex_[t].present) continue;
    for (const int32_t end : {vertex_[t].prev, vertex_[t].next}) {
      const Vec2 x = At(end);
      if ((x.x == other.x && x.y == other.y) || (x.x == p.x && x.y == p.y)) continue;
      const int side = Orient(p, other, x);
      if (side == 0) {
        if ((x.x - p.x) * (other.x - p.x) + (x.y - p.y) * (other.y - p.y) > 0) return true;
        continue;
      }
      if (Orient(p, v, x) == Orient(p, v, other) && side == Orient(p, other, v)) return true;
    }
  }
  return false;
}

double EarCutter::OutlineEstimate(double& error) const {
  // Σ (x_v − x_0)(y_w − y_0) − (x_w − x_0)(y_v − y_0) over the edges v→w, in floating point
  // about the first vertex so that the terms stay as small as the figure, not as its
  // distance from the origin. Each rounded difference is within u of its exact value
  // relatively, each term within (4u + u²)·(|product| + |product|) of the exact one,
  // counting the two products' and the subtraction's roundings; the sum of n terms adds
  // n·u of the sum of their magnitudes.
  const double x0 = pts_[0].x;
  const double y0 = pts_[0].y;
  double sum = 0;
  double magnitude = 0;
  int32_t count = 0;
  for (int32_t v = 0; v < static_cast<int32_t>(vertex_.size()); ++v) {
    const int32_t w = vertex_[v].next;
    const double left = (pts_[v].x - x0) * (pts_[w].y - y0);
    const double right = (pts_[w].x - x0) * (pts_[v].y - y0);
    sum += left - right;
    magnitude += std::fabs(left) + std::fabs(right);
    ++count;
  }
  error = (2.0 * count + 16) * kUnit * magnitude;
  if (!std::isfinite(sum) || !std::isfinite(error) || magnitude < 1e-250) {
    // Too large, too small or not numbers: the exact sum decides.
    const double exact = ExactOutline().Estimate();
    error = 4 * kUnit * std::fabs(exact);
    return exact;
  }
  return sum;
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
  if (x.state == State::kBlocked) blocked_.Remove(v);
  x.state = state;
  if (state == State::kCandidate) {
    candidates_.push_back({x.key, v, ++x.stamp, x.prev, x.next, x.rating});
    std::push_heap(candidates_.begin(), candidates_.end(),
                   [this](const Candidate& a, const Candidate& b) { return After(a, b); });
  }
  if (state == State::kBlocked) blocked_.Insert(v, At(x.prev), At(x.next));
}

bool EarCutter::MayBeEar(int32_t v) {
  Vertex& x = vertex_[v];
  // A corner that turns against the outline fails the area test for good (until a neighbour
  // changes). The full area test is made when the vertex comes up as the best ear, because
  // the outline's area shrinks with every cut. The turn is asked first: it is cheaper than
  // the angle, which such a corner never needs.
  const int turn = Orient(At(x.prev), At(v), At(x.next));
  if (turn != 0 && turn != OutlineSign()) return false;
  // Most corners are rated by their key alone: their rating is surely above the tolerance, and
  // it is worked out only if a nearly equal corner has to be ordered against them.
  x.key = EarAngleKey(pts_[x.prev], pts_[v], pts_[x.next]);
  x.rating = std::numeric_limits<double>::quiet_NaN();
  if (x.key > kEarAngleKeyMargin) return true;
  x.rating = EarAngle(pts_[x.prev], pts_[v], pts_[x.next]);
  if (!(x.rating > kEps)) {
    if (!IsThinCorner(pts_[x.prev], pts_[v], pts_[x.next])) return false;
    x.rating = kThinEarKey;
    x.key = kThinEarKey;
  }
  return true;
}

void EarCutter::Rate(int32_t v) {
  SetState(v, State::kRefused);
  if (MayBeEar(v)) SetState(v, State::kCandidate);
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

int32_t EarCutter::BestCandidate() {
  while (!candidates_.empty()) {
    const Candidate& top = candidates_.front();
    const Vertex& x = vertex_[top.vertex];
    if (x.state == State::kCandidate && x.stamp == top.stamp) return top.vertex;
    std::pop_heap(candidates_.begin(), candidates_.end(),
                  [this](const Candidate& a, const Candidate& b) { return After(a, b); });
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
      x.blocker = blocker;
      continue;
    }
    if (anyTwin_ &&
        (EntersEar(x.prev, At(v), At(x.next)) || EntersEar(x.next, At(v), At(x.prev)))) {
      SetState(v, State::kRefused);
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
  // Such a diagonal meets a removed edge, so the search along the two finds it.
  const Vec2 removed[2][2] = {{At(p), At(ear)}, {At(ear), At(q)}};
  touched_.clear();
  blocked_.ForEachNearAny(
      removed, 2,
      [&](int32_t d) {
        if (d != p && d != q && (vertex_[d].blocker == p || vertex_[d].blocker == ear)) {
          touched_.push_back(d);
        }
        return true;
      },
      [&] { return Stop(); });
  for (int32_t d : touched_) {
    vertex_[d].blocker = FindBlocker(d);
    if (vertex_[d].blocker < 0) SetState(d, State::kCandidate);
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
  // The diagonals of p and q change: they leave the blocked tree before relinking.
  SetState(p, State::kRefused);
  SetState(q, State::kRefused);
  vertex_[p].next = q;
  vertex_[q].prev = p;
  anyPresent_ = p;
  --remaining_;
  edges_.Remove(ear);
  edges_.Update(p, At(p), At(q));
  ReleaseBlocked(p, ear, q);
  Rate(p);
  Rate(q);
}

bool EarCutter::Run(int32_t& nLines, int32_t& nTris, std::vector<T2pField>& lines,
                    std::vector<T3pField>& tris) {
  for (int32_t v = 0; v < static_cast<int32_t>(vertex_.size()) && !Stop(); ++v) Rate(v);
  while (remaining_ > 3 && !Stop()) {
    int32_t ear = ChooseEar();
    // The last resort checks every edge for every vertex; an outline with corners met twice
    // (a bridged one) has an exact division of its own to go on with instead.
    if (ear < 0 && !stopped_ && !anyTwin_) ear = LastResortEar();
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

namespace {

// The division of both entries; `joined` guards the ears of an outline joined to its holes.
bool DivideOutline(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                   const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                   std::vector<T3pField>& tris, bool esc, bool joined) {
  n = std::min<int64_t>(std::max(n, 0), static_cast<int64_t>(pts.size()));
  nLines = 0;
  nTris = 0;
  if (n < 4) return true;
  // The closing point is never taken: the n − 1 vertices close on the first one.
  EarCutter cutter(pts, n - 1, scale, esc, ThreadWorkspace(), joined);
  return cutter.Run(nLines, nTris, lines, tris);
}

}  // namespace

void AppendDivision(std::vector<T2pField>& lines, int32_t& nLines, std::vector<T3pField>& tris,
                    int32_t& nTris, const std::vector<T2pField>& partLines, int32_t partLineCount,
                    const std::vector<T3pField>& partTris, int32_t partTriCount) {
  for (int32_t k = 0; k < partLineCount; ++k) {
    const T2pField& l = partLines[static_cast<size_t>(k)];
    EmitLine(lines, nLines, T1paField{l.x1, l.y1, 0, 0, 0}, T1paField{l.x2, l.y2, 0, 0, 0});
  }
  for (int32_t k = 0; k < partTriCount; ++k) {
    const T3pField& t = partTris[static_cast<size_t>(k)];
    EmitTriangle(tris, nTris, T1paField{t.x1, t.y1, 0, 0, 0}, T1paField{t.x2, t.y2, 0, 0, 0},
                 T1paField{t.x3, t.y3, 0, 0, 0});
  }
}

bool DividePolygonEx(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                     const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                     std::vector<T3pField>& tris, bool esc) {
  return DivideOutline(n, nLines, nTris, scale, pts, lines, tris, esc, false);
}

bool DivideJoinedOutline(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                         const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                         std::vector<T3pField>& tris, bool esc) {
  return DivideOutline(n, nLines, nTris, scale, pts, lines, tris, esc, true);
}

bool DividePolygon(int32_t n, int32_t& nLines, int32_t& nTris, double scale,
                   const std::vector<T1paField>& pts, std::vector<T2pField>& lines,
                   std::vector<T3pField>& tris) {
  return DividePolygonEx(n, nLines, nTris, scale, pts, lines, tris, false);
}

}  // namespace qz58

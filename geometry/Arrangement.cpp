#include "geometry/Arrangement.h"

#include <algorithm>
#include <cmath>

#include "geometry/ArrangementGrid.h"
#include "geometry/EscPoll.h"
#include "geometry/Expansion.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;
// Rounding of computed crossings, relative to the drawing's extent: points closer than this
// are one point even when the given tolerance is smaller.
constexpr double kRelativeMeeting = 1e-11;
// Directions leaving a point that differ by less than this (degrees) are the same direction;
// the curvature of the pieces decides their order.
constexpr double kSameDirection = 1e-7;
// Curves reaching farther from 0 than this, or with a semi-axis outside [1/kFarthest,
// kFarthest], cannot be measured: the crossings square coordinates and the ratios of
// coordinates to radii, and the results must stay finite for the order of the points along a
// curve and around a point to mean anything.
constexpr double kFarthest = 1e50;
// Cell keys far beyond any point of a drawing that passed the check above; the neighbours of a
// key (±1) stay inside int64.
constexpr double kLargestCellKey = 4e18;

double Cross(Vec2 p, Vec2 q) {
  return p.x * q.y - p.y * q.x;
}

bool FiniteCurve(const ArrangementCurve& e) {
  for (double v : {e.a.x, e.a.y, e.b.x, e.b.y, e.c.x, e.c.y, e.r, e.he, e.ka, e.sa, e.sweep}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

bool WithinReach(Vec2 p) {
  return std::fabs(p.x) <= kFarthest && std::fabs(p.y) <= kFarthest;
}

bool MeasurableAxis(double r) {
  return r >= 1 / kFarthest && r <= kFarthest;
}

bool UsableCurve(const ArrangementCurve& e) {
  if (!FiniteCurve(e)) return false;
  if (e.segment) return WithinReach(e.a) && WithinReach(e.b) && (e.a.x != e.b.x || e.a.y != e.b.y);
  return WithinReach(e.c) && MeasurableAxis(e.r) && MeasurableAxis(e.r * std::fabs(e.he)) &&
         e.sweep > 0;
}

bool FiniteMeeting(const CurveMeeting& m) {
  return std::isfinite(m.ui) && std::isfinite(m.uj) && std::isfinite(m.p.x) && std::isfinite(m.p.y);
}

// The cell of coordinate v in cells of size `cell`; a quotient out of range (a cell that
// underflowed to 0) lands in the outermost key instead of being undefined.
int64_t CellKey(double v, double cell) {
  const double q = std::floor(v / cell);
  if (std::isnan(q)) return 0;
  if (q <= -kLargestCellKey) return -static_cast<int64_t>(kLargestCellKey);
  if (q >= kLargestCellKey) return static_cast<int64_t>(kLargestCellKey);
  return static_cast<int64_t>(q);
}

struct Edge {
  int32_t curve;
  double u0;  // u0 < u1
  double u1;
  int32_t v0;  // vertex at u0
  int32_t v1;  // vertex at u1
  bool alive;
};

class Builder {
 public:
  Builder(const std::vector<ArrangementCurve>& curves, double tol, bool esc)
      : poll_(esc), tol_(std::isfinite(tol) && tol > 0 ? std::min(tol, kFarthest) : 0.0) {
    for (size_t i = 0; i < curves.size(); ++i) {
      if (!UsableCurve(curves[i])) continue;
      curves_.push_back(curves[i]);
      source_.push_back(static_cast<int32_t>(i));
    }
  }

  bool Run(std::vector<ArrangementFace>& faces, std::vector<ArrangementFace>* outlines) {
    if (curves_.empty()) return true;
    MoveToLocalOrigin();
    AddCurvePoints();
    if (!AddMeetings()) return false;
    if (!MergePoints()) return false;
    if (!MakeEdges()) return false;
    RemoveDuplicateEdges();
    RemoveHangingEdges();
    if (!OrderAroundVertices()) return false;
    return TraceFaces(faces, outlines);
  }

 private:
  void MoveToLocalOrigin();
  void AddCurvePoints();
  int32_t AddPoint(int32_t curve, double u, Vec2 p);
  bool AddMeetings();
  bool MergePoints();
  int32_t Root(int32_t p);
  bool MakeEdges();
  void RemoveDuplicateEdges();
  void RemoveHangingEdges();
  bool OrderAroundVertices();
  bool TraceFaces(std::vector<ArrangementFace>& faces, std::vector<ArrangementFace>* outlines);
  bool FaceIsBounded(const std::vector<int32_t>& halves) const;
  ArrangementPiece PieceOf(int32_t half) const;

  int32_t Origin(int32_t h) const {
    const Edge& e = edges_[static_cast<size_t>(h / 2)];
    return h % 2 == 0 ? e.v0 : e.v1;
  }

  EscPoll poll_;
  double tol_;
  Vec2 origin_;
  std::vector<ArrangementCurve> curves_;
  std::vector<int32_t> source_;  // index in the caller's list
  std::vector<Vec2> points_;
  std::vector<int32_t> parent_;  // union of points within the tolerance
  std::vector<std::vector<std::pair<double, int32_t>>> onCurve_;  // (position, point)
  std::vector<Edge> edges_;
  // Outgoing half-edges of every vertex in counter-clockwise order (half 2e runs along edge e
  // from v0, half 2e + 1 back from v1), and each half's place in its vertex's list.
  std::vector<int32_t> firstOut_;
  std::vector<int32_t> out_;
  std::vector<int32_t> place_;
};

void Builder::MoveToLocalOrigin() {
  double minx = 0;
  double miny = 0;
  double maxx = 0;
  double maxy = 0;
  curves_.front().Box(minx, miny, maxx, maxy);
  for (const ArrangementCurve& e : curves_) {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    e.Box(x0, y0, x1, y1);
    minx = std::min(minx, x0);
    miny = std::min(miny, y0);
    maxx = std::max(maxx, x1);
    maxy = std::max(maxy, y1);
  }
  const double extent = std::max(maxx - minx, maxy - miny);
  // The origin is a multiple of a power of two at least the extent, so that moving the
  // drawing to it is exact for every coordinate that is not far smaller than the drawing.
  int exponent = 0;
  std::frexp(extent > 0 ? extent : 1.0, &exponent);
  const double unit = std::ldexp(1.0, exponent);
  origin_ = {std::round(0.5 * (minx + maxx) / unit) * unit,
             std::round(0.5 * (miny + maxy) / unit) * unit};
  if (!std::isfinite(origin_.x) || !std::isfinite(origin_.y)) origin_ = {0, 0};
  for (ArrangementCurve& e : curves_) {
    e.a = {e.a.x - origin_.x, e.a.y - origin_.y};
    e.b = {e.b.x - origin_.x, e.b.y - origin_.y};
    e.c = {e.c.x - origin_.x, e.c.y - origin_.y};
  }
  tol_ = std::max(tol_, kRelativeMeeting * extent);
}

int32_t Builder::AddPoint(int32_t curve, double u, Vec2 p) {
  const auto id = static_cast<int32_t>(points_.size());
  points_.push_back(p);
  onCurve_[static_cast<size_t>(curve)].emplace_back(u, id);
  return id;
}

// The ends of every open curve come first, so that a meeting point at an end takes the end's
// coordinates. A closed curve gets two points of its own, and an open arc of more than a half
// turn one in its middle, so that no piece is a loop from a point back to itself.
void Builder::AddCurvePoints() {
  onCurve_.resize(curves_.size());
  for (size_t i = 0; i < curves_.size(); ++i) {
    const ArrangementCurve& e = curves_[i];
    const auto c = static_cast<int32_t>(i);
    if (e.segment) {
      AddPoint(c, 0, e.a);
      AddPoint(c, 1, e.b);
    } else if (e.Closed()) {
      AddPoint(c, 0, e.PointAt(0));
      AddPoint(c, 180, e.PointAt(180));
    } else {
      AddPoint(c, 0, e.PointAt(0));
      AddPoint(c, e.sweep, e.PointAt(e.sweep));
      if (e.sweep > 180) AddPoint(c, 0.5 * e.sweep, e.PointAt(0.5 * e.sweep));
    }
  }
}

bool Builder::AddMeetings() {
  std::vector<GridBox> boxes(curves_.size());
  for (size_t i = 0; i < curves_.size(); ++i) {
    GridBox& b = boxes[i];
    curves_[i].Box(b.minx, b.miny, b.maxx, b.maxy);
    b = {b.minx - tol_, b.miny - tol_, b.maxx + tol_, b.maxy + tol_};
  }
  std::vector<CurveMeeting> meetings;
  EllipseSampleTable samples(curves_.size());
  return ForOverlappingPairs(boxes, [&](int32_t i, int32_t j) {
    if (poll_.Step()) return false;
    meetings.clear();
    MeetCurves(curves_[static_cast<size_t>(i)], curves_[static_cast<size_t>(j)], tol_, meetings,
               samples, j);
    for (const CurveMeeting& m : meetings) {
      if (!FiniteMeeting(m)) continue;
      const int32_t p = AddPoint(i, m.ui, m.p);
      onCurve_[static_cast<size_t>(j)].emplace_back(m.uj, p);
    }
    return true;
  });
}

int32_t Builder::Root(int32_t p) {
  while (parent_[static_cast<size_t>(p)] != p) {
    const int32_t up = parent_[static_cast<size_t>(parent_[static_cast<size_t>(p)])];
    parent_[static_cast<size_t>(p)] = up;
    p = up;
  }
  return p;
}

// Points within the tolerance of each other (both coordinates) become one, the earliest of
// them: cells of the tolerance's size, each point compared with the points of its own and the
// eight neighbouring cells.
bool Builder::MergePoints() {
  const size_t n = points_.size();
  parent_.resize(n);
  for (size_t p = 0; p < n; ++p) parent_[p] = static_cast<int32_t>(p);
  const double cell = 2 * tol_;
  struct Keyed {
    int64_t kx, ky;
    int32_t p;
    bool operator<(const Keyed& o) const {
      return kx != o.kx ? kx < o.kx : (ky != o.ky ? ky < o.ky : p < o.p);
    }
  };
  std::vector<Keyed> keyed(n);
  for (size_t p = 0; p < n; ++p) {
    keyed[p] = {CellKey(points_[p].x, cell), CellKey(points_[p].y, cell), static_cast<int32_t>(p)};
  }
  std::sort(keyed.begin(), keyed.end());
  for (const Keyed& k : keyed) {
    if (poll_.Step()) return false;
    const Vec2 a = points_[static_cast<size_t>(k.p)];
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const Keyed from{k.kx + dx, k.ky + dy, -1};
        for (auto it = std::lower_bound(keyed.begin(), keyed.end(), from);
             it != keyed.end() && it->kx == from.kx && it->ky == from.ky; ++it) {
          if (it->p <= k.p) continue;
          const Vec2 b = points_[static_cast<size_t>(it->p)];
          if (std::fabs(a.x - b.x) > tol_ || std::fabs(a.y - b.y) > tol_) continue;
          const int32_t ra = Root(k.p);
          const int32_t rb = Root(it->p);
          if (ra < rb) {
            parent_[static_cast<size_t>(rb)] = ra;
          } else if (rb < ra) {
            parent_[static_cast<size_t>(ra)] = rb;
          }
        }
      }
    }
  }
  return true;
}

// Every curve is cut at its points in order of position; neighbours that became one point
// make no piece.
bool Builder::MakeEdges() {
  for (size_t i = 0; i < curves_.size(); ++i) {
    if (poll_.Step()) return false;
    auto& list = onCurve_[i];
    std::sort(list.begin(), list.end());
    const auto c = static_cast<int32_t>(i);
    double u = list.front().first;
    int32_t v = Root(list.front().second);
    const int32_t first = v;
    const double firstU = u;
    for (size_t k = 1; k < list.size(); ++k) {
      const int32_t w = Root(list[k].second);
      if (w == v) continue;
      edges_.push_back({c, u, list[k].first, v, w, true});
      u = list[k].first;
      v = w;
    }
    if (curves_[i].Closed() && v != first) edges_.push_back({c, u, firstU + 360.0, v, first, true});
  }
  return true;
}

// Pieces that join the same two points along the same course (a wall drawn twice, lines that
// overlap) are kept once.
void Builder::RemoveDuplicateEdges() {
  std::vector<int32_t> order(edges_.size());
  for (size_t e = 0; e < edges_.size(); ++e) order[e] = static_cast<int32_t>(e);
  auto key = [&](int32_t e) {
    const Edge& d = edges_[static_cast<size_t>(e)];
    return std::make_pair(std::min(d.v0, d.v1), std::max(d.v0, d.v1));
  };
  std::sort(order.begin(), order.end(),
            [&](int32_t a, int32_t b) { return key(a) != key(b) ? key(a) < key(b) : a < b; });
  auto middle = [&](int32_t e) {
    const Edge& d = edges_[static_cast<size_t>(e)];
    return curves_[static_cast<size_t>(d.curve)].PointAt(0.5 * (d.u0 + d.u1));
  };
  for (size_t begin = 0; begin < order.size();) {
    size_t end = begin + 1;
    while (end < order.size() && key(order[end]) == key(order[begin])) ++end;
    for (size_t p = begin; p < end; ++p) {
      if (!edges_[static_cast<size_t>(order[p])].alive) continue;
      const Vec2 m = middle(order[p]);
      for (size_t q = p + 1; q < end; ++q) {
        Edge& other = edges_[static_cast<size_t>(order[q])];
        if (!other.alive) continue;
        const Vec2 o = middle(order[q]);
        if (std::fabs(m.x - o.x) <= 4 * tol_ && std::fabs(m.y - o.y) <= 4 * tol_) {
          other.alive = false;
        }
      }
    }
    begin = end;
  }
}

// A point where only one piece ends cannot lie on a closed boundary; its piece goes, and so on
// along a hanging chain.
void Builder::RemoveHangingEdges() {
  const size_t nv = points_.size();
  std::vector<int32_t> degree(nv, 0);
  std::vector<int32_t> first(nv + 1, 0);
  for (const Edge& e : edges_) {
    if (!e.alive) continue;
    ++first[static_cast<size_t>(e.v0) + 1];
    ++first[static_cast<size_t>(e.v1) + 1];
  }
  for (size_t v = 0; v < nv; ++v) {
    degree[v] = first[v + 1];
    first[v + 1] += first[v];
  }
  std::vector<int32_t> incident(static_cast<size_t>(first[nv]));
  std::vector<int32_t> fill(first.begin(), first.end() - 1);
  for (size_t e = 0; e < edges_.size(); ++e) {
    if (!edges_[e].alive) continue;
    incident[static_cast<size_t>(fill[static_cast<size_t>(edges_[e].v0)]++)] =
        static_cast<int32_t>(e);
    incident[static_cast<size_t>(fill[static_cast<size_t>(edges_[e].v1)]++)] =
        static_cast<int32_t>(e);
  }
  std::vector<int32_t> hanging;
  for (size_t v = 0; v < nv; ++v) {
    if (degree[v] == 1) hanging.push_back(static_cast<int32_t>(v));
  }
  while (!hanging.empty()) {
    const auto v = static_cast<size_t>(hanging.back());
    hanging.pop_back();
    if (degree[v] != 1) continue;
    for (int32_t k = first[v]; k < first[v + 1]; ++k) {
      Edge& e = edges_[static_cast<size_t>(incident[static_cast<size_t>(k)])];
      if (!e.alive) continue;
      e.alive = false;
      const auto other = static_cast<size_t>(static_cast<size_t>(e.v0) == v ? e.v1 : e.v0);
      --degree[v];
      if (--degree[other] == 1) hanging.push_back(static_cast<int32_t>(other));
      break;
    }
  }
}

bool Builder::OrderAroundVertices() {
  struct Leaving {
    double angle;      // direction, degrees, grouped with nearly equal ones
    double curvature;  // turning to the left is positive
    int32_t half;
    bool straight;
  };
  const size_t nv = points_.size();
  firstOut_.assign(nv + 1, 0);
  for (const Edge& e : edges_) {
    if (!e.alive) continue;
    ++firstOut_[static_cast<size_t>(e.v0) + 1];
    ++firstOut_[static_cast<size_t>(e.v1) + 1];
  }
  for (size_t v = 0; v < nv; ++v) firstOut_[v + 1] += firstOut_[v];
  out_.assign(static_cast<size_t>(firstOut_[nv]), -1);
  place_.assign(2 * edges_.size(), -1);
  std::vector<int32_t> fill(firstOut_.begin(), firstOut_.end() - 1);
  for (size_t e = 0; e < edges_.size(); ++e) {
    if (!edges_[e].alive) continue;
    const auto h = static_cast<int32_t>(2 * e);
    out_[static_cast<size_t>(fill[static_cast<size_t>(edges_[e].v0)]++)] = h;
    out_[static_cast<size_t>(fill[static_cast<size_t>(edges_[e].v1)]++)] = h + 1;
  }
  std::vector<Leaving> around;
  for (size_t v = 0; v < nv; ++v) {
    if (poll_.Step()) return false;
    const int32_t b = firstOut_[v];
    const int32_t n = firstOut_[v + 1] - b;
    if (n == 0) continue;
    around.clear();
    const Vec2 here = points_[v];
    for (int32_t k = 0; k < n; ++k) {
      const int32_t h = out_[static_cast<size_t>(b + k)];
      const Edge& e = edges_[static_cast<size_t>(h / 2)];
      const ArrangementCurve& c = curves_[static_cast<size_t>(e.curve)];
      const bool forward = h % 2 == 0;
      Vec2 d;
      double kappa = 0;
      if (c.segment) {
        const Vec2 there = points_[static_cast<size_t>(forward ? e.v1 : e.v0)];
        d = {there.x - here.x, there.y - here.y};
      } else {
        d = c.TangentAt(forward ? e.u0 : e.u1);
        kappa = c.CurvatureAt(forward ? e.u0 : e.u1);
        if (!forward) {
          d = {-d.x, -d.y};
          kappa = -kappa;
        }
      }
      double angle = VecAngleDeg(d.x, d.y);
      if (angle > 360.0 - kSameDirection) angle -= 360.0;
      around.push_back({angle, kappa, h, c.segment});
    }
    std::sort(around.begin(), around.end(),
              [](const Leaving& p, const Leaving& q) { return p.angle < q.angle; });
    // Nearly equal directions take the first one's angle, so that curvature orders them.
    for (size_t k = 1; k < around.size(); ++k) {
      if (around[k].angle - around[k - 1].angle < kSameDirection) {
        around[k].angle = around[k - 1].angle;
      }
    }
    std::stable_sort(around.begin(), around.end(), [&](const Leaving& p, const Leaving& q) {
      if (p.angle != q.angle) return p.angle < q.angle;
      if (p.curvature != q.curvature) return p.curvature < q.curvature;
      if (p.straight && q.straight) {
        const Edge& ep = edges_[static_cast<size_t>(p.half / 2)];
        const Edge& eq = edges_[static_cast<size_t>(q.half / 2)];
        const Vec2 tp = points_[static_cast<size_t>(p.half % 2 == 0 ? ep.v1 : ep.v0)];
        const Vec2 tq = points_[static_cast<size_t>(q.half % 2 == 0 ? eq.v1 : eq.v0)];
        return Orient(here, tp, tq) > 0;
      }
      return false;
    });
    for (int32_t k = 0; k < n; ++k) {
      const int32_t h = around[static_cast<size_t>(k)].half;
      out_[static_cast<size_t>(b + k)] = h;
      place_[static_cast<size_t>(h)] = k;
    }
  }
  return true;
}

// Bounded faces run counter-clockwise: their signed area is positive. A boundary of straight
// pieces only is judged exactly.
bool Builder::FaceIsBounded(const std::vector<int32_t>& halves) const {
  bool straight = true;
  for (int32_t h : halves) {
    if (!curves_[static_cast<size_t>(edges_[static_cast<size_t>(h / 2)].curve)].segment) {
      straight = false;
    }
  }
  if (straight) {
    Expansion twice;
    for (int32_t h : halves) {
      const Vec2 p = points_[static_cast<size_t>(Origin(h))];
      const Vec2 q = points_[static_cast<size_t>(Origin(h ^ 1))];
      twice.AddProduct(p.x, q.y);
      twice.AddProduct(-p.y, q.x);
      twice.Compress();
    }
    return twice.Sign() > 0;
  }
  double twice = 0;
  for (int32_t h : halves) {
    const Edge& e = edges_[static_cast<size_t>(h / 2)];
    const ArrangementCurve& c = curves_[static_cast<size_t>(e.curve)];
    const Vec2 p = points_[static_cast<size_t>(Origin(h))];
    const Vec2 q = points_[static_cast<size_t>(Origin(h ^ 1))];
    if (c.segment) {
      twice += Cross(p, q);
    } else {
      // x dy − y dx along the ellipse: the centre's share plus r²·he per radian.
      const double turn = (h % 2 == 0 ? e.u1 - e.u0 : e.u0 - e.u1) * kRadPerDeg;
      twice += Cross(c.c, {q.x - p.x, q.y - p.y}) + c.r * c.r * c.he * turn;
    }
  }
  return twice > 0;
}

ArrangementPiece Builder::PieceOf(int32_t h) const {
  const Edge& e = edges_[static_cast<size_t>(h / 2)];
  const bool forward = h % 2 == 0;
  ArrangementPiece piece;
  piece.curve = source_[static_cast<size_t>(e.curve)];
  piece.u0 = forward ? e.u0 : e.u1;
  piece.u1 = forward ? e.u1 : e.u0;
  const Vec2 p = points_[static_cast<size_t>(Origin(h))];
  const Vec2 q = points_[static_cast<size_t>(Origin(h ^ 1))];
  piece.from = {p.x + origin_.x, p.y + origin_.y};
  piece.to = {q.x + origin_.x, q.y + origin_.y};
  return piece;
}

bool Builder::TraceFaces(std::vector<ArrangementFace>& faces,
                         std::vector<ArrangementFace>* outlines) {
  std::vector<char> seen(2 * edges_.size(), 0);
  std::vector<int32_t> halves;
  for (size_t start = 0; start < seen.size(); ++start) {
    if (seen[start] || !edges_[start / 2].alive) continue;
    halves.clear();
    auto h = static_cast<int32_t>(start);
    while (!seen[static_cast<size_t>(h)]) {
      if (poll_.Step()) return false;
      seen[static_cast<size_t>(h)] = 1;
      halves.push_back(h);
      // At the far end, the next piece is the one just clockwise of the way back.
      const auto v = static_cast<size_t>(Origin(h ^ 1));
      const int32_t n = firstOut_[v + 1] - firstOut_[v];
      const int32_t k = (place_[static_cast<size_t>(h ^ 1)] + n - 1) % n;
      h = out_[static_cast<size_t>(firstOut_[v] + k)];
    }
    if (h != static_cast<int32_t>(start)) continue;
    if (!FaceIsBounded(halves)) {
      // The clockwise loop around a group's outside, walked back as the group's outline.
      if (outlines) {
        ArrangementFace outline;
        outline.reserve(halves.size());
        for (auto x = halves.rbegin(); x != halves.rend(); ++x) outline.push_back(PieceOf(*x ^ 1));
        outlines->push_back(std::move(outline));
      }
      continue;
    }
    ArrangementFace face;
    face.reserve(halves.size());
    for (int32_t x : halves) face.push_back(PieceOf(x));
    faces.push_back(std::move(face));
  }
  return true;
}

}  // namespace

bool FindBoundedFaces(const std::vector<ArrangementCurve>& curves, double tol,
                      std::vector<ArrangementFace>& faces, bool esc) {
  Builder builder(curves, tol, esc);
  return builder.Run(faces, nullptr);
}

bool FindBoundedFaces(const std::vector<ArrangementCurve>& curves, double tol,
                      std::vector<ArrangementFace>& faces,
                      std::vector<ArrangementFace>& outlines, bool esc) {
  Builder builder(curves, tol, esc);
  return builder.Run(faces, &outlines);
}

}  // namespace qz58

#include "app/figures/OpeningClosings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/figures/ChainTolerance.h"
#include "app/figures/ElementCurve.h"
#include "geometry/ArrangementCurve.h"
#include "geometry/EscPressed.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

constexpr double kPi = 3.14159265358979323846;
// An arc of a door swing turns at most this far (degrees).
constexpr double kWidestSwing = 180.0;
// A wall meets the wall it stops short of square: the cosine of the angle between them is at
// most that of 89 degrees. A stray stroke running at a slant into a wall is no wall.
constexpr double kSquareCosine = 0.0174524064372835;
// A curve covering more grid cells than this is looked at by every search instead.
constexpr int64_t kMostCellsPerCurve = 4096;

Vec2 Sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 Add(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 Scale(Vec2 a, double k) { return {a.x * k, a.y * k}; }
double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double Length(Vec2 a) { return std::hypot(a.x, a.y); }
bool Near(Vec2 a, Vec2 b, double tol) { return Length(Sub(a, b)) <= tol; }

double PointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = Sub(b, a);
  const double len2 = Dot(ab, ab);
  double t = len2 > 0 ? Dot(Sub(p, a), ab) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Length(Sub(p, Add(a, Scale(ab, t))));
}

// The distance from p to an arc of an ellipse, near enough for telling whether p lies on it:
// exact for circles; for an ellipse the point at p's own parameter angle.
double PointArcDistance(Vec2 p, const ArrangementCurve& c) {
  const double k = c.ka * kPi / 180.0;
  const Vec2 d = Sub(p, c.c);
  const Vec2 local{d.x * std::cos(k) + d.y * std::sin(k), -d.x * std::sin(k) + d.y * std::cos(k)};
  const double theta = std::atan2(local.y / c.he, local.x) * 180.0 / kPi;
  double best = std::min(Length(Sub(p, c.PointAt(0))), Length(Sub(p, c.PointAt(c.sweep))));
  if (c.Closed() || NormalizeDeg(theta - c.sa) <= c.sweep) {
    best = std::min(best, Length(Sub(p, c.PointAt(NormalizeDeg(theta - c.sa)))));
  }
  return best;
}

double PointCurveDistance(Vec2 p, const ArrangementCurve& c) {
  return c.segment ? PointSegmentDistance(p, c.a, c.b) : PointArcDistance(p, c);
}

struct Box {
  double minx, miny, maxx, maxy;
};

Box BoxOf(const ArrangementCurve& c) {
  Box b{};
  if (c.segment) {
    b = {std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y), std::max(c.a.x, c.b.x),
         std::max(c.a.y, c.b.y)};
  } else {
    c.Box(b.minx, b.miny, b.maxx, b.maxy);
  }
  return b;
}

// The curves filed by the square cells of a grid their boxes cover, for the searches near a
// point or along a short ray.
class CurveGrid {
 public:
  CurveGrid(const std::vector<ArrangementCurve>& curves, double cell) : cell_(cell) {
    seen_.assign(curves.size(), 0);
    for (size_t k = 0; k < curves.size(); ++k) {
      const Box b = BoxOf(curves[k]);
      // A curve beyond what can be measured is met by no search.
      if (!std::isfinite(b.minx + b.miny + b.maxx + b.maxy)) continue;
      const int64_t x0 = Cell(b.minx), x1 = Cell(b.maxx), y0 = Cell(b.miny), y1 = Cell(b.maxy);
      if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCellsPerCurve) {
        big_.push_back(static_cast<int32_t>(k));
        continue;
      }
      for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t y = y0; y <= y1; ++y) cells_[Key(x, y)].push_back(static_cast<int32_t>(k));
      }
    }
  }

  // Calls visit(index) once for every curve whose cells meet the box.
  template <typename Visit>
  void ForEachNear(const Box& q, Visit visit) {
    ++stamp_;
    auto once = [&](int32_t k) {
      if (seen_[static_cast<size_t>(k)] == stamp_) return;
      seen_[static_cast<size_t>(k)] = stamp_;
      visit(k);
    };
    for (int32_t k : big_) once(k);
    const int64_t x0 = Cell(q.minx), x1 = Cell(q.maxx), y0 = Cell(q.miny), y1 = Cell(q.maxy);
    for (int64_t x = x0; x <= x1; ++x) {
      for (int64_t y = y0; y <= y1; ++y) {
        const auto it = cells_.find(Key(x, y));
        if (it == cells_.end()) continue;
        for (int32_t k : it->second) once(k);
      }
    }
  }

 private:
  int64_t Cell(double v) const {
    const double c = std::floor(v / cell_);
    if (!std::isfinite(c)) return c > 0 ? 1000000000 : c < 0 ? -1000000000 : 0;
    return static_cast<int64_t>(std::clamp(c, -1e9, 1e9));
  }
  static int64_t Key(int64_t x, int64_t y) { return x * 4000000007LL + y; }

  double cell_;
  std::unordered_map<int64_t, std::vector<int32_t>> cells_;
  std::vector<int32_t> big_;
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
};

// Where a ray first meets the selection.
struct RayHit {
  bool found = false;
  double t = 0;        // distance along the ray
  bool atEnd = false;  // at an end of a line, given exactly by `end`
  int32_t curve = -1;
  Vec2 end;  // that end, local coordinates
  bool onward = false;  // a line on the ray's own straight line, running on beyond it
  bool square = true;   // the line met stands square to the ray (within a degree)
};

// A closing line, in local coordinates, from the wall end `from` to `to`.
struct Closing {
  Vec2 from;
  Vec2 to;
  double length = 0;
  bool toExact = false;  // `to` is an end of the selection, taken as it stands
  Vec2 toOriginal;       // that end in the drawing's coordinates
  Vec2 fromOriginal;
  int32_t id = 0;  // the source line of the wall (or of the door's leaf)
};

class OpeningFinder {
 public:
  OpeningFinder(const std::vector<TRenEntities>& res, const std::vector<TRenEntity>& wre,
                double widest)
      : wre_(wre), widest_(widest) {
    // Work relative to the middle of the drawing, so that far-off drawings keep their digits.
    double minx = 0, miny = 0, maxx = 0, maxy = 0, magnitude = 0;
    bool first = true;
    auto extend = [&](double x, double y) {
      if (!std::isfinite(x) || !std::isfinite(y)) return;
      magnitude = std::max({magnitude, std::fabs(x), std::fabs(y)});
      if (first) {
        minx = maxx = x;
        miny = maxy = y;
        first = false;
      }
      minx = std::min(minx, x);
      maxx = std::max(maxx, x);
      miny = std::min(miny, y);
      maxy = std::max(maxy, y);
    };
    for (const TRenEntity& e : wre) {
      if (e.tp == kRenLine) {
        extend(e.x1, e.y1);
        extend(e.x2, e.y2);
      } else {
        extend(e.cx, e.cy);
      }
    }
    for (const TRenEntities& f : res) extend(f.re.front().cx, f.re.front().cy);
    origin_ = {std::round(0.5 * (minx + maxx)), std::round(0.5 * (miny + maxy))};
    tol_ = ChainToleranceAt(magnitude);
    for (const TRenEntity& e : wre) curves_.push_back(LocalCurve(e));
    lineCount_ = curves_.size();
    for (const TRenEntities& f : res) curves_.push_back(LocalCurve(f.re.front()));
  }

  double Tolerance() const { return tol_; }
  Vec2 Local(double x, double y) const { return {x - origin_.x, y - origin_.y}; }

  void Index() {
    const double cell = std::max(widest_, 1e-6);
    grid_ = std::make_unique<CurveGrid>(curves_, cell);
  }

  bool Usable(size_t k) const {
    const ArrangementCurve& c = curves_[k];
    return c.segment ? Length(Sub(c.b, c.a)) > tol_ : c.r > 0;
  }

  // Takes curve k out of every search (a door's leaf or swing).
  void Remove(size_t k) {
    removed_.resize(curves_.size(), false);
    removed_[k] = true;
  }
  bool Removed(size_t k) const { return k < removed_.size() && removed_[k]; }

  const ArrangementCurve& Curve(size_t k) const { return curves_[k]; }
  bool IsElementLine(size_t k) const { return k < lineCount_ && wre_[k].tp == kRenLine; }

  // The curves other than `self` that touch p.
  std::vector<int32_t> Contacts(Vec2 p, int32_t self) {
    std::vector<int32_t> out;
    grid_->ForEachNear({p.x - tol_, p.y - tol_, p.x + tol_, p.y + tol_}, [&](int32_t k) {
      if (k == self || Removed(static_cast<size_t>(k))) return;
      if (PointCurveDistance(p, curves_[static_cast<size_t>(k)]) <= tol_) out.push_back(k);
    });
    return out;
  }

  // The first place the ray from p in the unit direction d meets a curve other than `self`
  // within `reach`. A line lying along the ray over p itself meets it at once (t = 0).
  RayHit Cast(Vec2 p, Vec2 d, double reach, int32_t self) {
    RayHit best;
    const Vec2 far = Add(p, Scale(d, reach));
    const Box q{std::min(p.x, far.x) - tol_, std::min(p.y, far.y) - tol_,
                std::max(p.x, far.x) + tol_, std::max(p.y, far.y) + tol_};
    auto offer = [&](double t, int32_t k, bool atEnd, Vec2 end, bool onward, bool square) {
      if (t > reach + tol_) return;
      if (best.found && !(t < best.t)) return;
      best = {true, std::max(t, 0.0), atEnd, k, end, onward, square};
    };
    grid_->ForEachNear(q, [&](int32_t k) {
      if (k == self || Removed(static_cast<size_t>(k))) return;
      const ArrangementCurve& c = curves_[static_cast<size_t>(k)];
      if (c.segment) {
        CastOnSegment(p, d, c, k, offer);
        return;
      }
      ArrangementCurve ray;
      ray.segment = true;
      ray.a = p;
      ray.b = far;
      std::vector<CurveMeeting> meetings;
      MeetCurves(ray, c, tol_, meetings);
      for (const CurveMeeting& m : meetings) {
        const double t = m.ui * reach;
        if (t > tol_) offer(t, k, false, {}, false, true);
      }
    });
    return best;
  }

 private:
  template <typename Offer>
  void CastOnSegment(Vec2 p, Vec2 d, const ArrangementCurve& c, int32_t k, Offer& offer) const {
    const Vec2 ab = Sub(c.b, c.a);
    const double len = Length(ab);
    if (!(len > tol_)) return;
    const double denom = Cross(d, ab);
    if (std::fabs(denom) <= 1e-12 * len) {
      // Parallel: only a line on the ray's own straight line meets it.
      if (std::fabs(Cross(d, Sub(c.a, p))) > tol_) return;
      const double ta = Dot(Sub(c.a, p), d);
      const double tb = Dot(Sub(c.b, p), d);
      const double lo = std::min(ta, tb);
      const double hi = std::max(ta, tb);
      if (hi <= tol_) return;
      if (lo <= tol_) {
        offer(0.0, k, false, {}, false, false);
        return;
      }
      offer(lo, k, true, ta < tb ? c.a : c.b, true, false);
      return;
    }
    const Vec2 ap = Sub(c.a, p);
    const double t = Cross(ap, ab) / denom;
    const double s = Cross(ap, d) / denom;
    const double slack = tol_ / len;
    if (s < -slack || s > 1 + slack || !(t > tol_)) return;
    const bool square = std::fabs(Dot(d, ab)) <= kSquareCosine * len;
    if (s * len <= 4 * tol_) {
      offer(Dot(Sub(c.a, p), d), k, true, c.a, false, square);
    } else if ((1 - s) * len <= 4 * tol_) {
      offer(Dot(Sub(c.b, p), d), k, true, c.b, false, square);
    } else {
      offer(t, k, false, {}, false, square);
    }
  }

  ArrangementCurve LocalCurve(const TRenEntity& e) const { return CurveOf(e, origin_); }

  const std::vector<TRenEntity>& wre_;
  double widest_;
  Vec2 origin_;
  double tol_ = kChainAbsoluteTolerance;
  std::vector<ArrangementCurve> curves_;
  size_t lineCount_ = 0;
  std::vector<bool> removed_;
  std::unique_ptr<CurveGrid> grid_;
};

// The door symbols: each swing with its leaf, and the line from the hinge to the swing's free
// end, the opening the door closes when nothing else does.
struct Door {
  size_t swing;
  size_t leaf;
  Vec2 hinge;    // local
  Vec2 freeEnd;  // local
};

std::vector<Door> FindDoors(const std::vector<TRenEntity>& wre, OpeningFinder& finder) {
  std::vector<Door> doors;
  std::vector<bool> used(wre.size(), false);
  for (size_t i = 0; i < wre.size(); ++i) {
    const TRenEntity& a = wre[i];
    if (a.tp != kRenArc || used[i]) continue;
    if (NormalizeDeg(a.ea - a.sa) > kWidestSwing + 1e-9) continue;
    const Vec2 c = finder.Local(a.cx, a.cy);
    const Vec2 s = finder.Local(a.x1, a.y1);
    const Vec2 e = finder.Local(a.x2, a.y2);
    // The leaf's ends are the hinge and an end of the swing, within the tolerance of the
    // coordinates or a millionth of the radius, whichever is larger.
    const double tol = std::max(finder.Tolerance(), 1e-6 * a.cr);
    for (const int32_t k : finder.Contacts(c, static_cast<int32_t>(i))) {
      const size_t j = static_cast<size_t>(k);
      if (!finder.IsElementLine(j) || used[j]) continue;
      const ArrangementCurve& leaf = finder.Curve(j);
      Vec2 tip;
      if (Near(leaf.a, c, tol)) {
        tip = leaf.b;
      } else if (Near(leaf.b, c, tol)) {
        tip = leaf.a;
      } else {
        continue;
      }
      const bool atStart = Near(tip, s, tol);
      if (!atStart && !Near(tip, e, tol)) continue;
      used[i] = used[j] = true;
      doors.push_back({i, j, c, atStart ? e : s});
      break;
    }
  }
  return doors;
}

bool SegmentsConflict(const Closing& p, const Closing& q, double tol) {
  const Vec2 r = Sub(p.to, p.from);
  const Vec2 s = Sub(q.to, q.from);
  const double rl = Length(r);
  const double sl = Length(s);
  const double denom = Cross(r, s);
  auto sharedEnd = [&](Vec2 x) {
    return (Near(x, p.from, tol) || Near(x, p.to, tol)) &&
           (Near(x, q.from, tol) || Near(x, q.to, tol));
  };
  if (std::fabs(denom) <= 1e-12 * rl * sl) {
    if (PointSegmentDistance(q.from, p.from, p.to) > tol &&
        PointSegmentDistance(q.to, p.from, p.to) > tol &&
        PointSegmentDistance(p.from, q.from, q.to) > tol &&
        PointSegmentDistance(p.to, q.from, q.to) > tol) {
      return false;
    }
    if (std::fabs(Cross(r, Sub(q.from, p.from))) > tol * rl) return false;
    // On one straight line: they conflict unless they only meet end to end.
    const double a = Dot(Sub(q.from, p.from), r) / rl;
    const double b = Dot(Sub(q.to, p.from), r) / rl;
    const double overlap = std::min(rl, std::max(a, b)) - std::max(0.0, std::min(a, b));
    return overlap > tol;
  }
  const Vec2 qp = Sub(q.from, p.from);
  const double t = Cross(qp, s) / denom;
  const double u = Cross(qp, r) / denom;
  if (t < -tol / rl || t > 1 + tol / rl || u < -tol / sl || u > 1 + tol / sl) return false;
  return !sharedEnd(Add(p.from, Scale(r, t)));
}

bool SameClosing(const Closing& p, const Closing& q, double tol) {
  return (Near(p.from, q.from, tol) && Near(p.to, q.to, tol)) ||
         (Near(p.from, q.to, tol) && Near(p.to, q.from, tol));
}

}  // namespace

bool CloseOpenings(const std::vector<TRenEntities>& res, std::vector<TRenEntity>& wre,
                   double widest, OpeningsRead& read) {
  read = {};
  if (!(widest > 0) || !std::isfinite(widest) || wre.empty()) return true;
  OpeningFinder finder(res, wre, widest);
  finder.Index();
  const double tol = finder.Tolerance();

  const std::vector<Door> doors = FindDoors(wre, finder);
  for (const Door& d : doors) {
    finder.Remove(d.swing);
    finder.Remove(d.leaf);
  }

  std::vector<Closing> candidates;
  const std::vector<TRenEntity> before = wre;
  for (size_t i = 0; i < wre.size(); ++i) {
    if (EscPressed()) return false;
    const TRenEntity& e = wre[i];
    if (e.tp != kRenLine || finder.Removed(i) || !finder.Usable(i)) continue;
    const ArrangementCurve& line = finder.Curve(i);
    const double len = Length(Sub(line.b, line.a));
    for (int end = 0; end < 2; ++end) {
      const Vec2 p = end == 0 ? line.a : line.b;
      const Vec2 other = end == 0 ? line.b : line.a;
      const Vec2 d = Scale(Sub(p, other), 1.0 / len);
      const std::vector<int32_t> contacts = finder.Contacts(p, static_cast<int32_t>(i));
      const bool dangling = contacts.empty();
      if (!dangling) {
        // A jamb: the only other line at this end runs across the wall to its other face,
        // which stops there in the same direction.
        if (contacts.size() != 1 || !finder.IsElementLine(static_cast<size_t>(contacts[0]))) {
          continue;
        }
        const ArrangementCurve& jamb = finder.Curve(static_cast<size_t>(contacts[0]));
        Vec2 g;
        if (Near(jamb.a, p, tol)) {
          g = jamb.b;
        } else if (Near(jamb.b, p, tol)) {
          g = jamb.a;
        } else {
          continue;
        }
        if (Length(Sub(g, p)) > widest) continue;
        bool faceStops = false;
        for (const int32_t k : finder.Contacts(g, contacts[0])) {
          const size_t kk = static_cast<size_t>(k);
          if (kk == i || !finder.IsElementLine(kk)) continue;
          const ArrangementCurve& face = finder.Curve(kk);
          Vec2 back;
          if (Near(face.a, g, tol)) {
            back = face.b;
          } else if (Near(face.b, g, tol)) {
            back = face.a;
          } else {
            continue;
          }
          const Vec2 fd = Sub(g, back);
          const double fl = Length(fd);
          if (fl > 0 && std::fabs(Cross(fd, d)) <= 1e-9 * fl && Dot(fd, d) > 0) faceStops = true;
        }
        if (!faceStops) continue;
      }
      const RayHit hit = finder.Cast(p, d, widest, static_cast<int32_t>(i));
      if (!hit.found || !(hit.t > tol)) continue;
      // A wall with a jamb goes on beyond the opening on its own straight line (the corner of
      // a narrow outline is no jamb); a dangling end goes on to the wall it stops short of,
      // meeting it square or at its end.
      if (!hit.onward && (!dangling || !(hit.square || hit.atEnd))) continue;
      Closing c;
      c.from = p;
      c.fromOriginal = end == 0 ? Vec2{e.x1, e.y1} : Vec2{e.x2, e.y2};
      c.id = e.id;
      c.length = hit.t;
      if (hit.atEnd) {
        c.to = hit.end;
        c.toExact = true;
        const TRenEntity& t = before[static_cast<size_t>(hit.curve)];
        const Vec2 ta = finder.Local(t.x1, t.y1);
        c.toOriginal = Near(ta, hit.end, 0) ? Vec2{t.x1, t.y1} : Vec2{t.x2, t.y2};
      } else {
        c.to = Add(p, Scale(d, hit.t));
      }
      candidates.push_back(c);
    }
  }

  // A door whose opening nothing else closes is closed from the hinge to the swing's free end,
  // when nothing lies across that line and something stands at its far end.
  for (const Door& door : doors) {
    const Vec2 span = Sub(door.freeEnd, door.hinge);
    const double len = Length(span);
    if (!(len > tol)) continue;
    const RayHit hit = finder.Cast(door.hinge, Scale(span, 1.0 / len), len, -1);
    if (!hit.found || std::fabs(hit.t - len) > 4 * tol) continue;
    Closing c;
    c.from = door.hinge;
    c.to = door.freeEnd;
    c.fromOriginal = {wre[door.swing].cx, wre[door.swing].cy};
    const Vec2 s = finder.Local(wre[door.swing].x1, wre[door.swing].y1);
    c.toOriginal = Near(s, door.freeEnd, 0) ? Vec2{wre[door.swing].x1, wre[door.swing].y1}
                                            : Vec2{wre[door.swing].x2, wre[door.swing].y2};
    c.toExact = true;
    c.length = len;
    c.id = wre[door.leaf].id;
    candidates.push_back(c);
  }

  // The shorter closing wins wherever two would cross.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Closing& a, const Closing& b) { return a.length < b.length; });
  std::vector<Closing> taken;
  for (const Closing& c : candidates) {
    if (EscPressed()) return false;
    bool keep = true;
    for (const Closing& t : taken) {
      if (SameClosing(c, t, tol) || SegmentsConflict(c, t, tol)) {
        keep = false;
        break;
      }
    }
    if (keep) taken.push_back(c);
  }

  // The element list without the doors, then the closings.
  std::vector<TRenEntity> kept;
  kept.reserve(wre.size() + taken.size());
  for (size_t i = 0; i < wre.size(); ++i) {
    if (!finder.Removed(i)) kept.push_back(wre[i]);
  }
  // Two closings that meet head on at a line crossing the opening (a furniture line across a
  // door) are one line across it. A closing that ends inside a line or an arc runs on past it
  // by a hair, so that the faces find the crossing however the far-off coordinates round; the
  // hair hangs free and goes.
  const double hair = std::max(1e-7 * widest, 64 * tol);
  std::vector<bool> joined(taken.size(), false);
  int32_t lines = 0;
  for (size_t k = 0; k < taken.size(); ++k) {
    if (joined[k]) continue;
    const Closing& c = taken[k];
    TRenEntity line;
    line.id = c.id;
    line.tp = kRenLine;
    line.x1 = c.fromOriginal.x;
    line.y1 = c.fromOriginal.y;
    if (c.toExact) {
      line.x2 = c.toOriginal.x;
      line.y2 = c.toOriginal.y;
    } else {
      const Vec2 d = Scale(Sub(c.to, c.from), 1.0 / c.length);
      Vec2 to = Add(c.to, Scale(d, hair));
      Vec2 toOriginal{c.fromOriginal.x + (to.x - c.from.x), c.fromOriginal.y + (to.y - c.from.y)};
      for (size_t m = k + 1; m < taken.size(); ++m) {
        const Closing& o = taken[m];
        if (joined[m] || o.toExact || !Near(o.to, c.to, 4 * tol)) continue;
        const Vec2 od = Sub(o.to, o.from);
        if (std::fabs(Cross(od, d)) > 1e-9 * o.length || !(Dot(od, d) < 0)) continue;
        joined[m] = true;
        toOriginal = o.fromOriginal;
        break;
      }
      line.x2 = toOriginal.x;
      line.y2 = toOriginal.y;
    }
    kept.push_back(line);
    ++lines;
  }
  wre = std::move(kept);
  read.openingsClosed = lines;
  read.doorsRead = static_cast<int32_t>(doors.size());
  return true;
}

}  // namespace qz58

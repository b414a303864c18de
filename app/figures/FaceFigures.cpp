#include "app/figures/FaceFigures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/figures/ChainingLoops.h"
#include "app/figures/ElementCurve.h"
#include "app/figures/FigureBoxes.h"
#include "app/figures/FigureContainment.h"
#include "geometry/Arrangement.h"
#include "geometry/DominanceTree.h"
#include "geometry/EscPressed.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

// A stretch of a face's boundary along one curve: one or more neighbouring pieces.
struct Run {
  int32_t curve;
  double u0;
  double u1;
  double span;     // how far it runs along the curve, summed over the pieces
  bool backwards;  // against the curve's direction
  Vec2 from;
  Vec2 to;
};

struct Numbered {
  TRenEntity element;
  int32_t number;
  bool reversed;  // runs against the element's own direction
};

std::vector<Run> RunsOf(const ArrangementFace& face) {
  // Start where the curve changes, so that no run is cut in two by the face's start.
  size_t start = 0;
  while (start < face.size() &&
         face[start].curve == face[(start + face.size() - 1) % face.size()].curve) {
    ++start;
  }
  if (start == face.size()) start = 0;
  std::vector<Run> runs;
  for (size_t k = 0; k < face.size(); ++k) {
    const ArrangementPiece& p = face[(start + k) % face.size()];
    const double span = std::fabs(p.u1 - p.u0);
    if (!runs.empty() && runs.back().curve == p.curve) {
      Run& r = runs.back();
      r.u1 = p.u1;
      r.span += span;
      r.to = p.to;
      continue;
    }
    runs.push_back({p.curve, p.u0, p.u1, span, p.u1 < p.u0, p.from, p.to});
  }
  return runs;
}

// The element of a piece of arc e from position lo to position hi (lo < hi) along it.
TRenEntity ArcPiece(const TRenEntity& e, const ArrangementCurve& c, double lo, double hi) {
  TRenEntity piece;
  piece.id = e.id;
  piece.tp = std::fabs(e.he - 1.0) <= kEps ? kRenArc : kRenEllipticArc;
  piece.cx = e.cx;
  piece.cy = e.cy;
  piece.cr = e.cr;
  piece.he = e.he;
  piece.ka = NormalizeDeg(e.ka);
  piece.sa = NormalizeDeg(c.sa + lo);
  piece.ea = NormalizeDeg(c.sa + hi);
  return piece;
}

void SetEnds(TRenEntity& e, Vec2 from, Vec2 to) {
  e.x1 = from.x;
  e.y1 = from.y;
  e.x2 = to.x;
  e.y2 = to.y;
}

void Reverse(TRenEntity& e) {
  ExchangeDouble(e.x1, e.x2);
  ExchangeDouble(e.y1, e.y2);
}

class FaceConverter {
 public:
  FaceConverter(const std::vector<TRenEntities>& closed, const std::vector<TRenEntity>& wre)
      : closed_(closed), wre_(wre) {
    for (const TRenEntities& f : closed) curves_.push_back(CurveOf(f.re.front()));
    for (const TRenEntity& e : wre) curves_.push_back(CurveOf(e));
  }

  const std::vector<ArrangementCurve>& Curves() const { return curves_; }

  const TRenEntity& ElementOf(int32_t curve) const {
    const auto m = static_cast<int32_t>(closed_.size());
    return curve < m ? closed_[static_cast<size_t>(curve)].re.front()
                     : wre_[static_cast<size_t>(curve - m)];
  }

  bool IsClosedFigure(int32_t curve) const { return curve < static_cast<int32_t>(closed_.size()); }

  // The face's elements, or only the index of the closed figure that is the whole face.
  std::vector<Numbered> Elements(const ArrangementFace& face, int32_t& wholeClosed) const {
    wholeClosed = -1;
    const std::vector<Run> runs = RunsOf(face);
    std::vector<Numbered> out;
    for (const Run& r : runs) {
      const TRenEntity& e = ElementOf(r.curve);
      const ArrangementCurve& c = curves_[static_cast<size_t>(r.curve)];
      const bool reversed = r.backwards;
      // Positions along a closed curve may have passed its start; the run's own end is
      // measured from where it began.
      const double end = reversed ? r.u0 - r.span : r.u0 + r.span;
      const bool whole = r.span >= c.End() * (1 - 1e-12);
      if (c.Closed() && whole) {
        if (runs.size() == 1 && IsClosedFigure(r.curve)) {
          wholeClosed = r.curve;
          return {};
        }
        // A whole circle on a longer boundary (touching it at one point): two halves.
        const double mid = 0.5 * (r.u0 + end);
        const Vec2 half = c.PointAt(mid);
        AddArcRun(out, r.curve, e, c, r.u0, mid, r.from, half);
        AddArcRun(out, r.curve, e, c, mid, end, half, r.to);
        continue;
      }
      if (whole) {
        TRenEntity copy = e;
        if (reversed) Reverse(copy);
        out.push_back({copy, r.curve, reversed});
        continue;
      }
      if (c.segment) {
        TRenEntity piece;
        piece.id = e.id;
        piece.tp = kRenLine;
        SetEnds(piece, r.from, r.to);
        out.push_back({piece, r.curve, reversed});
        continue;
      }
      AddArcRun(out, r.curve, e, c, r.u0, end, r.from, r.to);
    }
    return out;
  }

 private:
  static void AddArcRun(std::vector<Numbered>& out, int32_t curve, const TRenEntity& e,
                        const ArrangementCurve& c, double u0, double u1, Vec2 from, Vec2 to) {
    TRenEntity piece = ArcPiece(e, c, std::min(u0, u1), std::max(u0, u1));
    SetEnds(piece, from, to);
    out.push_back({piece, curve, u1 < u0});
  }

  const std::vector<TRenEntities>& closed_;
  const std::vector<TRenEntity>& wre_;
  std::vector<ArrangementCurve> curves_;
};

// The face starts with its lowest-numbered element, running in that element's own direction.
void StartAtLowest(std::vector<Numbered>& elements) {
  auto lowest = [&] {
    return std::min_element(
        elements.begin(), elements.end(),
        [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
  };
  if (lowest()->reversed) {
    std::reverse(elements.begin(), elements.end());
    for (Numbered& n : elements) {
      Reverse(n.element);
      n.reversed = !n.reversed;
    }
  }
  std::rotate(elements.begin(), lowest(), elements.end());
}

struct Found {
  std::vector<int32_t> numbers;  // ascending
  TRenEntities figure;
  bool boxed;
  std::vector<TRenEntities> holes;
};

bool SamePoint(Vec2 a, Vec2 b) {
  return a.x == b.x && a.y == b.y;
}

// The loops of a face's boundary that pass no point twice (the boundary's points are the
// arrangement's shared points, so one point is always the same pair of numbers).
std::vector<ArrangementFace> SimpleLoops(const ArrangementFace& face) {
  const auto loops = SplitAtRevisitedPoints<ArrangementPiece, Vec2>(
      face, [](const ArrangementPiece& p) { return p.from; },
      [](const ArrangementPiece& p) { return p.to; }, SamePoint);
  std::vector<ArrangementFace> out;
  out.reserve(loops.size());
  for (const std::vector<size_t>& loop : loops) {
    ArrangementFace part;
    part.reserve(loop.size());
    for (size_t k : loop) part.push_back(face[k]);
    out.push_back(std::move(part));
  }
  return out;
}

// Twice the signed area of a figure's polygon (counter-clockwise positive), measured from its
// first corner so that far-off figures keep their digits.
double TwiceSignedArea(const FigureRing& ring) {
  if (ring.corners.size() < 3) return 0;
  const Vec2 o = ring.corners.front();
  double twice = 0;
  for (size_t k = 0, prev = ring.corners.size() - 1; k < ring.corners.size(); prev = k++) {
    const Vec2 a{ring.corners[prev].x - o.x, ring.corners[prev].y - o.y};
    const Vec2 b{ring.corners[k].x - o.x, ring.corners[k].y - o.y};
    twice += a.x * b.y - a.y * b.x;
  }
  return twice;
}

// One loop of a boundary as a figure: its elements, or the closed figure that is the loop
// whole. Empty when the loop has no elements.
struct LoopFigure {
  TRenEntities figure;
  std::vector<Numbered> elements;
  int32_t wholeClosed = -1;
  double twiceArea = 0;
};

LoopFigure MakeLoopFigure(const FaceConverter& converter, const std::vector<TRenEntities>& res,
                          const ArrangementFace& loop) {
  LoopFigure out;
  out.elements = converter.Elements(loop, out.wholeClosed);
  if (out.wholeClosed >= 0) {
    out.figure = res[static_cast<size_t>(out.wholeClosed)];
  } else {
    for (const Numbered& n : out.elements) out.figure.re.push_back(n.element);
    out.figure.n = static_cast<int32_t>(out.figure.re.size());
  }
  out.figure.io = -1;
  if (out.figure.n > 0) out.twiceArea = TwiceSignedArea(MakeFigureRing(out.figure));
  return out;
}

bool Boxed(TRenEntities& figure) {
  std::vector<TRenEntities> one(1);
  one.front() = std::move(figure);
  const bool done = ChainedFigureBoxes(one, 0);
  figure = std::move(one.front());
  return done;
}

// The faces that may hold an island, to find the smallest one that does without trying every
// face for every island. A face's box holds an island's box when minx, miny, −maxx and −maxy of
// the face are each at most the island's: a dominance question in four dimensions, answered by
// a DominanceTree over the faces' four numbers, ranked by area (then by their own order).
class SmallestHolderIndex {
 public:
  SmallestHolderIndex(const std::vector<TRenEntities>& faces, const std::vector<double>& areas)
      : faceOfRank_(RankedFaces(faces, areas)), tree_(Entries(faces, faceOfRank_)) {}

  // The face of the lowest rank whose box holds `inner`'s and for which accept(face) holds, or
  // -1. `accept` is asked only while its face could still be the answer.
  template <typename Accept>
  int32_t Smallest(const TRenEntities& inner, Accept&& accept) const {
    const int32_t rank = tree_.LowestBelow<false, false>(
        HolderKey(inner), [] { return false; },
        [&](int32_t r) { return accept(faceOfRank_[static_cast<size_t>(r)]); });
    return rank < 0 ? -1 : faceOfRank_[static_cast<size_t>(rank)];
  }

 private:
  static DominanceTree::Key HolderKey(const TRenEntities& f) {
    return {f.minx, f.miny, -f.maxx, -f.maxy};
  }

  // The faces by area, then by their own order; a face with a box or an area that is not a
  // number holds nothing (comparisons fail) and is left out.
  static std::vector<int32_t> RankedFaces(const std::vector<TRenEntities>& faces,
                                          const std::vector<double>& areas) {
    std::vector<int32_t> order;
    for (size_t k = 0; k < faces.size(); ++k) {
      const DominanceTree::Key key = HolderKey(faces[k]);
      if (std::isnan(areas[k]) ||
          std::any_of(key.begin(), key.end(), [](double v) { return std::isnan(v); })) {
        continue;
      }
      order.push_back(static_cast<int32_t>(k));
    }
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      return areas[static_cast<size_t>(a)] < areas[static_cast<size_t>(b)];
    });
    return order;
  }

  static std::vector<DominanceTree::Entry> Entries(const std::vector<TRenEntities>& faces,
                                                   const std::vector<int32_t>& faceOfRank) {
    std::vector<DominanceTree::Entry> entries;
    entries.reserve(faceOfRank.size());
    for (size_t r = 0; r < faceOfRank.size(); ++r) {
      entries.push_back({HolderKey(faces[static_cast<size_t>(faceOfRank[r])]),
                         static_cast<int32_t>(r)});
    }
    return entries;
  }

  std::vector<int32_t> faceOfRank_;
  DominanceTree tree_;
};

}  // namespace

bool FaceFigures(std::vector<TRenEntities>& res, const std::vector<TRenEntity>& wre,
                 std::vector<std::vector<TRenEntities>>& holes) {
  const FaceConverter converter(res, wre);
  std::vector<ArrangementFace> faces;
  std::vector<ArrangementFace> outlines;
  if (!FindBoundedFaces(converter.Curves(), kEps, faces, outlines)) return false;

  std::vector<Found> found;
  found.reserve(faces.size());
  for (const ArrangementFace& face : faces) {
    if (EscPressed()) return false;
    // A boundary that passes a point twice is split there: the loop that runs round the face
    // counter-clockwise is its outline, the loops that run the other way enclose islands
    // touching it (holes), and loops that enclose nothing (a stub walked out and back) go.
    std::vector<LoopFigure> loops;
    for (const ArrangementFace& part : SimpleLoops(face)) {
      LoopFigure loop = MakeLoopFigure(converter, res, part);
      if (loop.figure.n > 0) loops.push_back(std::move(loop));
    }
    if (loops.empty()) continue;
    size_t outer = 0;
    for (size_t k = 1; k < loops.size(); ++k) {
      if (loops[k].twiceArea > loops[outer].twiceArea) outer = k;
    }
    Found f;
    LoopFigure& o = loops[outer];
    if (o.wholeClosed >= 0) {
      f.numbers = {o.wholeClosed};
      f.figure = std::move(o.figure);
      f.boxed = true;
    } else {
      StartAtLowest(o.elements);
      for (const Numbered& n : o.elements) {
        f.figure.re.push_back(n.element);
        f.numbers.push_back(n.number);
      }
      std::sort(f.numbers.begin(), f.numbers.end());
      f.figure.n = static_cast<int32_t>(f.figure.re.size());
      f.boxed = false;
    }
    f.figure.io = -1;
    for (size_t k = 0; k < loops.size(); ++k) {
      if (k == outer || !(loops[k].twiceArea < 0)) continue;
      if (loops[k].wholeClosed < 0 && !Boxed(loops[k].figure)) return false;
      f.holes.push_back(std::move(loops[k].figure));
    }
    found.push_back(std::move(f));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.numbers < b.numbers; });

  std::vector<TRenEntities> figures;
  figures.reserve(found.size());
  holes.clear();
  holes.reserve(found.size());
  std::vector<FigureRing> rings;
  std::vector<double> areas;
  for (Found& f : found) {
    if (!f.boxed && !Boxed(f.figure)) return false;
    rings.push_back(MakeFigureRing(f.figure));
    areas.push_back(std::fabs(TwiceSignedArea(rings.back())));
    figures.push_back(std::move(f.figure));
    holes.push_back(std::move(f.holes));
  }

  // Every group of pieces that stands free inside a face (a column, the inner line of a double
  // wall, a room drawn inside a larger outline) is an island of the smallest face around it
  // (of equal areas, the first).
  const SmallestHolderIndex holders(figures, areas);
  for (const ArrangementFace& outline : outlines) {
    for (const ArrangementFace& part : SimpleLoops(outline)) {
      if (EscPressed()) return false;
      LoopFigure island = MakeLoopFigure(converter, res, part);
      if (island.figure.n == 0 || !(island.twiceArea > 0)) continue;
      if (island.wholeClosed < 0 && !Boxed(island.figure)) return false;
      const FigureRing ring = MakeFigureRing(island.figure);
      // A face whose outline is the island's own loop (a room standing alone) has its area
      // and lies on it everywhere; rounding of the edges' middles must not make it hold itself.
      const double least = island.twiceArea * (1 + 1e-9);
      const int32_t holder = holders.Smallest(island.figure, [&](int32_t k) {
        const auto f = static_cast<size_t>(k);
        return areas[f] > least && RingLiesInside(ring, rings[f]);
      });
      if (holder >= 0) holes[static_cast<size_t>(holder)].push_back(std::move(island.figure));
    }
  }
  res = std::move(figures);
  return true;
}

bool FaceFigures(std::vector<TRenEntities>& res, const std::vector<TRenEntity>& wre) {
  std::vector<std::vector<TRenEntities>> holes;
  return FaceFigures(res, wre, holes);
}

}  // namespace qz58

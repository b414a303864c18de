#include "app/FaceFigures.h"

#include <algorithm>
#include <cmath>

#include "app/FigureBoxes.h"
#include "geometry/Arrangement.h"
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

ArrangementCurve CurveOf(const TRenEntity& e) {
  ArrangementCurve c;
  if (e.tp == kRenLine) {
    c.segment = true;
    c.a = {e.x1, e.y1};
    c.b = {e.x2, e.y2};
    return c;
  }
  c.segment = false;
  c.c = {e.cx, e.cy};
  c.r = e.cr;
  c.he = e.he;
  c.ka = e.ka;
  if (e.tp == kRenCircle || e.tp == kRenFullEllipse) {
    c.sa = 0;
    c.sweep = 360;
  } else {
    c.sa = e.sa;
    c.sweep = NormalizeDeg(e.ea - e.sa);
  }
  return c;
}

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
};

}  // namespace

bool FaceFigures(std::vector<TRenEntities>& res, const std::vector<TRenEntity>& wre) {
  const FaceConverter converter(res, wre);
  std::vector<ArrangementFace> faces;
  if (!FindBoundedFaces(converter.Curves(), kEps, faces)) return false;

  std::vector<Found> found;
  found.reserve(faces.size());
  for (const ArrangementFace& face : faces) {
    if (EscPressed()) return false;
    int32_t wholeClosed = -1;
    std::vector<Numbered> elements = converter.Elements(face, wholeClosed);
    Found f;
    if (wholeClosed >= 0) {
      f.numbers = {wholeClosed};
      f.figure = res[static_cast<size_t>(wholeClosed)];
      f.boxed = true;
    } else {
      if (elements.empty()) continue;
      StartAtLowest(elements);
      for (const Numbered& n : elements) {
        f.figure.re.push_back(n.element);
        f.numbers.push_back(n.number);
      }
      std::sort(f.numbers.begin(), f.numbers.end());
      f.figure.n = static_cast<int32_t>(f.figure.re.size());
      f.boxed = false;
    }
    f.figure.io = -1;
    found.push_back(std::move(f));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.numbers < b.numbers; });

  std::vector<TRenEntities> figures;
  figures.reserve(found.size());
  for (Found& f : found) {
    if (!f.boxed) {
      std::vector<TRenEntities> one(1);
      one.front() = std::move(f.figure);
      if (!ChainedFigureBoxes(one, 0)) return false;
      f.figure = std::move(one.front());
    }
    figures.push_back(std::move(f.figure));
  }
  res = std::move(figures);
  return true;
}

}  // namespace qz58

/*
 * Turns the selected drawing entities into the figure mode's inputs. Each entity is first filtered
 * by its attributes, then scaled by the conversion factor of its layer group and dropped if any
 * resulting number is not finite. Circles and arcs whose start and end angles agree
 * (SameDirectionDeg) each become a one-element figure with its box. Lines and the other arcs
 * become elements in `wre`, with their source attributes pushed in step into `sourceAttrs`. Esc is
 * polled once per entity, and a stop leaves everything appended so far in place.
 */
#include "app/figures/FigureElements.h"

#include <algorithm>
#include <cmath>

#include "app/figures/FigureBoxes.h"
#include "app/figures/ToleranceScale.h"
#include "geometry/EscPressed.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

constexpr int32_t kAttrZ1 = 1;
constexpr int32_t kAttrZ3 = 4;
constexpr int32_t kExcludedColour = 9;
constexpr int32_t kExcludedLineType = 9;

bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Numbers that overflowed in the exchange file or in the conversion to the common scale would
// spread infinities through every later phase; such an entity is left out like an unusable
// one.
bool FiniteElement(const TRenEntity& e) {
  return AllFinite({e.x1, e.y1, e.x2, e.y2, e.cx, e.cy, e.cr, e.he, e.sa, e.ea, e.ka});
}

// Angles reach NormalizeDeg, which must not see an infinity or a NaN.
bool FiniteArc(const TJwwEntArc& a) {
  return AllFinite({a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka});
}

// A circle or arc element with its centre and radius in the common scale.
TRenEntity ScaledRound(const TJGdata& JG, int32_t id, int32_t tp, const TJwwEntAttr& att, double cx,
                       double cy, double cr) {
  // One factor, taken from the entity's layer group, scales the centre and the radius alike. The
  // other fields are left for the callers to set.
  const double f = ConversionFactor(JG, att.LGrp);
  TRenEntity e;
  e.id = id;
  e.tp = tp;
  e.cx = f * cx;
  e.cy = f * cy;
  e.cr = f * cr;
  return e;
}

TRenEntities OneElementFigure(const TRenEntity& e) {
  TRenEntities figure;
  figure.n = 1;
  figure.re.assign(1, e);
  return figure;
}

}  // namespace

bool IsUsableEntity(const TJwwEntAttr& att) {
  return (att.Attr & kAttrZ1) == 0 && (att.Attr & kAttrZ3) == 0 && att.Col != kExcludedColour &&
         att.Ltp != kExcludedLineType;
}

bool AddOneEntityFigures(const TJGdata& JG, std::vector<TRenEntities>& res) {
  for (int32_t i = 0; i < JG.EntCircN; ++i) {
    // Returning false here keeps the figures already pushed to `res`.
    if (EscPressed()) return false;
    const TJwwEntCircle& c = JG.EntCirc[static_cast<size_t>(i)];
    if (!IsUsableEntity(c.att)) continue;
    // The id is the index within the circle array only. Arcs reuse ids from their own array, so an
    // id alone does not say which array it came from.
    TRenEntity e = ScaledRound(JG, i, kRenCircle, c.att, c.cx, c.cy, c.cr);
    e.he = 1;
    e.sa = 0;
    e.ea = 360;
    // Checked after scaling, because finite source numbers multiplied by the factor can still
    // overflow.
    if (!FiniteElement(e)) continue;
    TRenEntities figure = OneElementFigure(e);
    figure.minx = e.cx - e.cr;
    figure.miny = e.cy - e.cr;
    figure.maxx = e.cx + e.cr;
    figure.maxy = e.cy + e.cr;
    res.push_back(std::move(figure));
  }
  for (int32_t i = 0; i < JG.EntArcN; ++i) {
    if (EscPressed()) return false;
    const TJwwEntArc& a = JG.EntArc[static_cast<size_t>(i)];
    // This test and its negation at the open-arc loop send each usable, finite arc to exactly one
    // of the two outputs.
    if (!IsUsableEntity(a.att) || !FiniteArc(a) || !SameDirectionDeg(a.sa, a.ea)) continue;
    TRenEntity e = ScaledRound(JG, i, kRenFullEllipse, a.att, a.cx, a.cy, a.cr);
    e.he = a.he;
    // The source angles are replaced by a whole turn, so the figure is a closed ellipse whatever
    // angle it started at.
    e.sa = 0;
    e.ea = 360;
    e.ka = a.ka;
    if (!FiniteElement(e)) continue;
    TRenEntities figure = OneElementFigure(e);
    // A tilted ellipse's box is not centre plus or minus radius, so it is measured from points on
    // the curve.
    FullEllipseBox(figure);
    res.push_back(std::move(figure));
  }
  return true;
}

bool CollectElements(const TJGdata& JG, std::vector<TRenEntity>& wre,
                     std::vector<TJwwEntAttr>& sourceAttrs) {
  // At most every line and arc: the arrays are not copied as they grow.
  const size_t most = wre.size() + static_cast<size_t>(std::max(JG.EntLineN, 0)) +
                      static_cast<size_t>(std::max(JG.EntArcN, 0));
  wre.reserve(most);
  // Reserving does not change `wre.size()`, so the difference here is the line count plus the arc
  // count. Negative counts are clamped to zero.
  sourceAttrs.reserve(sourceAttrs.size() + (most - wre.size()));
  for (int32_t i = 0; i < JG.EntLineN; ++i) {
    if (EscPressed()) return false;
    const TJwwEntLine& l = JG.EntLine[static_cast<size_t>(i)];
    if (!IsUsableEntity(l.att)) continue;
    const double f = ConversionFactor(JG, l.att.LGrp);
    TRenEntity e;
    e.id = i;
    e.tp = kRenLine;
    e.x1 = f * l.x1;
    e.y1 = f * l.y1;
    e.x2 = f * l.x2;
    e.y2 = f * l.y2;
    if (!FiniteElement(e)) continue;
    wre.push_back(e);
    sourceAttrs.push_back(l.att);
  }
  for (int32_t i = 0; i < JG.EntArcN; ++i) {
    if (EscPressed()) return false;
    const TJwwEntArc& a = JG.EntArc[static_cast<size_t>(i)];
    if (!IsUsableEntity(a.att) || !FiniteArc(a) || SameDirectionDeg(a.sa, a.ea)) continue;
    // An arc counts as circular when `he` is within kEps of 1.
    const int32_t tp = std::fabs(a.he - 1.0) <= kEps ? kRenArc : kRenEllipticArc;
    TRenEntity e = ScaledRound(JG, i, tp, a.att, a.cx, a.cy, a.cr);
    e.he = a.he;
    const EllipseTilt tilt = EllipseTiltDeg(a.ka);
    // The end points come from the raw source angles and the scaled centre. This puts (x1, y1) at
    // the start angle and (x2, y2) at the end angle before the angles are normalised.
    EllipsePointTiltedDeg(e.x1, e.y1, e.cx, e.cy, e.cr, a.he, tilt, a.sa);
    EllipsePointTiltedDeg(e.x2, e.y2, e.cx, e.cy, e.cr, a.he, tilt, a.ea);
    e.sa = NormalizeDeg(a.sa);
    e.ea = NormalizeDeg(a.ea);
    e.ka = NormalizeDeg(a.ka);
    if (!FiniteElement(e)) continue;
    // The two pushes stay paired, so index k of `wre` and of `sourceAttrs` refers to the same
    // entity, provided the two lists were aligned on entry.
    wre.push_back(e);
    sourceAttrs.push_back(a.att);
  }
  return true;
}

}  // namespace qz58

#include "app/output/ResultDrawing.h"

#include <cmath>
#include <vector>

#include "app/output/AreaSchedule.h"
#include "app/output/AreaTables.h"
#include "geometry/Division.h"
#include "geometry/EscPressed.h"
#include "geometry/Outline.h"
#include "geometry/Primitives.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// Mark codes the host draws: a small point for a triangle's centroid, a larger one for the
// polygon's.
constexpr int32_t kTriangleCentroidMark = -4;
constexpr int32_t kPolygonCentroidMark = -6;

bool Finite(double v) {
  return std::isfinite(v);
}

bool FiniteTriangle(const T3pField& t) {
  return Finite(t.x1) && Finite(t.y1) && Finite(t.x2) && Finite(t.y2) && Finite(t.x3) &&
         Finite(t.y3);
}

bool FiniteSegment(const T2pField& s) {
  return Finite(s.x1) && Finite(s.y1) && Finite(s.x2) && Finite(s.y2);
}

struct Centroid {
  double x = 0;
  double y = 0;
};

// Everything the sequence writes is computed first, so that a value that overflowed stops
// the sequence before its first line rather than in the middle.
struct PreparedResult {
  std::vector<Centroid> triangleCentroids;
  double gx = 0;
  double gy = 0;
  double area = 0;
  double tx = 0;  // where the area text goes
  double ty = 0;
};

bool Prepare(const ResultGeometry& g, PreparedResult& out) {
  for (const T3pField& t : g.triangles) {
    if (!FiniteTriangle(t)) return false;
  }
  for (const T2pField& s : g.divisionLines) {
    if (!FiniteSegment(s)) return false;
  }
  if (g.drawOutline) {
    for (const T2pField& s : g.outline) {
      if (!FiniteSegment(s)) return false;
    }
  }
  out.triangleCentroids.reserve(g.triangles.size());
  // A degenerate triangle leaves the centroid as it was: it is marked where the one before
  // it was (at the origin when it is the first), as TrianglesCentroid counts it.
  Centroid c;
  for (const T3pField& t : g.triangles) {
    double a = 0;
    TriangleCentroid(c.x, c.y, a, t.x1, t.y1, t.x2, t.y2, t.x3, t.y3);
    if (!Finite(c.x) || !Finite(c.y)) return false;
    out.triangleCentroids.push_back(c);
  }
  const std::vector<T3pField> tris(g.triangles.begin(), g.triangles.end());
  TrianglesCentroid(static_cast<int32_t>(tris.size()), tris, out.gx, out.gy, out.area);
  if (g.areaCentroid) {
    out.gx = g.areaCentroid->gx;
    out.gy = g.areaCentroid->gy;
    out.area = g.areaCentroid->area;
  }
  out.tx = out.gx;
  out.ty = out.gy;
  if (g.region && !PointLiesInside(*g.region, {out.gx, out.gy})) {
    const PolygonPole pole = FindPolygonPole(*g.region, 0);
    if (pole.distance > 0 && Finite(pole.at.x) && Finite(pole.at.y)) {
      out.tx = pole.at.x;
      out.ty = pole.at.y;
    }
  }
  return Finite(out.gx) && Finite(out.gy) && Finite(out.area) && Finite(out.area / 1000000.0);
}

// Polls the key only when the caller asked for it.
bool Stop(EscPolling esc) {
  return esc == EscPolling::On && EscPressed();
}

}  // namespace

std::u16string AreaLabel(double area, int32_t unt1) {
  if (unt1 == 0) return DoubleToFixedText(4, area) + u"mm^u2";
  return DoubleToFixedText(4, area / 1000000.0) + u"ｍ^u2";
}

DrawOutcome DrawResultSequence(TJGdata& JG, const TSettingsFields& s, const ResultGeometry& g,
                               EscPolling esc) {
  PreparedResult r;
  if (!Prepare(g, r)) return DrawOutcome::NotFinite;

  // A. Solid fill.
  if (s.chk3) {
    JG.S_SCol(s.scol);
    for (const T3pField& t : g.triangles) {
      if (Stop(esc)) return DrawOutcome::Stopped;
      JG.S_Solid3(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3);
    }
  }
  if (Stop(esc)) return DrawOutcome::Stopped;

  // B. Outline (indicated-point mode only).
  if (g.drawOutline) {
    JG.S_Col(s.col1, kProgramNumbers);
    JG.S_Ltp(s.ltp1, kProgramNumbers);
    JG.S_Wid(s.wid1);
    for (const T2pField& e : g.outline) JG.S_Line(e.x1, e.y1, e.x2, e.y2);
  }

  // C. Division lines.
  if (!s.chk1) {
    JG.S_Col(s.col2, kProgramNumbers);
    JG.S_Ltp(s.ltp2, kProgramNumbers);
    JG.S_Wid(s.wid2);
    for (const T2pField& e : g.divisionLines) {
      if (Stop(esc)) return DrawOutcome::Stopped;
      JG.S_Line(e.x1, e.y1, e.x2, e.y2);
    }
  }
  if (Stop(esc)) return DrawOutcome::Stopped;

  // D. Centroid of every triangle.
  if (!s.chk2) {
    JG.S_PCol(s.col2, kProgramNumbers);
    JG.S_Wid(s.wid2);
    for (const Centroid& c : r.triangleCentroids) {
      if (Stop(esc)) return DrawOutcome::Stopped;
      JG.S_Mark(c.x, c.y, 1.0, 0.0, kTriangleCentroidMark);
    }
  }
  if (Stop(esc)) return DrawOutcome::Stopped;

  // E. Centroid of the polygon.
  JG.S_PCol(s.col1, kProgramNumbers);
  JG.S_Wid(s.wid1);
  JG.S_Mark(r.gx, r.gy, 1.0, 0.0, kPolygonCentroidMark);

  // F. The host's current text settings.
  JG.S_Font(JG.CurFont);
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, kHostNumbers);
  JG.S_Mbs(0);

  // G. The area at the centroid (or the visual centre, see ResultGeometry), along the x axis.
  JG.S_Text(0, r.tx, r.ty, 1.0, 0.0, AreaLabel(r.area, s.unt1));
  if (s.areaSchedule) {
    NoteScheduledResult(JG, g.triangles, r.area, r.tx, r.ty, AreaLabel(r.area, s.unt1));
  }
  if (s.triangleTable != kNoAreaTable) {
    NoteTabledResult(JG, r.tx, r.ty, AreaLabel(r.area, s.unt1), s.areaSchedule);
  }
  return DrawOutcome::Drawn;
}

}  // namespace qz58

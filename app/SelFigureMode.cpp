// The selected-figure mode: the selected lines, circles and arcs become closed figures, and
// every figure that lies inside no other is measured and drawn.
#include <cmath>

#include "app/ChainTolerance.h"
#include "app/Chaining.h"
#include "app/ExactCurveArea.h"
#include "app/FaceFigures.h"
#include "app/FigureBoxes.h"
#include "app/FigureElements.h"
#include "app/Form1.h"
#include "app/OpenChains.h"
#include "app/ResultDrawing.h"
#include "app/ToleranceScale.h"
#include "app/TriangleTable.h"
#include "geometry/Division.h"
#include "geometry/EscPressed.h"
#include "geometry/Outline.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

constexpr char16_t kNothingSelected[] = u"図形を選択して下さい。";
constexpr char16_t kNoClosedFigure[] = u"閉図形を選択して下さい。";
constexpr char16_t kEscStop[] = u"[ESC]キーを押しましたので中断します。";

// After the results, one comment per reason a selected figure was not measured, with the count.
std::u16string DroppedComment(const char16_t* what, int32_t count) {
  return what + IntToText(count) + u" 個は計算しませんでした。";
}
constexpr char16_t kSelfCrossingFigures[] = u"自己交差する図形 ";
constexpr char16_t kDegenerateFigures[] = u"面積のない図形 ";
constexpr char16_t kOpenFigures[] = u"閉じていない図形 ";

// Open ends closer than this to another open end (1 mm on paper, in element coordinates: the
// coordinates of every layer group divided by its scale) are marked as gaps.
constexpr double kGapReach = 1.0;
// The gap marks' code: a mark of its own, apart from the triangles' (-4) and the figures'
// centroids (-6).
constexpr int32_t kGapMarkCode = -5;

std::u16string GapComment(double gap) {
  return u"隙間のある端点に印を付けました。最小の隙間は " + DoubleToFixedText(4, gap) + u" です。";
}

// A mark at every open end of a gap, in the centroids' point colour, in output coordinates.
void DrawGapMarks(TJGdata& JG, int32_t col1, const OpenChains& open, double scale) {
  if (open.gapEnds.empty()) return;
  JG.S_PCol(col1, 1);
  for (const GapEnd& end : open.gapEnds) {
    JG.S_Mark(end.x * scale, end.y * scale, 1.0, 0.0, kGapMarkCode);
  }
}

constexpr int32_t kSelfCrossing = 1;
constexpr int32_t kSelfCrossStopped = 2;

bool FinitePoints(const std::vector<T1paField>& pts, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const T1paField& p = pts[static_cast<size_t>(k)];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

// Corners of a figure's polygon that the chaining would take for one point (EndsAgree in
// element coordinates, the polygon's divided by the scale): each run of them becomes its first
// corner, and a last corner that agrees with the first becomes exactly the first. Far from the
// origin a figure closes with its ends a few units in the last place apart (an arc's end is
// computed, the line's written), and the outline routines, which compare within 1e-10 of the
// scale, would keep that sliver of an edge and could find it crossing its neighbours.
void JoinAgreeingCorners(std::vector<T1paField>& pts, int32_t& n, double scale) {
  auto agree = [scale](const T1paField& a, const T1paField& b) {
    return EndsAgree(a.x / scale, a.y / scale, b.x / scale, b.y / scale);
  };
  if (n < 2 || !(scale > 0)) return;
  int32_t kept = 1;
  for (int32_t k = 1; k < n; ++k) {
    const T1paField& p = pts[static_cast<size_t>(k)];
    if (agree(pts[static_cast<size_t>(kept - 1)], p)) continue;
    pts[static_cast<size_t>(kept++)] = p;
  }
  // The closing corner was dropped into its predecessor, or still stands apart from the first.
  if (kept >= 2 && agree(pts[static_cast<size_t>(kept - 1)], pts[0])) {
    pts[static_cast<size_t>(kept - 1)] = pts[0];
  } else if (agree(pts[static_cast<size_t>(n - 1)], pts[0])) {
    pts[static_cast<size_t>(kept++)] = pts[0];
  }
  n = kept;
}

}  // namespace

void TForm1::SelFigurePolygon() {
  if (JG->EntLineN == 0 && JG->EntCircN == 0 && JG->EntArcN == 0) {
    JG->S_Comment(kNothingSelected);
    return;
  }
  const double scale = ToleranceScale(*JG);
  uncomputableFigures = 0;
  selfCrossingFigures = 0;
  degenerateFigures = 0;
  OpenChains open;

  // Every phase returns false when Esc stopped it; the run then ends with the Esc comment.
  const bool finished = [&] {
    res.clear();
    ren = 0;
    const bool oneEntityDone = AddOneEntityFigures(*JG, res);
    ren = static_cast<int32_t>(res.size());
    if (!oneEntityDone) return false;
    const int32_t oneEntityFigures = ren;

    wre.clear();
    std::vector<TJwwEntAttr> sourceAttrs;
    const bool elementsDone = CollectElements(*JG, wre, sourceAttrs);
    wrn = static_cast<int32_t>(wre.size());
    if (!elementsDone) return false;

    if (figureFinding == FigureFinding::Faces) {
      // The faces replace the chained and the one-entity figures, boxes included; every
      // piece lies on some face's boundary or was pruned, so there are no open chains.
      const bool facesDone = FaceFigures(res, wre);
      ren = static_cast<int32_t>(res.size());
      wre = {};
      wrn = 0;
      if (!facesDone) return false;
    } else {
      const bool chainingDone = ChainElements(wre, sourceAttrs, res);
      ren = static_cast<int32_t>(res.size());
      const bool openDone = chainingDone && FindOpenChains(wre, gapMarks ? kGapReach : 0.0, open);
      wre = {};
      wrn = 0;
      if (!openDone) return false;
      if (!ChainedFigureBoxes(res, oneEntityFigures)) return false;
    }
    if (ren == 0) {
      res = {};
      DrawGapMarks(*JG, col1, open, scale);
      if (!open.gapEnds.empty()) JG->S_Comment(GapComment(open.smallestGap * scale));
      JG->S_Comment(kNoClosedFigure);
      return true;
    }
    if (!NestFigures(res)) return false;

    const bool figuresDone = ComputeOuterFigures(scale);
    res = {};
    ren = 0;
    if (!figuresDone) return false;

    DrawGapMarks(*JG, col1, open, scale);
    // The other figures are drawn; one comment per reason tells the user which were not.
    if (uncomputableFigures > 0) JG->S_Comment(kNotComputableComment);
    if (selfCrossingFigures > 0) {
      JG->S_Comment(DroppedComment(kSelfCrossingFigures, selfCrossingFigures));
    }
    if (degenerateFigures > 0) JG->S_Comment(DroppedComment(kDegenerateFigures, degenerateFigures));
    if (open.chains > 0) JG->S_Comment(DroppedComment(kOpenFigures, open.chains));
    if (!open.gapEnds.empty()) JG->S_Comment(GapComment(open.smallestGap * scale));
    return true;
  }();
  if (!finished) JG->S_Comment(kEscStop);
}

bool TForm1::ComputeOuterFigures(double scale) {
  if (subtractHoles) return ComputeFiguresWithHoles(scale);
  for (int32_t j = 0; j < ren; ++j) {
    if (EscPressed()) return false;
    vtn1 = 0;
    vt1 = {};
    const TRenEntities& figure = res[static_cast<size_t>(j)];
    if (figure.io != -1) continue;
    if (!MakeFigurePolygon(figure, scale)) return false;
    std::optional<AreaCentroid> exact;
    std::vector<ArcSegmentPieces> segments;
    if (exactCurves) {
      exact = TrueAreaCentroid(figure, scale);
      if (triangleTable) segments = FigureArcSegments(figure, sep1, sep2, scale);
    }
    if (!ComputeFigure(scale, exact, segments)) return false;
  }
  return true;
}

bool TForm1::ComputeFigure(double scale, const std::optional<AreaCentroid>& areaCentroid,
                           std::span<const ArcSegmentPieces> segments) {
  // Each early return drops the figure and counts it under its reason; the arrays are released
  // in any case.
  struct Release {
    TForm1& f;
    ~Release() {
      f.vtn1 = 0;
      f.vt1 = {};
      f.vt2 = {};
      f.lt2 = {};
      f.tr = {};
    }
  } release{*this};

  if (vtn1 < 4) {
    ++degenerateFigures;
    return true;
  }
  // Finite elements can still give infinite points once scaled.
  if (!FinitePoints(vt1, vtn1)) {
    ++uncomputableFigures;
    return true;
  }
  JoinAgreeingCorners(vt1, vtn1, scale);
  vt2.assign(static_cast<size_t>(vtn1) + 10, T1paField{});
  vtn2 = SimplifyPolygon(vtn1, vt1, scale, vt2);
  vtn1 = 0;
  vt1 = {};
  if (vtn2 <= 3) {
    ++degenerateFigures;
    return true;
  }
  if (!WithinComputableExtent(vtn2, vt2)) {
    ++uncomputableFigures;
    return true;
  }

  const int32_t crossing = PolygonSelfCross(vtn2, vt2, scale, true);
  if (crossing == kSelfCrossStopped) return false;
  if (crossing == kSelfCrossing) {
    ++selfCrossingFigures;
    return true;
  }

  lt2.assign(static_cast<size_t>(vtn2), T2pField{});
  tr.assign(static_cast<size_t>(vtn2), T3pField{});
  if (!DividePolygonEx(vtn2, ltn2, trn, scale, vt2, lt2, tr, true)) return false;

  ResultGeometry geometry;
  geometry.triangles = std::span<const T3pField>(tr.data(), static_cast<size_t>(trn));
  geometry.divisionLines = std::span<const T2pField>(lt2.data(), static_cast<size_t>(ltn2));
  geometry.areaCentroid = areaCentroid;
  const DrawOutcome outcome = DrawResultSequence(*JG, *this, geometry, EscPolling::On);
  if (outcome == DrawOutcome::NotFinite) ++uncomputableFigures;
  if (outcome == DrawOutcome::Drawn && triangleTable)
    DrawTriangleTable(*JG, *this, geometry.triangles, segments);
  return outcome != DrawOutcome::Stopped;
}

}  // namespace qz58

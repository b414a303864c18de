// The selected-figure mode: the selected lines, circles and arcs become closed figures, and
// every figure that lies inside no other is measured and drawn.
#include <cmath>

#include "app/Chaining.h"
#include "app/FaceFigures.h"
#include "app/FigureBoxes.h"
#include "app/FigureElements.h"
#include "app/Form1.h"
#include "app/ResultDrawing.h"
#include "app/ToleranceScale.h"
#include "app/TriangleTable.h"
#include "geometry/Division.h"
#include "geometry/EscPressed.h"
#include "geometry/Outline.h"

namespace qz58 {

namespace {

constexpr char16_t kNothingSelected[] = u"図形を選択して下さい。";
constexpr char16_t kNoClosedFigure[] = u"閉図形を選択して下さい。";
constexpr char16_t kEscStop[] = u"[ESC]キーを押しましたので中断します。";

constexpr int32_t kSelfCrossing = 1;
constexpr int32_t kSelfCrossStopped = 2;

bool FinitePoints(const std::vector<T1paField>& pts, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const T1paField& p = pts[static_cast<size_t>(k)];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

}  // namespace

void TForm1::SelFigurePolygon() {
  if (JG->EntLineN == 0 && JG->EntCircN == 0 && JG->EntArcN == 0) {
    JG->S_Comment(kNothingSelected);
    return;
  }
  const double scale = ToleranceScale(*JG);
  uncomputableFigures = 0;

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
      // The faces replace the chained and the one-entity figures, boxes included.
      const bool facesDone = FaceFigures(res, wre);
      ren = static_cast<int32_t>(res.size());
      wre = {};
      wrn = 0;
      if (!facesDone) return false;
    } else {
      const bool chainingDone = ChainElements(wre, sourceAttrs, res);
      ren = static_cast<int32_t>(res.size());
      wre = {};
      wrn = 0;
      if (!chainingDone) return false;
      if (!ChainedFigureBoxes(res, oneEntityFigures)) return false;
    }
    if (ren == 0) {
      res = {};
      JG->S_Comment(kNoClosedFigure);
      return true;
    }
    if (!NestFigures(res)) return false;

    const bool figuresDone = ComputeOuterFigures(scale);
    res = {};
    ren = 0;
    return figuresDone;
  }();
  if (!finished) {
    JG->S_Comment(kEscStop);
  } else if (uncomputableFigures > 0) {
    // The other figures are drawn; one comment tells the user that some were not.
    JG->S_Comment(kNotComputableComment);
  }
}

bool TForm1::ComputeOuterFigures(double scale) {
  for (int32_t j = 0; j < ren; ++j) {
    if (EscPressed()) return false;
    vtn1 = 0;
    vt1 = {};
    const TRenEntities& figure = res[static_cast<size_t>(j)];
    if (figure.io != -1) continue;
    if (!MakeFigurePolygon(figure, scale)) return false;
    if (!ComputeFigure(scale)) return false;
  }
  return true;
}

bool TForm1::ComputeFigure(double scale) {
  // Each early return drops the figure without a comment; the arrays are released in any case.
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

  if (vtn1 < 4) return true;
  // Finite elements can still give infinite points once scaled.
  if (!FinitePoints(vt1, vtn1)) {
    ++uncomputableFigures;
    return true;
  }
  vt2.assign(static_cast<size_t>(vtn1) + 10, T1paField{});
  vtn2 = SimplifyPolygon(vtn1, vt1, scale, vt2);
  vtn1 = 0;
  vt1 = {};
  if (vtn2 <= 3) return true;
  if (!WithinComputableExtent(vtn2, vt2)) {
    ++uncomputableFigures;
    return true;
  }

  const int32_t crossing = PolygonSelfCross(vtn2, vt2, scale, true);
  if (crossing == kSelfCrossStopped) return false;
  if (crossing == kSelfCrossing) return true;

  lt2.assign(static_cast<size_t>(vtn2), T2pField{});
  tr.assign(static_cast<size_t>(vtn2), T3pField{});
  if (!DividePolygonEx(vtn2, ltn2, trn, scale, vt2, lt2, tr, true)) return false;

  ResultGeometry geometry;
  geometry.triangles = std::span<const T3pField>(tr.data(), static_cast<size_t>(trn));
  geometry.divisionLines = std::span<const T2pField>(lt2.data(), static_cast<size_t>(ltn2));
  const DrawOutcome outcome = DrawResultSequence(*JG, *this, geometry, EscPolling::On);
  if (outcome == DrawOutcome::NotFinite) ++uncomputableFigures;
  if (outcome == DrawOutcome::Drawn && triangleTable)
    DrawTriangleTable(*JG, *this, geometry.triangles);
  return outcome != DrawOutcome::Stopped;
}

}  // namespace qz58

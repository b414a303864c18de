// The selected-figure mode: the selected lines, circles and arcs become closed figures, and
// every figure that lies inside no other is measured and drawn.
#include <vector>

#include "app/output/AreaSchedule.h"
#include "app/output/AreaTables.h"
#include "app/figures/Chaining.h"
#include "app/run/ComputingModes.h"
#include "app/figures/FaceFigures.h"
#include "app/measure/FaceFiguresMeasure.h"
#include "app/figures/FigureBoxes.h"
#include "app/figures/FigureElements.h"
#include "app/measure/FigurePipeline.h"
#include "app/figures/OpenChains.h"
#include "app/figures/OpeningClosings.h"
#include "app/output/ResultDrawing.h"
#include "app/figures/ToleranceScale.h"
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
constexpr char16_t kRepeatedFigures[] = u"重複する図形 ";
constexpr char16_t kNarrowFigures[] = u"部屋の幅に満たない図形 ";

// What the faces mode assumed: the openings it closed and the door symbols it read.
std::u16string OpeningsComment(const OpeningsRead& read) {
  return u"開口部 " + IntToText(read.openingsClosed) + u" 箇所を閉じ、扉 " +
         IntToText(read.doorsRead) + u" 個を開口部として読みました。";
}

// Open ends closer than this to another open end (1 mm on paper, in element coordinates: the
// coordinates of every layer group divided by its scale) are marked as gaps.
constexpr double kGapReach = 1.0;
// The gap marks' code: a mark of its own, apart from the triangles' (-4) and the figures'
// centroids (-6).
constexpr int32_t kGapMarkCode = -5;
// When nothing closed, at most this many of the smallest gaps are marked.
constexpr size_t kMostGapsMarked = 20;

std::u16string GapComment(double gap) {
  return u"隙間のある端点に印を付けました。最小の隙間は " + DoubleToFixedText(4, gap) + u" です。";
}

// A mark at every open end of a gap, in the centroids' point colour, in output coordinates.
void DrawGapMarks(TJGdata& JG, int32_t col1, const OpenChains& open, double scale) {
  if (open.gapEnds.empty()) return;
  JG.S_PCol(col1, kProgramNumbers);
  for (const GapEnd& end : open.gapEnds) {
    JG.S_Mark(end.x * scale, end.y * scale, 1.0, 0.0, kGapMarkCode);
  }
}

}  // namespace

void SelFigurePolygon(TJGdata& JG, const TSettingsFields& settings, ModeWorkArea& work,
                      const RunOptions& options) {
  if (JG.EntLineN == 0 && JG.EntCircN == 0 && JG.EntArcN == 0) {
    JG.S_Comment(kNothingSelected);
    return;
  }
  const double scale = ToleranceScale(JG);
  work.uncomputableFigures = 0;
  work.selfCrossingFigures = 0;
  work.degenerateFigures = 0;
  work.repeatedFigures = 0;
  work.narrowFigures = 0;
  std::vector<TRenEntities>& res = work.res;
  int32_t& ren = work.ren;
  std::vector<TRenEntity>& wre = work.wre;
  int32_t& wrn = work.wrn;
  OpenChains open;
  const AreaScheduleRun schedule(settings, true);
  const AreaTableRun tables(settings);
  std::vector<std::vector<TRenEntities>> faceHoles;  // faces mode: the holes of each face
  OpeningsRead openings;

  // Every phase returns false when Esc stopped it; the run then ends with the Esc comment.
  const bool finished = [&] {
    res.clear();
    ren = 0;
    const bool oneEntityDone = AddOneEntityFigures(JG, res);
    ren = static_cast<int32_t>(res.size());
    if (!oneEntityDone) return false;
    const int32_t oneEntityFigures = ren;

    wre.clear();
    std::vector<TJwwEntAttr> sourceAttrs;
    const bool elementsDone = CollectElements(JG, wre, sourceAttrs);
    wrn = static_cast<int32_t>(wre.size());
    if (!elementsDone) return false;

    const bool faces = settings.figureFinding == FigureFinding::Faces;
    // The faces see a wall ending against another's middle as joined; the chaining does not.
    OpenEndRules endRules;
    endRules.endOnElementJoins = faces;
    if (faces && settings.openingWidth > 0) {
      // Doors out, openings closed: the width is given at full size, the elements are drawn
      // in the host's current scale.
      if (!CloseOpenings(res, wre, settings.openingWidth / scale, openings)) return false;
      wrn = static_cast<int32_t>(wre.size());
    }
    const bool openingsTold = openings.openingsClosed > 0 || openings.doorsRead > 0;
    if (faces) {
      // The faces replace the chained and the one-entity figures, boxes included.
      if (!FaceFigures(res, wre, faceHoles)) return false;
    } else {
      if (!ChainElements(wre, sourceAttrs, res, options.candidateSearch)) return false;
      // A chain that came back to a point it had passed is one closed figure per loop.
      SplitChainsAtRevisitedPoints(res, oneEntityFigures);
    }
    ren = static_cast<int32_t>(res.size());
    // When nothing closed, the nearest open ends are marked whatever their distance.
    const bool openDone =
        ren == 0 && settings.gapMarks
            ? FindNearestOpenEnds(wre, kGapReach, kMostGapsMarked, open, endRules)
            : FindOpenChains(wre, settings.gapMarks ? kGapReach : 0.0, open, endRules);
    wre = {};
    wrn = 0;
    if (!openDone) return false;
    // Leftover pieces of the faces are stubs and strokes, not figures that failed to close.
    if (faces) open.chains = 0;
    if (!faces && !ChainedFigureBoxes(res, oneEntityFigures)) return false;
    if (ren == 0) {
      res = {};
      DrawGapMarks(JG, settings.col1, open, scale);
      if (openingsTold) JG.S_Comment(OpeningsComment(openings));
      if (!open.gapEnds.empty()) JG.S_Comment(GapComment(open.smallestGap * scale));
      JG.S_Comment(kNoClosedFigure);
      return true;
    }
    // Faces never overlap: each is measured with its own holes, none skipped as nested.
    if (!faces) {
      const bool nested = options.nesting ? options.nesting(res) : NestFigures(res);
      if (!nested) return false;
    }

    const FigureRun run{JG, settings, work, scale};
    const bool figuresDone = faces ? ComputeFaceFigures(run, faceHoles) : ComputeOuterFigures(run);
    work.ReleaseFigureArrays();
    res = {};
    ren = 0;
    if (!figuresDone) return false;
    tables.Draw(JG);
    schedule.Draw(JG);

    DrawGapMarks(JG, settings.col1, open, scale);
    if (openingsTold) JG.S_Comment(OpeningsComment(openings));
    // The other figures are drawn; one comment per reason tells the user which were not.
    if (work.uncomputableFigures > 0) JG.S_Comment(kNotComputableComment);
    if (work.selfCrossingFigures > 0) {
      JG.S_Comment(DroppedComment(kSelfCrossingFigures, work.selfCrossingFigures));
    }
    if (work.degenerateFigures > 0)
      JG.S_Comment(DroppedComment(kDegenerateFigures, work.degenerateFigures));
    if (work.repeatedFigures > 0)
      JG.S_Comment(DroppedComment(kRepeatedFigures, work.repeatedFigures));
    if (work.narrowFigures > 0)
      JG.S_Comment(DroppedComment(kNarrowFigures, work.narrowFigures));
    if (open.chains > 0) JG.S_Comment(DroppedComment(kOpenFigures, open.chains));
    if (!open.gapEnds.empty()) JG.S_Comment(GapComment(open.smallestGap * scale));
    return true;
  }();
  if (!finished) JG.S_Comment(kEscStop);
}

}  // namespace qz58

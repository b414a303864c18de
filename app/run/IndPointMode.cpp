// The indicated-point mode: the points the user indicated, in the order of their numbers, are
// the corners of one polygon.
#include <cmath>

#include "app/output/AreaSchedule.h"
#include "app/run/ComputingModes.h"
#include "app/output/ResultDrawing.h"
#include "app/figures/ToleranceScale.h"
#include "app/output/AreaTables.h"
#include "geometry/Division.h"
#include "geometry/Outline.h"

namespace qz58 {

namespace {

constexpr char16_t kTooFewPoints[] = u"最低３点以上指定して下さい。";
constexpr char16_t kSelfCrossing[] = u"自己交差しています。再指定して下さい。";

// Point numbers run from 1 to 99; the list ends at the first missing number.
constexpr int32_t kLastPointNumber = 99;
// Room for the points numbered 1 to 99.
constexpr int32_t kRawPointRoom = 100;
constexpr int32_t kOutlineRoom = 110;

}  // namespace

void IndPointPolygon(TJGdata& JG, const TSettingsFields& settings, ModeWorkArea& work) {
  const double scale = ToleranceScale(JG);
  // The steps below work in the arrays' own names.
  std::vector<T1paField>& vt1 = work.vt1;
  std::vector<T1paField>& vt2 = work.vt2;
  std::vector<T2pField>& lt = work.lt;
  std::vector<T2pField>& lt2 = work.lt2;
  std::vector<T3pField>& tr = work.tr;
  int32_t& vtn1 = work.vtn1;
  int32_t& vtn2 = work.vtn2;
  int32_t& ltn = work.ltn;
  int32_t& ltn2 = work.ltn2;
  int32_t& trn = work.trn;

  vtn1 = 0;
  vt1.assign(kRawPointRoom, T1paField{});
  // Stops at number 99 or at the end of IPoints. Index 0 is never read.
  for (int32_t n = 1; n <= kLastPointNumber && n < static_cast<int32_t>(JG.IPoints.size()); ++n) {
    const TJwwIndPoint& p = JG.IPoints[static_cast<size_t>(n)];
    // A point the reader could not hold as a finite number counts as missing.
    if (!p.flg || !std::isfinite(p.x) || !std::isfinite(p.y)) break;
    vt1[static_cast<size_t>(vtn1)].x = p.x;
    vt1[static_cast<size_t>(vtn1)].y = p.y;
    ++vtn1;
  }

  vt2.assign(kOutlineRoom, T1paField{});
  // Only the simplified vt2 is used from here on, so vt1 is released at once.
  vtn2 = SimplifyPolygon(vtn1, vt1, scale, vt2);
  vtn1 = 0;
  vt1 = {};

  // The checks run in order: count, then extent, then self-crossing. Each failure releases vt2 and
  // writes one comment.
  if (vtn2 <= 3) {
    vt2 = {};
    JG.S_Comment(kTooFewPoints);
    return;
  }
  if (!WithinComputableExtent(vtn2, vt2)) {
    vt2 = {};
    JG.S_Comment(kNotComputableComment);
    return;
  }
  if (!IsSimplePolygon(vtn2, vt2, scale)) {
    vt2 = {};
    JG.S_Comment(kSelfCrossing);
    return;
  }

  // One outline line per consecutive pair of simplified points, which gives vtn2 - 1 lines.
  ltn = vtn2 - 1;
  lt.assign(static_cast<size_t>(ltn), T2pField{});
  for (int32_t k = 0; k < ltn; ++k) {
    const T1paField& a = vt2[static_cast<size_t>(k)];
    const T1paField& b = vt2[static_cast<size_t>(k) + 1];
    lt[static_cast<size_t>(k)] = T2pField{a.x, a.y, b.x, b.y, 0};
  }

  // lt2 and tr are sized before DividePolygon fills them, and it sets ltn2 and trn.
  lt2.assign(static_cast<size_t>(vtn2), T2pField{});
  tr.assign(static_cast<size_t>(vtn2), T3pField{});
  DividePolygon(vtn2, ltn2, trn, scale, vt2, lt2, tr);

  ResultGeometry geometry;
  // The spans view the work arrays, which therefore stay alive until the drawing below is done.
  geometry.triangles = std::span<const T3pField>(tr.data(), static_cast<size_t>(trn));
  geometry.divisionLines = std::span<const T2pField>(lt2.data(), static_cast<size_t>(ltn2));
  geometry.outline = std::span<const T2pField>(lt.data(), static_cast<size_t>(ltn));
  geometry.drawOutline = true;
  // The schedule and area-table runs are created before the result is drawn. They emit after it,
  // in the order: result, triangle table, area tables, schedule.
  const AreaScheduleRun schedule(settings, false);
  const AreaTableRun tables(settings);
  if (DrawResultSequence(JG, settings, geometry, EscPolling::Off) == DrawOutcome::NotFinite) {
    JG.S_Comment(kNotComputableComment);
  } else if (settings.triangleTable != kNoAreaTable) {
    // The area table gets every simplified point as one ring.
    PolygonRings outline(1);
    for (int32_t k = 0; k < vtn2; ++k) {
      outline[0].push_back({vt2[static_cast<size_t>(k)].x, vt2[static_cast<size_t>(k)].y});
    }
    DrawAreaTable(JG, settings, geometry.triangles, outline);
  }
  tables.Draw(JG);
  schedule.Draw(JG);

  // Every filled array is released before returning.
  lt = {};
  lt2 = {};
  vt1 = {};
  vt2 = {};
  tr = {};
}

}  // namespace qz58

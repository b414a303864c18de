#include "app/measure/FaceFiguresMeasure.h"

#include "app/figures/ToleranceScale.h"
#include "geometry/EscPressed.h"
#include "geometry/Outline.h"
#include "geometry/PolygonLabel.h"

namespace qz58 {

namespace {

// The cleaned closed polygon of a figure in output coordinates, or empty when it has too few
// corners or lies beyond what can be computed. False when Esc stopped it.
bool CleanedPolygon(const FigureRun& run, const TRenEntities& figure, std::vector<T1paField>& out) {
  ModeWorkArea& work = run.work;
  out.clear();
  if (!MakeFigurePolygon(figure, run.scale, run.settings.sep1, run.settings.sep2, work)) {
    return false;
  }
  if (work.vtn1 >= 4) {
    out.resize(static_cast<size_t>(work.vtn1) + 10);
    const int32_t m = SimplifyPolygon(work.vtn1, work.vt1, run.scale, out);
    out.resize(m > 3 && WithinComputableExtent(m, out) ? static_cast<size_t>(m) : 0);
  }
  work.vtn1 = 0;
  work.vt1.clear();
  return true;
}

// A face with holes, cut out, unless its outline crosses itself. False when Esc stopped it.
bool MeasureWithHoles(const FigureRun& run, const TRenEntities& face,
                      const std::vector<T1paField>& outer,
                      const std::vector<const TRenEntities*>& holeFigures,
                      const std::vector<std::vector<T1paField>>& holes,
                      const PolygonRings& region) {
  const SelfCrossing crossing =
      PolygonSelfCross(static_cast<int32_t>(outer.size()), outer, run.scale, true);
  if (crossing == SelfCrossing::kStopped) return false;
  if (crossing == SelfCrossing::kCrosses) {
    ++run.work.selfCrossingFigures;
    return true;
  }
  return MeasureFigureWithHoles(run, face, outer, holeFigures, holes, &region);
}

}  // namespace

bool ComputeFaceFigures(const FigureRun& run, const std::vector<std::vector<TRenEntities>>& holes) {
  const TSettingsFields& settings = run.settings;
  ModeWorkArea& work = run.work;
  std::vector<T1paField> outer;
  for (size_t j = 0; j < work.res.size(); ++j) {
    if (EscPressed()) return false;
    const TRenEntities& face = work.res[j];
    if (!CleanedPolygon(run, face, outer)) return false;
    if (outer.empty()) {
      // Exactly the figure mode's own road, which tells why it cannot be measured.
      if (!MeasureFigure(run, face)) return false;
      continue;
    }
    PolygonRings region{OutlineRing(outer, static_cast<int32_t>(outer.size()))};
    std::vector<std::vector<T1paField>> holePolygons;
    std::vector<const TRenEntities*> holeFigures;
    if (j < holes.size()) {
      for (const TRenEntities& h : holes[j]) {
        std::vector<T1paField> polygon;
        if (!CleanedPolygon(run, h, polygon)) return false;
        if (polygon.empty()) continue;
        region.push_back(OutlineRing(polygon, static_cast<int32_t>(polygon.size())));
        holePolygons.push_back(std::move(polygon));
        holeFigures.push_back(&h);
      }
    }
    if (settings.roomWidth > 0 && !PolygonIsAtLeastWide(region, settings.roomWidth)) {
      ++work.narrowFigures;
      continue;
    }
    // Without holes the figure measured is the outline, and its label goes by the outline.
    if (!settings.subtractHoles || holePolygons.empty()) {
      if (!MeasureFigure(run, face)) return false;
      continue;
    }
    if (!MeasureWithHoles(run, face, outer, holeFigures, holePolygons, region)) return false;
  }
  return true;
}

}  // namespace qz58

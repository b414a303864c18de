// The figure mode's phases one by one, indexed against straight: the chaining, the nesting and
// the inward-arc test of one figure's arcs.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/figures/Chaining.h"
#include "app/figures/FigureBoxes.h"
#include "app/figures/FigureElements.h"
#include "app/measure/FigurePolygonArea.h"
#include "bench/mode2/Mode2Drawings.h"
#include "testsupport/reference/ReferenceChaining.h"
#include "testsupport/reference/ReferenceNesting.h"

namespace qz58::bench {
namespace {

// Holds one drawing's input to the chaining phase. res is filled with the one-entity figures
// before anything else is added, and oneEntityFigures keeps that count so ChainedFigureBoxes can
// be told how many leading entries of res were there before chaining.
struct Collected {
  std::vector<TRenEntities> res;  // the one-entity figures
  std::vector<TRenEntity> wre;
  std::vector<TJwwEntAttr> attrs;
  int32_t oneEntityFigures = 0;
};

// Builds drawing d with the given element count, takes its one-entity figures into res, and
// records res.size() right away, before CollectElements fills wre and attrs.
Collected Collect(Drawing d, int64_t elements) {
  TJGdata JG;
  MakeDrawing(d, elements, JG);
  Collected c;
  AddOneEntityFigures(JG, c.res);
  c.oneEntityFigures = static_cast<int32_t>(c.res.size());
  CollectElements(JG, c.wre, c.attrs);
  return c;
}

// The figures of a drawing with their boxes, chained the fast way.
std::vector<TRenEntities> Figures(Drawing d, int64_t elements) {
  Collected c = Collect(d, elements);
  ChainElements(c.wre, c.attrs, c.res, MakeEndPointSearch);
  ChainedFigureBoxes(c.res, c.oneEntityFigures);
  return c.res;
}

// The drawing is collected once, outside the timed loop. Each iteration copies c.wre into a
// mutable vector and starts from an empty res, so every pass chains the same input whatever
// ChainElements does to the vector. The copy is inside the timing.
void Chaining(benchmark::State& state, Drawing d, bool straight) {
  const Collected c = Collect(d, state.range(0));
  // Wrapping ReferenceCandidateSearch::Make in CandidateSearchMaker gives both branches of the
  // conditional one type.
  const CandidateSearchMaker maker =
      straight ? CandidateSearchMaker(ReferenceCandidateSearch::Make) : MakeEndPointSearch;
  size_t figures = 0;
  for (auto _ : state) {
    std::vector<TRenEntity> wre = c.wre;
    std::vector<TRenEntities> res;
    ChainElements(wre, c.attrs, res, maker);
    figures = res.size();
    benchmark::DoNotOptimize(res.data());
  }
  // The figures counter holds the count from the last iteration only.
  state.counters["elements"] = static_cast<double>(c.wre.size());
  state.counters["figures"] = static_cast<double>(figures);
}

// The figures are chained and boxed once, outside the timed loop. res is copied from them before
// the loop and is not restored between iterations, so each pass nests the vector the previous pass
// left behind.
void Nesting(benchmark::State& state, Drawing d, bool straight) {
  const std::vector<TRenEntities> figures = Figures(d, state.range(0));
  std::vector<TRenEntities> res = figures;
  for (auto _ : state) {
    if (straight) {
      ReferenceNestFigures(res);
    } else {
      NestFigures(res);
    }
    benchmark::DoNotOptimize(res.data());
  }
  int32_t outer = 0;
  // Counts the figures whose io is -1 after the last pass.
  for (const TRenEntities& f : res) outer += f.io == -1;
  state.counters["figures"] = static_cast<double>(res.size());
  state.counters["outer"] = outer;
}

// Every arc of one closed outline of arcs: inward or not.
void InwardTest(benchmark::State& state, bool straight) {
  // Only the first figure of the scalloped ring is timed; an empty result skips the run with an
  // error.
  const std::vector<TRenEntities> figures = Figures(Drawing::kScallopedRing, state.range(0));
  if (figures.empty()) {
    state.SkipWithError("the ring did not close");
    return;
  }
  const TRenEntities& f = figures.front();
  int32_t inward = 0;
  for (auto _ : state) {
    inward = 0;
    if (straight) {
      // The straight test takes FigureArea with -1 once, then counts each arc k whose FigureArea
      // with k is not larger than that value.
      const double whole = FigureArea(-1, f.n, f.re);
      for (int32_t k = 0; k < f.n; ++k) inward += whole >= FigureArea(k, f.n, f.re);
    } else {
      // InwardArcs is built inside the loop, so its construction is timed with the queries.
      InwardArcs arcs(f.n, f.re);
      for (int32_t k = 0; k < f.n; ++k) inward += arcs.IsInward(k);
    }
  }
  state.counters["arcs"] = f.n;
  state.counters["inward"] = inward;
}

// The indexed chaining runs take 100, 1000, 10000 and 100000 elements; the straight ones stop at
// 10000.
BENCHMARK_CAPTURE(Chaining, rectangles_indexed, Drawing::kRectangles, false)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chaining, rectangles_straight, Drawing::kRectangles, true)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chaining, rounded_rooms_indexed, Drawing::kRoundedRooms, false)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chaining, rounded_rooms_straight, Drawing::kRoundedRooms, true)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Nesting, nested_towers_indexed, Drawing::kNestedTowers, false)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Nesting, nested_towers_straight, Drawing::kNestedTowers, true)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Nesting, rectangles_indexed, Drawing::kRectangles, false)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Nesting, rectangles_straight, Drawing::kRectangles, true)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);

// (A ring of 10^5 arcs has coordinates of 10^6, where arcs of different centres no longer
// meet within the tolerance: it would not close.)
BENCHMARK_CAPTURE(InwardTest, scalloped_ring_indexed, false)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
// The straight inward test runs only at 100, 300 and 1000 arcs.
BENCHMARK_CAPTURE(InwardTest, scalloped_ring_straight, true)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz58::bench

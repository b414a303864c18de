// A whole office floor selected at once, through the figure mode as the rooms are found
// (bounded faces, exact curves, holes subtracted, the smallest room width at its default) and
// the same drawing through the chaining of ends with the same settings: the exchange file read,
// S_Init and the mode routine to its last command line (the write-back left out).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/measure/ModeWorkArea.h"
#include "app/run/ComputingModes.h"
#include "bench/mode2/Mode2Drawings.h"

namespace qz58::bench {
namespace {

void OfficeFloorRun(benchmark::State& state, bool faces) {
  const ExchangeFile file(Drawing::kOfficeFloor, state.range(0));
  // The room settings, only the way figures are found differing.
  TSettingsFields settings;
  settings.exactCurves = true;
  settings.subtractHoles = true;
  settings.roomWidth = 400;
  settings.figureFinding = faces ? FigureFinding::Faces : FigureFinding::ChainEnds;
  int32_t lines = 0;
  int32_t elements = 0;
  for (auto _ : state) {
    const auto JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(file.Path());
    elements = JG->EntLineN + JG->EntArcN + JG->EntCircN;
    JG->S_Init();
    ModeWorkArea work;
    SelFigurePolygon(*JG, settings, work, RunOptions{});
    lines = JG->t_MemN;
  }
  state.counters["elements"] = elements;
  state.counters["answer_lines"] = lines;
}

BENCHMARK_CAPTURE(OfficeFloorRun, faces, true)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OfficeFloorRun, chain, false)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz58::bench
